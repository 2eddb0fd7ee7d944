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

    // Files what parts of the filing hashed side by side (hash and number), as if the parts had
    // been added one after the other, each number raised by its part's base; then finishes. The
    // parts are let go of. A filing of millions of names is grouped on several threads.
    void FileParts(std::vector<std::vector<std::pair<uint32_t, uint32_t>>>& parts,
                   const std::vector<uint32_t>& bases);
    // For tests: from how many numbers on the grouping is shared out.
    static void SetSharedFrom(size_t numbers);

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

    std::vector<uint32_t> m_start;   // group g holds m_numbers[m_start[g], m_start[g + 1])
    std::vector<uint32_t> m_numbers; // grouped by hash, in filing order within a group
};
