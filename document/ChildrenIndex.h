#pragma once
// The children of any person by name, found without scanning the registry for each: every
// ancestor name of every person is filed once, in registry order. Children of a name are the
// persons that list it, in registry order and once for every time they list it: the order
// FindRelatives gives.
//
// An index holds as long as the registry keeps its keys (BucketMap::Version) and no ancestor list
// anywhere has changed (AncestorList::Revision); Holds tells.

#include "document/NameBuckets.h"
#include "platform/BucketMap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CPerson;

class ChildrenIndex {
public:
    explicit ChildrenIndex(const BucketMap<std::unique_ptr<CPerson>>& registry);

    // For tests: from how many persons on the lists are read in parts, on several threads.
    static void SetInPartsFrom(size_t persons);

    // Whether the index still describes the registry it was built from.
    bool Holds(const BucketMap<std::unique_ptr<CPerson>>& registry) const;

    // Appends the children of the name to out.
    void AppendChildren(std::string_view name, std::vector<CPerson*>& out) const;
    // Appends every person who lists one of the names, once and in registry order.
    void AppendChildrenOfAny(const std::vector<std::string>& names,
                             std::vector<CPerson*>& out) const;

private:
    // Calls f(position, count) for every person who lists the name, once, in registry order;
    // count is how many times the person lists it.
    template <typename F> void ForEachChild(std::string_view name, F&& f) const;

    std::vector<CPerson*> m_persons; // those who list a name, in registry order
    NameBuckets m_children;          // positions in m_persons, under each ancestor name
    uint64_t m_version = 0;
    uint64_t m_revision = 0;
};
