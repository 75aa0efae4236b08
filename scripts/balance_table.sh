#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The whole balance table: every fight of tools/balance/fights.h, both policies, SEEDS
# seeds each (default 20), as a Markdown table on stdout. Builds the tool first.
#
#   bash scripts/balance_table.sh [SEEDS] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
seeds="${1:-20}"
build="${2:-build}"
cmake --build "$build" --target vesk-balance >/dev/null
cd "$build"
exec ./tools/balance/vesk-balance --seeds "$seeds" --markdown
