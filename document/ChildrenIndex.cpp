#include "document/ChildrenIndex.h"

#include "platform/WorkerThreads.h"
#include "records/CPerson.h"

#include <algorithm>
#include <utility>

namespace {

// From this many persons on, their lists are read on several threads.
size_t g_inPartsFrom = 65536;

// What the persons [begin, end) of the registry's order file: those who list a name, and the
// hash of every name they list with their place among them.
struct Part {
    size_t begin = 0, end = 0;
    std::vector<CPerson*> kept;
    std::vector<std::pair<uint32_t, uint32_t>> filed;
};

void ReadPart(const std::vector<CPerson*>& persons, Part& part) {
    // The persons lie all over the heap, and reading them one after the other waits on memory
    // for each: the reads of the persons a little ahead are started early, and those of their
    // names once their lists are in. Only a person who lists a name can be anyone's child, so
    // only those keep a place; their places keep the registry's order.
    constexpr size_t kAhead = 8;
    const size_t end = part.end;
    part.filed.reserve((end - part.begin) * 2);
    for (size_t i = part.begin; i < std::min(end, part.begin + kAhead); ++i)
        __builtin_prefetch(persons[i]);
    for (size_t i = part.begin; i < end; ++i) {
        if (i + kAhead < end)
            __builtin_prefetch(persons[i + kAhead]);
        if (i + kAhead / 2 < end)
            __builtin_prefetch(persons[i + kAhead / 2]->m_ancestors.data());
        if (i + kAhead / 4 < end)
            for (const std::string& name : persons[i + kAhead / 4]->m_ancestors)
                __builtin_prefetch(name.data());
        CPerson* child = persons[i];
        if (child->m_ancestors.empty())
            continue;
        const auto place = static_cast<uint32_t>(part.kept.size());
        for (const std::string& name : child->m_ancestors)
            part.filed.emplace_back(NameBuckets::HashOf(name), place);
        part.kept.push_back(child);
    }
}

} // namespace

ChildrenIndex::ChildrenIndex(const BucketMap<std::unique_ptr<CPerson>>& registry)
    : m_version(registry.Version()), m_revision(AncestorList::Revision()) {
    // A large registry is read in parts side by side, each part's places counted from the
    // places of the parts before it, so the index is the one a single reading makes.
    const size_t threads = registry.size() >= g_inPartsFrom ? WorkerThreadCount() : 1;
    const std::vector<CPerson*> persons = WalkedInBuckets<CPerson*>(
        registry, threads, SideBySide, [](const auto& person) { return person.get(); });
    const size_t n = persons.size();
    std::vector<Part> parts(threads);
    for (size_t p = 0; p < parts.size(); ++p) {
        parts[p].begin = n * p / parts.size();
        parts[p].end = n * (p + 1) / parts.size();
    }
    SideBySide(parts.size(), [&](size_t p) { ReadPart(persons, parts[p]); });
    size_t kept = 0;
    for (const Part& part : parts)
        kept += part.kept.size();
    m_persons.reserve(kept);
    std::vector<std::vector<std::pair<uint32_t, uint32_t>>> filed(parts.size());
    std::vector<uint32_t> bases(parts.size());
    for (size_t p = 0; p < parts.size(); ++p) {
        bases[p] = static_cast<uint32_t>(m_persons.size());
        m_persons.insert(m_persons.end(), parts[p].kept.begin(), parts[p].kept.end());
        filed[p] = std::move(parts[p].filed);
        parts[p] = Part();
    }
    m_children.FileParts(filed, bases);
}

void ChildrenIndex::SetInPartsFrom(size_t persons) {
    g_inPartsFrom = persons;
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
