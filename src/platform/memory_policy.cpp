#include "platform/memory_policy.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace tavix {

void KeepFreedScreenMemory() {
#if defined(M_MMAP_THRESHOLD) && defined(M_TRIM_THRESHOLD)
    // A fixed threshold also ends the library's own adjusting of both, which
    // raises the first only after a block of that size was freed.
    mallopt(M_MMAP_THRESHOLD, kLargestKeptBlock);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeMemory);
#endif
}

}  // namespace tavix
