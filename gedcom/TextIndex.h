#pragma once
// A hash table from short texts to small values, for the import's lookups that run once or
// more for every record of a large file: individuals by cross-reference, names already given.
// Keys (short enough to sit inside their slots) and values lie side by side in one array, with
// each key's hash beside it, so that a lookup visits memory once where a node-based map walks
// from its bucket to a node and on to the key.

#include "platform/PageRelease.h"
#include "platform/TextHash.h"
#include "platform/ZeroedMemory.h"
#include <cstddef>
#include <cstdint>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Key is std::string, or std::string_view for keys that outlive the index (the registry's own).
template <typename T, typename Key = std::string> class TextIndex {
public:
    // How full a table may get before it grows. A lookup that misses walks on from where it
    // began, over slots side by side in memory; a table kept half empty is the quicker to miss
    // in, a dense one takes 40 % less memory (every page of a table is touched).
    enum class Fill { half, dense };
    explicit TextIndex(Fill fill = Fill::half) : m_fullSixteenths(fill == Fill::dense ? 13 : 8) {}

    // Room for about this many keys before the table grows.
    void Reserve(size_t count) {
        size_t size = 16;
        while (size * m_fullSixteenths < count * 16)
            size *= 2;
        if (size <= m_slots.size())
            return;
        Slots old = std::move(m_slots);
        m_slots = Slots(size);
        for (Slot& s : old)
            if (s.hash != 0)
                m_slots[FreeSlot(Hash(s.Text()))] = std::move(s);
    }

    // The value stored under the key, or null. Valid until the next insertion.
    T* Find(std::string_view key) {
        if (m_slots.empty())
            return nullptr;
        Slot& s = m_slots[SlotOf(key, Hash(key))];
        return s.hash != 0 ? &s.value : nullptr;
    }
    // The same for readers only, which may look up side by side on several threads.
    const T* Find(std::string_view key) const { return Find(key, Hash(key)); }
    // With the key's HashOf, made beforehand (perhaps on another thread).
    const T* Find(std::string_view key, uint64_t hash) const {
        if (m_slots.empty())
            return nullptr;
        const Slot& s = m_slots[SlotOf(key, hash)];
        return s.hash != 0 ? &s.value : nullptr;
    }
    static uint64_t HashOf(std::string_view key) { return Hash(key); }

    // Asks the memory for the slot where a lookup of the key begins, ahead of the lookup.
    void Prefetch(std::string_view key) const { Prefetch(Hash(key)); }
    void Prefetch(uint64_t hash) const {
        if (m_slots.empty())
            return;
        const Slot* slot = m_slots.data() + (static_cast<size_t>(hash) & (m_slots.size() - 1));
        __builtin_prefetch(slot);
#if defined(__GNUC__)
        // GCC counts a prefetch as no use of the hash loop that computes its address, and drops
        // loop and prefetch together; the empty statement uses the address.
        asm volatile("" : : "r"(slot));
#endif
    }

    // The next step, once the slot has come: asks for the text of the key that the lookup will
    // compare, where that lies outside the slot.
    void PrefetchKeyText(uint64_t hash) const {
        if (m_slots.empty())
            return;
        const size_t mask = m_slots.size() - 1;
        const auto tag = Slot::Tag(hash);
        for (size_t i = static_cast<size_t>(hash) & mask; m_slots[i].hash != 0; i = (i + 1) & mask)
            if (m_slots[i].hash == tag) {
                __builtin_prefetch(m_slots[i].Text().data());
                return;
            }
    }

    // Stores the value unless the key is there; returns the key's value and whether it is new.
    std::pair<T*, bool> Insert(std::string_view key, T value) {
        return Insert(key, Hash(key), std::move(value));
    }
    // With the key's HashOf, made beforehand.
    std::pair<T*, bool> Insert(std::string_view key, uint64_t hash, T value) {
        if ((m_count + 1) * 16 > m_slots.size() * m_fullSixteenths)
            Reserve(m_count + 1 > 8 ? m_count + 1 : 8);
        Slot& s = m_slots[SlotOf(key, hash)];
        if (s.hash != 0)
            return {&s.value, false};
        s.hash = Slot::Tag(hash);
        s.SetKey(key);
        s.value = std::move(value);
        ++m_count;
        return {&s.value, true};
    }

    // Stores the value under the key, replacing the one there; true when the key is new.
    bool Put(std::string_view key, T value) {
        return Put(key, Hash(key), std::move(value));
    }
    bool Put(std::string_view key, uint64_t hash, T value) {
        auto [stored, isNew] = Insert(key, hash, value);
        if (!isNew)
            *stored = std::move(value);
        return isNew;
    }

    size_t Size() const {
        return m_count;
    }
    // The table's pages are made the process's own at once (PreparePages), by the thread that
    // fills it. A fresh page first read and then written is handed out twice, the second time
    // with every processor that runs one of the process's threads told to forget the first: a
    // table looked up before each insertion would pay that for every one of its pages, and
    // stop all the other threads each time.
    void PrepareForFilling() {
        PreparePages({reinterpret_cast<uint8_t*>(m_slots.data()), m_slots.size() * sizeof(Slot)});
    }

    // Lets go of the table's memory as well.
    void Clear() {
        Slots().swap(m_slots);
        m_count = 0;
    }

private:
    // The hash beside the key tells most keys that share a slot's neighbourhood apart without
    // reading them. A key that is a view keeps its place and length and half the hash in 16
    // bytes, so that a slot of a pointer takes 24 bytes instead of 32.
    struct OwnedKeySlot {
        uint64_t hash = 0; // 0 for a free slot
        T value{};
        Key key;
        static uint64_t Tag(uint64_t hash) { return hash; }
        std::string_view Text() const { return key; }
        void SetKey(std::string_view text) { key = std::string(text); }
    };
    struct ViewKeySlot {
        const char* data = nullptr;
        uint32_t length = 0;
        uint32_t hash = 0; // 0 for a free slot
        T value{};
        // The high half: the low one chose the slot, and is much the same for its neighbours.
        static uint32_t Tag(uint64_t hash) { return static_cast<uint32_t>(hash >> 32) | 1; }
        std::string_view Text() const { return {data, length}; }
        void SetKey(std::string_view text) {
            data = text.data();
            length = static_cast<uint32_t>(text.size());
        }
    };
    using Slot =
        std::conditional_t<std::is_same_v<Key, std::string_view>, ViewKeySlot, OwnedKeySlot>;

    static uint64_t Hash(std::string_view key) { return TextHash(key); }
    size_t SlotOf(std::string_view key, uint64_t hash) const {
        const size_t mask = m_slots.size() - 1;
        size_t i = static_cast<size_t>(hash) & mask;
        const auto tag = Slot::Tag(hash);
        while (m_slots[i].hash != 0 && (m_slots[i].hash != tag || m_slots[i].Text() != key))
            i = (i + 1) & mask;
        return i;
    }
    size_t FreeSlot(uint64_t hash) const {
        const size_t mask = m_slots.size() - 1;
        size_t i = static_cast<size_t>(hash) & mask;
        while (m_slots[i].hash != 0)
            i = (i + 1) & mask;
        return i;
    }

    // A free slot is all zero bytes where the key is a view and the value a number or pointer.
    static constexpr bool kZeroIsFree =
        std::is_same_v<Key, std::string_view> && std::is_trivially_copyable_v<T>;
    // Those of a large table are made without being touched (see ZeroedMemory.h).
    using Slots =
        std::vector<Slot,
                    std::conditional_t<kZeroIsFree, ZeroedAllocator<Slot>, std::allocator<Slot>>>;
    size_t m_fullSixteenths; // of its slots a table holds at most
    Slots m_slots;           // a power of two long
    size_t m_count = 0;
};
