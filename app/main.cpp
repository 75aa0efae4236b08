#include <malloc.h>

#include "app/harness.h"

int main(int argc, char** argv) {
    // Start-up decodes pictures of several megabytes into buffers it frees at once. A fixed
    // threshold keeps such buffers mapped on their own, so freeing them gives the memory
    // back; glibc's sliding threshold would let them settle in the heap and stay resident.
    mallopt(M_MMAP_THRESHOLD, 512 * 1024);
    return runMain(argc, argv);
}
