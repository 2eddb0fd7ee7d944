/*
 * Flattens the registry's keys into one upper-cased buffer with offsets, beside a list of value
 * addresses sorted for binary search. Refresh must run after a key change before positions are
 * used.
 */
#include "document/NameSearchIndex.h"

#include "platform/Text.h"

#include <algorithm>

void NameSearchIndex::Refresh(const CKinfolioDoc::PersonMap& registry) {
    if (m_version == registry.Version())
        return;
    m_upper.clear();
    m_offsets.clear();
    m_values.clear();
    m_byAddress.clear();
    m_offsets.reserve(registry.size() + 1);
    m_values.reserve(registry.size());
    m_byAddress.reserve(registry.size());
    // One offset more than there are keys, so the last key has an end too: ANN and BO give 0, 3,
    // 5.
    m_offsets.push_back(0);
    for (const auto& entry : registry) {
        m_upper += text::ToUpper(entry.key());
        m_offsets.push_back(m_upper.size());
        m_byAddress.emplace_back(&entry.value, m_values.size());
        m_values.push_back(&entry.value);
    }
    std::sort(m_byAddress.begin(), m_byAddress.end());
    m_version = registry.Version();
}

size_t NameSearchIndex::PositionOf(const std::unique_ptr<CPerson>* value) const {
    // Position 0 sorts lowest, so the search lands on the address's own pair if there is one;
    // otherwise the result is size().
    const auto it =
        std::lower_bound(m_byAddress.begin(), m_byAddress.end(), std::make_pair(value, size_t{0}));
    return it != m_byAddress.end() && it->first == value ? it->second : m_values.size();
}
