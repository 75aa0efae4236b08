// SPDX-License-Identifier: GPL-3.0-or-later
// Every game this test program starts keeps its saves, records and settings in a
// temporary home, never in the real one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class PrivateHome : public ::testing::Environment {
   public:
    void SetUp() override {
        char pattern[] = "/tmp/vesk-scenario-home-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        setenv("HOME", root_.c_str(), 1);
        setenv("XDG_DATA_HOME", (root_ + "/data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

   private:
    std::string root_;
};

const auto* const gHome = ::testing::AddGlobalTestEnvironment(new PrivateHome);

}  // namespace
