#pragma once
// The names given so far that hold a comma, as a filter that says "surely not given" of nearly
// every other name at the cost of one word of a small table. Every namesake an import tries holds
// a comma, and nearly every one is free: the filter saves most of them a lookup in the registry,
// whose table is too large to stay in the caches.
//
// One word of 64 bits per name, three bits set in it: a name never given is let through as
// "maybe" about once in a hundred times with 16 bits of table for each name.

#include "platform/TextHash.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class CommaNameFilter {
public:
    // Room for about this many names; more only make "maybe" more frequent.
    void Reserve(size_t names) {
        size_t words = 64;
        while (words * 4 < names)
            words *= 2;
        if (words > m_words.size())
            m_words.assign(words, 0); // names already given would be lost: called first
    }

    // Takes the name if it holds a comma.
    void Add(std::string_view name) {
        if (name.find(',') == std::string_view::npos)
            return;
        if (m_words.empty())
            Reserve(0);
        const uint64_t h = TextHash(name);
        m_words[Word(h)] |= Bits(h);
    }

    // False only for a name with a comma that was never given.
    bool MayHold(std::string_view name) const {
        if (name.find(',') == std::string_view::npos || m_words.empty())
            return true;
        const uint64_t h = TextHash(name);
        const uint64_t bits = Bits(h);
        return (m_words[Word(h)] & bits) == bits;
    }

private:
    size_t Word(uint64_t h) const { return static_cast<size_t>(h) & (m_words.size() - 1); }
    static uint64_t Bits(uint64_t h) {
        return (uint64_t{1} << ((h >> 40) & 63)) | (uint64_t{1} << ((h >> 46) & 63)) |
               (uint64_t{1} << ((h >> 52) & 63));
    }

    std::vector<uint64_t> m_words;
};
