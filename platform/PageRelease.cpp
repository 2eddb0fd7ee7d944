#include "platform/PageRelease.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <sys/mman.h>
#include <unistd.h>

void ReleasePages(std::span<const uint8_t> bytes) {
    static const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    const uintptr_t begin = reinterpret_cast<uintptr_t>(bytes.data());
    const uintptr_t end = begin + bytes.size();
    const uintptr_t first = (begin + page - 1) & ~(page - 1);
    const uintptr_t last = end & ~(page - 1);
    if (bytes.empty() || last <= first)
        return;
    // Private memory given back this way comes again as zeros when touched; a failure only
    // means the memory stays, which changes nothing the caller can see.
    ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

void PreparePages(std::span<uint8_t> bytes) {
#if defined(MADV_POPULATE_WRITE)
    static const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    const uintptr_t begin = reinterpret_cast<uintptr_t>(bytes.data());
    const uintptr_t first = (begin + page - 1) & ~(page - 1);
    const uintptr_t last = (begin + bytes.size()) & ~(page - 1);
    if (!bytes.empty() && last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#else
    (void)bytes;
#endif
}

void ReturnFreeHeapMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
