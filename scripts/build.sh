#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds the game, its data and its tests into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
# VESK_WERROR=ON in the environment makes warnings errors (CI does).
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESK_WERROR="${VESK_WERROR:-OFF}" >/dev/null
cmake --build build -j"$jobs" "$@"
