#pragma once
// A hash index of numbered items: each item is filed under a 32-bit tag taken from its key's
// hash, and found again by the tag and a test of the key that the owner, who keeps the items,
// makes. Eight bytes a place and no allocation per item, where a node-based map spends one
// allocation of some eighty bytes on each: the registry of a large database holds a million
// names. Open addressing with linear probing; removal shifts the places behind back, so there
// are no tombstones and a lookup never walks more than the run it lands in.

#include "platform/TextHash.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

class IdHashTable {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    static uint32_t TagOf(std::string_view key) { return TagOfHash(TextHash(key)); }
    // The same from the key's TextHash, made beforehand.
    static uint32_t TagOfHash(uint64_t hash) { return static_cast<uint32_t>(hash ^ (hash >> 32)); }

    size_t size() const { return m_count; }

    // The item filed under the tag for which same(id) holds, or kNone.
    template <typename Same> uint32_t Find(uint32_t tag, Same&& same) const {
        if (m_places.empty())
            return kNone;
        for (size_t i = Home(tag);; i = Next(i)) {
            const Place& p = m_places[i];
            if (p.id == kNone)
                return kNone;
            if (p.tag == tag && same(p.id))
                return p.id;
        }
    }

    // Asks the memory for the place where a lookup of the tag begins, ahead of the lookup.
    void Prefetch(uint32_t tag) const {
        if (!m_places.empty())
            __builtin_prefetch(&m_places[Home(tag)]);
    }

    // Files an item that is not filed yet.
    void Insert(uint32_t tag, uint32_t id) {
        if ((m_count + 1) * 5 > m_places.size() * 4)
            Rehash(std::max<size_t>(16, m_places.size() * 2));
        Put(tag, id);
        ++m_count;
    }

    // Takes a filed item out.
    void Erase(uint32_t tag, uint32_t id) {
        size_t hole = Home(tag);
        while (m_places[hole].id != id)
            hole = Next(hole);
        // Every place of the run behind the hole that may sit in it (its home is not between
        // the hole and itself) moves there and leaves a hole of its own.
        for (size_t i = Next(hole); m_places[i].id != kNone; i = Next(i)) {
            const size_t home = Home(m_places[i].tag);
            const size_t fromHome = (i + m_places.size() - home) % m_places.size();
            const size_t fromHole = (i + m_places.size() - hole) % m_places.size();
            if (fromHome >= fromHole) {
                m_places[hole] = m_places[i];
                hole = i;
            }
        }
        m_places[hole] = Place{};
        --m_count;
    }

    // Room for this many items without growing.
    void Reserve(size_t count) {
        const size_t places = count + count / 4 + 8;
        if (places > m_places.size())
            Rehash(places);
    }

    void Clear() {
        std::vector<Place>().swap(m_places);
        m_count = 0;
    }

private:
    struct Place {
        uint32_t id = kNone;
        uint32_t tag = 0;
    };

    // Any number of places, not only powers of two: the tag scaled to the table's size.
    size_t Home(uint32_t tag) const {
        return static_cast<size_t>((uint64_t{tag} * m_places.size()) >> 32);
    }
    size_t Next(size_t i) const { return i + 1 == m_places.size() ? 0 : i + 1; }

    void Put(uint32_t tag, uint32_t id) {
        size_t i = Home(tag);
        while (m_places[i].id != kNone)
            i = Next(i);
        m_places[i] = {id, tag};
    }

    void Rehash(size_t places) {
        std::vector<Place> old(places);
        old.swap(m_places);
        for (const Place& p : old)
            if (p.id != kNone)
                Put(p.tag, p.id);
    }

    std::vector<Place> m_places;
    size_t m_count = 0;
};
