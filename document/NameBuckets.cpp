#include "document/NameBuckets.h"

#include "platform/WorkerThreads.h"

#include <algorithm>

namespace {

// From this many numbers on, they are grouped on several threads.
size_t g_sharedFrom = size_t{1} << 18;

} // namespace

void NameBuckets::SetSharedFrom(size_t numbers) {
    g_sharedFrom = numbers;
}

void NameBuckets::FileParts(std::vector<std::vector<std::pair<uint32_t, uint32_t>>>& parts,
                            const std::vector<uint32_t>& bases) {
    size_t total = 0;
    for (const auto& part : parts)
        total += part.size();
    // About two numbers a group: a group's numbers are read for a lookup, and most names are
    // filed more than once (a parent of several children) anyway.
    const size_t groups = std::max<size_t>(total / 2, 1);
    m_start.assign(groups + 1, 0);
    m_numbers.resize(total);
    const size_t threads = total >= g_sharedFrom ? WorkerThreadCount() : 1;

    // The groups fall into ranges of neighbouring groups. Each part counts its numbers of every
    // range; in the ranges' order, and within a range in the parts' order, that gives every
    // part the places of its numbers of each range, which it then fills. A range is then put
    // in its groups' order on its own, keeping the order within each group: the filing order.
    // A range is small enough for the caches, and for a group's place in it to take 16 bits.
    const size_t ranges = std::min(groups, std::max(threads * 64, groups / 32768 + 1));
    auto rangeOf = [&](size_t group) { return group * ranges / groups; };
    auto firstGroup = [&](size_t range) { return (range * groups + ranges - 1) / ranges; };
    // One thread a part, or one for all of them.
    const size_t runners = threads > 1 ? parts.size() : 1;
    std::vector<std::vector<uint32_t>> next(parts.size(), std::vector<uint32_t>(ranges, 0));
    SideBySide(runners, [&](size_t first) {
        for (size_t p = first; p < parts.size(); p += runners)
            for (const auto& [hash, number] : parts[p])
                ++next[p][rangeOf(GroupOf(hash))];
    });
    std::vector<size_t> rangeStart(ranges + 1, 0);
    size_t at = 0;
    for (size_t r = 0; r < ranges; ++r) {
        rangeStart[r] = at;
        for (auto& counts : next) {
            const uint32_t count = counts[r];
            counts[r] = static_cast<uint32_t>(at);
            at += count;
        }
    }
    rangeStart[ranges] = at;
    std::vector<uint16_t> groupInRange(total);
    SideBySide(runners, [&](size_t first) {
        for (size_t p = first; p < parts.size(); p += runners) {
            std::vector<uint32_t>& place = next[p];
            for (const auto& [hash, number] : parts[p]) {
                const size_t group = GroupOf(hash);
                const size_t range = rangeOf(group);
                const uint32_t i = place[range]++;
                m_numbers[i] = bases[p] + number;
                groupInRange[i] = static_cast<uint16_t>(group - firstGroup(range));
            }
            std::vector<std::pair<uint32_t, uint32_t>>().swap(parts[p]);
        }
    });
    std::vector<std::vector<uint32_t>>().swap(next);
    SideBySide(threads, [&](size_t t) {
        std::vector<uint32_t> count, sorted;
        for (size_t r = t; r < ranges; r += threads) {
            const size_t g0 = firstGroup(r), g1 = firstGroup(r + 1);
            const size_t begin = rangeStart[r], end = rangeStart[r + 1];
            count.assign(g1 - g0 + 1, 0);
            for (size_t i = begin; i < end; ++i)
                ++count[groupInRange[i] + 1];
            for (size_t g = 1; g < count.size(); ++g)
                count[g] += count[g - 1];
            for (size_t g = g0; g < g1; ++g)
                m_start[g] = static_cast<uint32_t>(begin + count[g - g0]);
            sorted.resize(end - begin);
            for (size_t i = begin; i < end; ++i)
                sorted[count[groupInRange[i]]++] = m_numbers[i];
            std::copy(sorted.begin(), sorted.end(),
                      m_numbers.begin() + static_cast<ptrdiff_t>(begin));
        }
    });
    m_start[groups] = static_cast<uint32_t>(total);
}
