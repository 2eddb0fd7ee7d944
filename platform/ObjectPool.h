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
    // With `takenAFewAtATime`, each thread takes objects a few at a time, so that threads that
    // make many side by side do not wait on each other for every one; such a pool must live
    // as long as the program (a thread that ends gives back what it has not handed out).
    explicit ObjectPool(size_t size, bool takenAFewAtATime = false);
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    // Slabs still in use stay; a pool lives as long as the program.
    ~ObjectPool() = default;

    void* Allocate();
    // `p` came from Allocate of this pool.
    void Free(void* p);

    // The slabs held, for tests.
    size_t SlabCount() const;

    // Objects a thread takes at a time. Those it has not handed out yet count as in use, and
    // go back when the thread ends.
    static constexpr size_t kTakenAtOnce = 32;

private:
    struct Slab;
    struct ThreadCache;
    // Takes `most` objects into `out`, hidden from the sanitizers; their number.
    size_t Take(void** out, size_t most);
    void FreeLocked(void* p); // with the mutex held
    Slab* NewSlab();
    void Link(Slab* s);
    void Unlink(Slab* s);

    const size_t m_size;
    const bool m_takenAFewAtATime;
    size_t m_perSlab = 0;
    size_t m_first = 0; // offset of the first object in a slab
    mutable std::mutex m_mutex;
    Slab* m_room = nullptr; // slabs with room for another object
    size_t m_slabs = 0;
};
