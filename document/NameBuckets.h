#pragma once
// Numbers filed under names, found again by name in the order they were filed: the table both
// indexes of the document (children by parent name, partnerships by partner name) are built
// on. A database of a million persons files millions of names, so the table keeps no names at
// all, only the filed numbers grouped by the name's hash in one array: four bytes a number and
// four a group. The numbers of a group may therefore have been filed under other names of the
// same hash; the owner, who knows what each number stands for, tells them apart.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

class NameBuckets {
public:
    NameBuckets() = default;

    // Filing, in order; Finish ends it and lets go of what only filing needs.
    void Reserve(size_t count) { m_filed.reserve(count); }
    void Add(std::string_view name, uint32_t number) { AddHashed(HashOf(name), number); }
    // The same with the name's HashOf, made beforehand (perhaps on another thread).
    void AddHashed(uint32_t hash, uint32_t number) { m_filed.push_back({hash, number}); }
    void Finish() {
        // About two numbers a group: a group's numbers are read for a lookup, and most names
        // are filed more than once (a parent of several children) anyway.
        const size_t groups = std::max<size_t>(m_filed.size() / 2, 1);
        m_start.assign(groups + 1, 0);
        for (const Filed& f : m_filed)
            ++m_start[GroupOf(f.hash) + 1];
        for (size_t g = 1; g <= groups; ++g)
            m_start[g] += m_start[g - 1];
        // The places are counted up from each group's start, so filing order holds within it.
        std::vector<uint32_t> next(m_start.begin(), m_start.end() - 1);
        m_numbers.resize(m_filed.size());
        for (const Filed& f : m_filed)
            m_numbers[next[GroupOf(f.hash)]++] = f.number;
        std::vector<Filed>().swap(m_filed);
    }

    // Calls f(number) for every number filed in the name's group, in the order filed; a number
    // filed more than once in a row there (under the same name or another of the same hash)
    // comes once.
    template <typename F> void ForEachCandidate(std::string_view name, F&& f) const {
        if (m_start.empty())
            return;
        const size_t g = GroupOf(HashOf(name));
        const uint32_t end = m_start[g + 1];
        for (uint32_t i = m_start[g]; i < end; ++i)
            if (i == m_start[g] || m_numbers[i] != m_numbers[i - 1])
                f(m_numbers[i]);
    }

    static uint32_t HashOf(std::string_view s) {
        const uint64_t h = std::hash<std::string_view>{}(s);
        return static_cast<uint32_t>(h ^ (h >> 32));
    }

private:
    // Any number of groups, not only powers of two: the hash scaled to the count.
    size_t GroupOf(uint32_t hash) const {
        return static_cast<size_t>((uint64_t{hash} * (m_start.size() - 1)) >> 32);
    }

    struct Filed {
        uint32_t hash;
        uint32_t number;
    };
    std::vector<Filed> m_filed;      // while filing
    std::vector<uint32_t> m_start;   // group g holds m_numbers[m_start[g], m_start[g + 1])
    std::vector<uint32_t> m_numbers; // grouped by hash, in filing order within a group
};
