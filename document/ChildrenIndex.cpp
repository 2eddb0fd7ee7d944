#include "document/ChildrenIndex.h"

#include "records/CPerson.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <utility>

namespace {

uint64_t HashOf(std::string_view s) {
    return std::hash<std::string_view>{}(s);
}

} // namespace

ChildrenIndex::ChildrenIndex(const BucketMap<std::unique_ptr<CPerson>>& registry)
    : m_version(registry.Version()), m_revision(AncestorList::Revision()) {
    std::vector<CPerson*> persons;
    persons.reserve(registry.size());
    for (const auto& entry : registry)
        persons.push_back(entry.value.get());

    // The persons lie all over the heap, and reading them one after the other waits on memory
    // for each: the reads of the persons a little ahead are started early.
    constexpr size_t kAhead = 8;
    const size_t n = persons.size();
    for (size_t i = 0; i < std::min(n, kAhead); ++i)
        __builtin_prefetch(persons[i]);
    size_t links = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n)
            __builtin_prefetch(persons[i + kAhead]);
        links += persons[i]->m_ancestors.size();
    }

    const size_t slots = std::bit_ceil(std::max<size_t>(links, 1) * 2);
    m_mask = slots - 1;
    m_head.assign(slots, kNone);
    std::vector<uint32_t> tail(slots, kNone);
    m_links.reserve(links);
    for (size_t i = 0; i < std::min(n, kAhead); ++i)
        __builtin_prefetch(persons[i]->m_ancestors.data());
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) {
            __builtin_prefetch(persons[i + kAhead]->m_ancestors.data());
            for (const std::string& name : persons[i + kAhead / 2]->m_ancestors)
                __builtin_prefetch(name.data());
        }
        CPerson* child = persons[i];
        for (const std::string& name : child->m_ancestors) {
            const uint64_t h = HashOf(name);
            const size_t slot = h & m_mask;
            const uint32_t link = static_cast<uint32_t>(m_links.size());
            m_links.push_back(
                {&name, child, static_cast<uint32_t>(h >> 32), kNone, static_cast<uint32_t>(i)});
            if (tail[slot] == kNone)
                m_head[slot] = link;
            else
                m_links[tail[slot]].next = link;
            tail[slot] = link;
        }
    }
}

bool ChildrenIndex::Holds(const BucketMap<std::unique_ptr<CPerson>>& registry) const {
    return m_version == registry.Version() && m_revision == AncestorList::Revision();
}

void ChildrenIndex::Excuse(uint64_t revisionBefore) {
    if (m_revision == revisionBefore)
        m_revision = AncestorList::Revision();
}

template <typename F> void ChildrenIndex::ForEachChild(std::string_view name, F&& f) const {
    const uint64_t h = HashOf(name);
    const uint32_t high = static_cast<uint32_t>(h >> 32);
    for (uint32_t i = m_head[h & m_mask]; i != kNone; i = m_links[i].next) {
        const Link& link = m_links[i];
        if (link.hash == high && *link.name == name)
            f(link);
    }
}

void ChildrenIndex::AppendChildren(std::string_view name, std::vector<CPerson*>& out) const {
    ForEachChild(name, [&](const Link& link) { out.push_back(link.child); });
}

void ChildrenIndex::AppendChildrenOfAny(const std::vector<std::string>& names,
                                        std::vector<CPerson*>& out) const {
    // A name listed twice (a damaged file may repeat one thousands of times) is looked up once.
    std::vector<std::string_view> distinct(names.begin(), names.end());
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());

    std::vector<std::pair<uint32_t, CPerson*>> found;
    for (std::string_view name : distinct)
        ForEachChild(name, [&](const Link& link) { found.emplace_back(link.position, link.child); });
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < found.size(); ++i)
        if (i == 0 || found[i].first != found[i - 1].first)
            out.push_back(found[i].second);
}
