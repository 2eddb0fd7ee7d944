#pragma once
// Memory for many objects of one size, carved from large slabs: a database holds a million
// persons, and the general heap adds a header and a rounding to a size class to each (a person
// of 144 bytes takes 160 there). Objects freed make room for later ones of the same slab; a
// slab whose objects are all gone goes back to the system, so a closed database leaves nothing
// behind. Any thread may take and give back objects.

#include <cstddef>
#include <mutex>

class ObjectPool {
public:
    // Objects of `size` bytes, aligned to 16 when size is a multiple of 16 and to 8 otherwise.
    explicit ObjectPool(size_t size);
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    // Slabs still in use stay; a pool lives as long as the program.
    ~ObjectPool() = default;

    void* Allocate();
    // `p` came from Allocate of this pool.
    void Free(void* p);

    // The slabs held, for tests.
    size_t SlabCount() const;

private:
    struct Slab;
    Slab* NewSlab();
    void Link(Slab* s);
    void Unlink(Slab* s);

    const size_t m_size;
    size_t m_perSlab = 0;
    size_t m_first = 0; // offset of the first object in a slab
    mutable std::mutex m_mutex;
    Slab* m_room = nullptr; // slabs with room for another object
    size_t m_slabs = 0;
};
