#pragma once
// The children of any person by name, found without scanning the registry for each: every
// ancestor name of every person is filed once, in registry order. Children of a name are the
// persons that list it, in registry order and once for every time they list it: the order
// FindRelatives gives.
//
// An index holds as long as the registry keeps its keys (BucketMap::Version) and no ancestor list
// anywhere has changed (AncestorList::Revision); Holds tells.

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

    // Whether the index still describes the registry it was built from.
    bool Holds(const BucketMap<std::unique_ptr<CPerson>>& registry) const;
    // Counts a change of ancestor lists that is known to leave the registry's persons alone
    // (the document's working copy), so that the index is not rebuilt for it.
    void Excuse(uint64_t revisionBefore);

    // Appends the children of the name to out.
    void AppendChildren(std::string_view name, std::vector<CPerson*>& out) const;
    // Appends every person who lists one of the names, once and in registry order.
    void AppendChildrenOfAny(const std::vector<std::string>& names,
                             std::vector<CPerson*>& out) const;

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    struct Link {
        const std::string* name; // an ancestor name, inside the child's list
        CPerson* child;
        uint32_t hash;
        uint32_t next;     // the next link of the same slot, in registry order
        uint32_t position; // the child's place in the registry
    };
    template <typename F> void ForEachChild(std::string_view name, F&& f) const;

    std::vector<Link> m_links;
    std::vector<uint32_t> m_head; // first link of each slot
    uint64_t m_mask = 0;
    uint64_t m_version = 0;
    uint64_t m_revision = 0;
};
