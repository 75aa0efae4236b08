// SPDX-License-Identifier: GPL-3.0-or-later
// The game state as JSON, for the harness's --dump-state. Each module adds its state
// under its own key with the state's own names.
#pragma once

#include <cstdint>
#include <string>

std::string stateDumpJson(int64_t frame);
