// SPDX-License-Identifier: GPL-3.0-or-later
// Golden images: screens rendered headless with the software renderer must match the
// stored PNGs byte for byte. After a deliberate change of a screen or of its art,
// refresh them with VESK_UPDATE_GOLDEN=1 and look at the new files before committing.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct GoldenCase {
    const char* name;
    const char* script;
    int frame;
};

class GoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenTest, ScreenMatchesItsGoldenImage) {
    const GoldenCase& c = GetParam();
    fs::path exe(VESK_EXE);
    if (!fs::exists(exe.parent_path() / "material" / ".generated"))
        GTEST_SKIP() << "the game's pictures were not generated in this build";
    fs::path dir = fs::temp_directory_path() / ("vesk-golden-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path script = dir / "script.txt";
    std::ofstream(script) << c.script;
    fs::path shot = dir / (std::string(c.name) + ".png");
    std::string cmd = std::string(VESK_EXE) + " --headless --fast --seed 1 --frames " +
                      std::to_string(c.frame + 1) + " --input " + script.string() +
                      " --screenshot " + std::to_string(c.frame) + ":" + shot.string() +
                      " >/dev/null 2>&1";
    int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;
    fs::path golden = fs::path(VESK_SCENARIO_DIR) / "golden" / (std::string(c.name) + ".png");
    const char* update = std::getenv("VESK_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        fs::create_directories(golden.parent_path());
        fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
        GTEST_SKIP() << "refreshed " << golden;
    }
    ASSERT_TRUE(fs::exists(golden)) << "no golden image " << golden
                                    << " (run with VESK_UPDATE_GOLDEN=1 to make it)";
    EXPECT_TRUE(readBytes(shot) == readBytes(golden))
        << c.name << " differs from " << golden << "; the new frame is " << shot;
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, GoldenTest,
    ::testing::Values(GoldenCase{"title_prompt", "", 30},
                      GoldenCase{"title_menu", "5 Z\n30 Down\n", 60},
                      // New game, the opening and the prologue's first scene; then a few
                      // steps east on the plains.
                      GoldenCase{"field_plains", "5 Z\n40 Z\n80-4080 Z\n4120-4300 Right\n", 4350}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.name); });

}  // namespace
