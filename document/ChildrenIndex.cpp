#include "document/ChildrenIndex.h"

#include "records/CPerson.h"

#include <algorithm>
#include <utility>

ChildrenIndex::ChildrenIndex(const BucketMap<std::unique_ptr<CPerson>>& registry)
    : m_children(0), m_version(registry.Version()), m_revision(AncestorList::Revision()) {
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

    m_children = NameChains<Child>(links);
    for (size_t i = 0; i < std::min(n, kAhead); ++i)
        __builtin_prefetch(persons[i]->m_ancestors.data());
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) {
            __builtin_prefetch(persons[i + kAhead]->m_ancestors.data());
            for (const std::string& name : persons[i + kAhead / 2]->m_ancestors)
                __builtin_prefetch(name.data());
        }
        CPerson* child = persons[i];
        for (const std::string& name : child->m_ancestors)
            m_children.Add(name, {child, static_cast<uint32_t>(i)});
    }
    m_children.Finish();
}

bool ChildrenIndex::Holds(const BucketMap<std::unique_ptr<CPerson>>& registry) const {
    return m_version == registry.Version() && m_revision == AncestorList::Revision();
}

void ChildrenIndex::AppendChildren(std::string_view name, std::vector<CPerson*>& out) const {
    m_children.ForEach(name, [&](const Child& c) { out.push_back(c.person); });
}

void ChildrenIndex::AppendChildrenOfAny(const std::vector<std::string>& names,
                                        std::vector<CPerson*>& out) const {
    // A name listed twice (a damaged file may repeat one thousands of times) is looked up once.
    std::vector<std::string_view> distinct(names.begin(), names.end());
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());

    std::vector<Child> found;
    for (std::string_view name : distinct)
        m_children.ForEach(name, [&](const Child& c) { found.push_back(c); });
    std::sort(found.begin(), found.end(),
              [](const Child& a, const Child& b) { return a.position < b.position; });
    for (size_t i = 0; i < found.size(); ++i)
        if (i == 0 || found[i].position != found[i - 1].position)
            out.push_back(found[i].person);
}
