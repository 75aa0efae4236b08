// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

void setUpHeap() {
    // Start-up decodes pictures of several megabytes into buffers it frees at once. A fixed
    // threshold keeps such buffers mapped on their own, so freeing them gives the memory
    // back; glibc's sliding threshold would let them settle in the heap and stay resident.
    mallopt(M_MMAP_THRESHOLD, 512 * 1024);
    // Start-up fills tens of megabytes of smaller blocks (sound effects, picture bands,
    // glyphs) and a scene's first frame makes more. Touched 4 KB at a time they cost a page
    // fault each (some 15 microseconds on a virtual machine: over a third of a start-up), so the
    // heap is reserved 64 MB ahead and kept in 2 MB pages (pages never touched cost nothing).
    constexpr uintptr_t kHuge = uintptr_t{2} << 20;
    mallopt(M_TOP_PAD, 64 << 20);
    void* grow = std::malloc(256 * 1024);  // from the heap: moves its end past the reserve
    const auto end = reinterpret_cast<uintptr_t>(sbrk(0));
    const uintptr_t start = (reinterpret_cast<uintptr_t>(grow) + kHuge - 1) & ~(kHuge - 1);
    if (grow != nullptr && end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    std::free(grow);
}
