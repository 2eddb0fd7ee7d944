#pragma once
// The keys of a string-keyed map, borrowed for a pick list: the registry of persons, or a map a
// command builds for one question (Go To Last Name). The map must outlive the view.

#include "platform/BucketMap.h"

#include <string>
#include <vector>

class NameMapKeys {
public:
    template <typename T>
    explicit NameMapKeys(const BucketMap<T>& map) : m_map(&map), m_append(&AppendFrom<T>) {}

    // Appends every key, in the map's order.
    void AppendKeys(std::vector<std::string>& out) const { m_append(m_map, out); }

private:
    template <typename T> static void AppendFrom(const void* map, std::vector<std::string>& out) {
        const auto& m = *static_cast<const BucketMap<T>*>(map);
        out.reserve(out.size() + m.size());
        for (const auto& entry : m)
            out.push_back(entry.key());
    }

    const void* m_map;
    void (*m_append)(const void*, std::vector<std::string>&);
};
