#include "document/ChildrenIndex.h"

#include "records/CPerson.h"

#include <algorithm>
#include <utility>

ChildrenIndex::ChildrenIndex(const BucketMap<std::unique_ptr<CPerson>>& registry)
    : m_version(registry.Version()), m_revision(AncestorList::Revision()) {
    std::vector<CPerson*>& persons = m_persons;
    persons.reserve(registry.size());
    for (const auto& entry : registry)
        persons.push_back(entry.value.get());

    // The persons lie all over the heap, and reading them one after the other waits on memory
    // for each: the reads of the persons a little ahead are started early, and those of their
    // names once their lists are in. Only a person who lists a name can be anyone's child, so
    // only those keep a place; their places keep the registry's order.
    constexpr size_t kAhead = 8;
    const size_t n = persons.size();
    m_children.Reserve(n * 2);
    for (size_t i = 0; i < std::min(n, kAhead); ++i)
        __builtin_prefetch(persons[i]);
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n)
            __builtin_prefetch(persons[i + kAhead]);
        if (i + kAhead / 2 < n)
            __builtin_prefetch(persons[i + kAhead / 2]->m_ancestors.data());
        if (i + kAhead / 4 < n)
            for (const std::string& name : persons[i + kAhead / 4]->m_ancestors)
                __builtin_prefetch(name.data());
        CPerson* child = persons[i];
        if (child->m_ancestors.empty())
            continue;
        for (const std::string& name : child->m_ancestors)
            m_children.Add(name, static_cast<uint32_t>(kept));
        persons[kept++] = child;
    }
    persons.resize(kept);
    persons.shrink_to_fit();
    m_children.Finish();
}

bool ChildrenIndex::Holds(const BucketMap<std::unique_ptr<CPerson>>& registry) const {
    return m_version == registry.Version() && m_revision == AncestorList::Revision();
}

template <typename F> void ChildrenIndex::ForEachChild(std::string_view name, F&& f) const {
    m_children.ForEachCandidate(name, [&](uint32_t position) {
        size_t count = 0;
        for (const std::string& listed : m_persons[position]->m_ancestors)
            count += listed == name;
        if (count)
            f(position, count);
    });
}

void ChildrenIndex::AppendChildren(std::string_view name, std::vector<CPerson*>& out) const {
    ForEachChild(name, [&](uint32_t position, size_t count) {
        out.insert(out.end(), count, m_persons[position]);
    });
}

void ChildrenIndex::AppendChildrenOfAny(const std::vector<std::string>& names,
                                        std::vector<CPerson*>& out) const {
    // A name listed twice (a damaged file may repeat one thousands of times) is looked up once.
    std::vector<std::string_view> distinct(names.begin(), names.end());
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());

    std::vector<uint32_t> found;
    for (std::string_view name : distinct)
        ForEachChild(name, [&](uint32_t position, size_t) { found.push_back(position); });
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (uint32_t position : found)
        out.push_back(m_persons[position]);
}
