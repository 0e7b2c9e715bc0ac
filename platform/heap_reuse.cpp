#include "platform/heap_reuse.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace heap_reuse {

void keepFreedBlocks() {
#if defined(M_MMAP_THRESHOLD) && defined(M_TRIM_THRESHOLD)
    // Setting either value also stops the allocator from moving its thresholds by itself,
    // so both are set: blocks above the mapping threshold would be mapped and unmapped
    // every time.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

} // namespace heap_reuse
