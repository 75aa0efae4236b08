// SPDX-License-Identifier: GPL-3.0-or-later
// The game's heap: set up first thing in main (and by the benchmarks, to measure the same).
#pragma once

// Big buffers mapped on their own (freeing them gives the memory back); the heap reserved
// ahead and kept in 2 MB pages where the system allows.
void setUpHeap();
