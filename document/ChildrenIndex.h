#pragma once
// The children of any person by name, found without scanning the registry for each: every
// ancestor name of every person is filed once, in registry order. Children of a name are the
// persons that list it, in registry order and once for every time they list it: the order
// FindRelatives gives.

#include "platform/BucketMap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CPerson;

class ChildrenIndex {
public:
    // With clearMarks, every person's scratch fields are cleared on the way, for a walk that
    // begins by clearing them: one pass over the registry instead of two.
    explicit ChildrenIndex(const BucketMap<std::unique_ptr<CPerson>>& registry,
                           bool clearMarks = false);

    // Appends the children of the name to out.
    void AppendChildren(std::string_view name, std::vector<CPerson*>& out) const;

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    struct Link {
        const std::string* name; // an ancestor name, inside the child's list
        CPerson* child;
        uint32_t hash;
        uint32_t next; // the next link of the same slot, in registry order
    };

    std::vector<Link> m_links;
    std::vector<uint32_t> m_head; // first link of each slot
    uint64_t m_mask = 0;
};
