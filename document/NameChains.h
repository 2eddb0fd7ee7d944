#pragma once
// Values filed under names, found again by name in the order they were filed: the table both
// indexes of the document (children by parent name, partnerships by partner name) are built
// on. The names are not copied; they must stay where they are while the table is used.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

template <typename T> class NameChains {
public:
    // Room for about this many values.
    explicit NameChains(size_t expected) {
        const size_t slots = std::bit_ceil(std::max<size_t>(expected, 1) * 2);
        m_mask = slots - 1;
        m_head.assign(slots, kNone);
        m_tail.assign(slots, kNone);
        m_links.reserve(expected);
    }

    void Add(const std::string& name, T value) {
        const uint64_t h = HashOf(name);
        const size_t slot = h & m_mask;
        const uint32_t link = static_cast<uint32_t>(m_links.size());
        m_links.push_back({&name, std::move(value), static_cast<uint32_t>(h >> 32), kNone});
        if (m_tail[slot] == kNone)
            m_head[slot] = link;
        else
            m_links[m_tail[slot]].next = link;
        m_tail[slot] = link;
    }

    // Lets go of what only filing needs.
    void Finish() { std::vector<uint32_t>().swap(m_tail); }

    // Calls f(value) for every value filed under the name, in the order filed.
    template <typename F> void ForEach(std::string_view name, F&& f) const {
        const uint64_t h = HashOf(name);
        const uint32_t high = static_cast<uint32_t>(h >> 32);
        for (uint32_t i = m_head[h & m_mask]; i != kNone; i = m_links[i].next) {
            const Link& link = m_links[i];
            if (link.hash == high && *link.name == name)
                f(link.value);
        }
    }

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    static uint64_t HashOf(std::string_view s) { return std::hash<std::string_view>{}(s); }

    struct Link {
        const std::string* name;
        T value;
        uint32_t hash; // the high half of the name's hash
        uint32_t next; // the next link of the same slot
    };
    std::vector<Link> m_links;
    std::vector<uint32_t> m_head; // first link of each slot
    std::vector<uint32_t> m_tail; // last link of each slot, while filing
    uint64_t m_mask = 0;
};
