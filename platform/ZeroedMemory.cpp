#include "platform/ZeroedMemory.h"

#include <cstdlib>

#include <sys/mman.h>

namespace {

// Below this a block comes from the heap, cleared by calloc.
constexpr size_t kFromSystem = size_t{1} << 20;

} // namespace

void* AllocateZeroed(size_t bytes) {
    if (bytes < kFromSystem)
        return std::calloc(bytes == 0 ? 1 : bytes, 1);
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

void FreeZeroed(void* block, size_t bytes) {
    if (!block)
        return;
    if (bytes < kFromSystem)
        std::free(block);
    else
        ::munmap(block, bytes);
}
