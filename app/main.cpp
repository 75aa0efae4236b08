#include "app/harness.h"
#include "app/heap.h"

int main(int argc, char** argv) {
    setUpHeap();
    return runMain(argc, argv);
}
