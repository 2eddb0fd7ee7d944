#pragma once
// Memory that reads as zero bytes until it is written. A large block comes straight from the
// system, whose fresh pages are zero and cost nothing until first touched: a table made large
// enough for a whole file at its start is filled in page by page as it is used, perhaps by
// another thread, instead of being cleared at once by the thread that makes it.

#include <cstddef>

// Null when the memory cannot be had.
void* AllocateZeroed(size_t bytes);
// `bytes` as it was allocated.
void FreeZeroed(void* block, size_t bytes);

// An allocator for containers of elements that are as good as made when all their bytes are
// zero: a new element is left as the memory gives it.
template <typename U> struct ZeroedAllocator {
    using value_type = U;
    ZeroedAllocator() = default;
    template <typename V> ZeroedAllocator(const ZeroedAllocator<V>&) {}
    U* allocate(size_t n);
    void deallocate(U* p, size_t n) { FreeZeroed(p, n * sizeof(U)); }
    template <typename V> void construct(V*) noexcept {}
    template <typename V, typename... Args> void construct(V* p, Args&&... args);
    template <typename V> bool operator==(const ZeroedAllocator<V>&) const { return true; }
};

#include <new>
#include <utility>

template <typename U> U* ZeroedAllocator<U>::allocate(size_t n) {
    if (n > static_cast<size_t>(-1) / sizeof(U))
        throw std::bad_alloc();
    void* p = AllocateZeroed(n * sizeof(U));
    if (!p)
        throw std::bad_alloc();
    return static_cast<U*>(p);
}

template <typename U>
template <typename V, typename... Args>
void ZeroedAllocator<U>::construct(V* p, Args&&... args) {
    ::new (static_cast<void*>(p)) V(std::forward<Args>(args)...);
}
