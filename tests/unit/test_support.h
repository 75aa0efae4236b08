// SPDX-License-Identifier: GPL-3.0-or-later
// Shared set-up for unit tests: a fresh game state and a fresh recording kit.
#pragma once

#include <gtest/gtest.h>

#include "app/game_state.h"
#include "platform/kit_record.h"

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        kitrec::reset();
        resetGameState();
    }
};

// Holds keys (kit key codes) down in the recording kit.
inline void holdKeys(std::initializer_list<int> keys) {
    for (uint8_t& k : kitrec::setup().keys) k = 0;
    for (int k : keys) kitrec::setup().keys[k] = 1;
}
