#include "platform/ObjectPool.h"

#include <cstdint>
#include <new>

#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#define KINFOLIO_POOL_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KINFOLIO_POOL_SANITIZED 1
#endif
#endif

#if defined(KINFOLIO_POOL_SANITIZED)
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// A slab is found from any of its objects by rounding the address down, so slabs are aligned
// to their size.
constexpr size_t kSlabBytes = size_t{1} << 20;

// The sanitizers see into the slabs as into the heap: what a live object points to is
// reachable, and an object freed may not be read.
void Hide([[maybe_unused]] void* p, [[maybe_unused]] size_t n) {
#if defined(KINFOLIO_POOL_SANITIZED)
    ASAN_POISON_MEMORY_REGION(p, n);
#endif
}
void Show([[maybe_unused]] void* p, [[maybe_unused]] size_t n) {
#if defined(KINFOLIO_POOL_SANITIZED)
    ASAN_UNPOISON_MEMORY_REGION(p, n);
#endif
}

void* MapSlab() {
    // Twice the size, and the parts outside the aligned slab given back.
    void* raw =
        ::mmap(nullptr, 2 * kSlabBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (start + kSlabBytes - 1) & ~(kSlabBytes - 1);
    if (aligned > start)
        ::munmap(raw, aligned - start);
    const uintptr_t end = start + 2 * kSlabBytes;
    if (end > aligned + kSlabBytes)
        ::munmap(reinterpret_cast<void*>(aligned + kSlabBytes), end - aligned - kSlabBytes);
    void* slab = reinterpret_cast<void*>(aligned);
#if defined(KINFOLIO_POOL_SANITIZED)
    __lsan_register_root_region(slab, kSlabBytes);
#endif
    return slab;
}

void UnmapSlab(void* slab) {
#if defined(KINFOLIO_POOL_SANITIZED)
    Show(slab, kSlabBytes);
    __lsan_unregister_root_region(slab, kSlabBytes);
#endif
    ::munmap(slab, kSlabBytes);
}

} // namespace

struct ObjectPool::Slab {
    Slab* prev = nullptr; // among the slabs with room
    Slab* next = nullptr;
    void* free = nullptr; // freed objects, each holding the next
    size_t made = 0;      // objects ever handed out from the untouched end
    size_t live = 0;
    bool hasRoom = false; // in the list of slabs with room
};

ObjectPool::ObjectPool(size_t size, bool takenAFewAtATime)
    : m_size((size + 7) & ~size_t{7}), m_takenAFewAtATime(takenAFewAtATime) {
    const size_t align = m_size % 16 == 0 ? 16 : 8;
    m_first = (sizeof(Slab) + align - 1) & ~(align - 1);
    m_perSlab = (kSlabBytes - m_first) / m_size;
}

size_t ObjectPool::SlabCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_slabs;
}

ObjectPool::Slab* ObjectPool::NewSlab() {
    void* memory = MapSlab();
    Slab* s = new (memory) Slab;
    Hide(static_cast<char*>(memory) + m_first, kSlabBytes - m_first);
    ++m_slabs;
    return s;
}

void ObjectPool::Link(Slab* s) {
    s->prev = nullptr;
    s->next = m_room;
    if (m_room)
        m_room->prev = s;
    m_room = s;
    s->hasRoom = true;
}

void ObjectPool::Unlink(Slab* s) {
    if (s->prev)
        s->prev->next = s->next;
    else
        m_room = s->next;
    if (s->next)
        s->next->prev = s->prev;
    s->prev = s->next = nullptr;
    s->hasRoom = false;
}

// The objects a thread has taken and not yet handed out, of the few pools it uses.
struct ObjectPool::ThreadCache {
    struct Taken {
        ObjectPool* pool = nullptr;
        size_t count = 0;
        void* objects[kTakenAtOnce];
    };
    Taken taken[4];
    ~ThreadCache() {
        for (Taken& t : taken) {
            if (!t.pool || t.count == 0)
                continue;
            std::lock_guard<std::mutex> lock(t.pool->m_mutex);
            for (size_t i = 0; i < t.count; ++i)
                t.pool->FreeLocked(t.objects[i]);
        }
    }
    Taken* Of(ObjectPool* pool) {
        for (Taken& t : taken) {
            if (t.pool == pool)
                return &t;
            if (!t.pool) {
                t.pool = pool;
                return &t;
            }
        }
        return nullptr;
    }
};

size_t ObjectPool::Take(void** out, size_t most) {
    std::lock_guard<std::mutex> lock(m_mutex);
    size_t count = 0;
    while (count < most) {
        if (!m_room)
            Link(NewSlab());
        Slab* s = m_room;
        void* p;
        if (s->free) {
            p = s->free;
            Show(p, sizeof(void*));
            s->free = *static_cast<void**>(p);
            Hide(p, sizeof(void*));
        } else {
            p = reinterpret_cast<char*>(s) + m_first + s->made * m_size;
            ++s->made;
        }
        out[count++] = p;
        if (++s->live == m_perSlab)
            Unlink(s);
    }
    return count;
}

void* ObjectPool::Allocate() {
    void* p;
    if (!m_takenAFewAtATime) {
        Take(&p, 1);
        Show(p, m_size);
        return p;
    }
    thread_local ThreadCache cache;
    ThreadCache::Taken* taken = cache.Of(this);
    if (!taken) {
        Take(&p, 1); // a thread of more pools than its cache holds keeps none back
    } else {
        if (taken->count == 0)
            taken->count = Take(taken->objects, kTakenAtOnce);
        p = taken->objects[--taken->count];
    }
    Show(p, m_size);
    return p;
}

void ObjectPool::Free(void* p) {
    if (!p)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    FreeLocked(p);
}

void ObjectPool::FreeLocked(void* p) {
    auto* s = reinterpret_cast<Slab*>(reinterpret_cast<uintptr_t>(p) & ~(kSlabBytes - 1));
    Show(p, sizeof(void*));
    *static_cast<void**>(p) = s->free;
    s->free = p;
    Hide(p, m_size);
    --s->live;
    if (!s->hasRoom)
        Link(s);
    // An empty slab goes back unless it is the only one with room: a run of objects made and
    // freed one at a time would otherwise map and unmap a slab for each.
    if (s->live == 0 && (s->prev || s->next)) {
        Unlink(s);
        --m_slabs;
        UnmapSlab(s);
    }
}
