// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/harness.h"
#include "base/heap.h"

int main(int argc, char** argv) {
    // The heap is set up before anything else runs, argument parsing included.
    setUpHeap();
    return runMain(argc, argv);
}
