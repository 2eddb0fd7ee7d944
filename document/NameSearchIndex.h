#pragma once
// The registry's keys upper-cased once, in the registry's walking order, for the searches that
// compare an upper-cased fragment with every upper-cased name. Upper-casing a name for every
// search cost more than the search itself (ICU for every name beyond ASCII), and reading the
// names scattered over the heap missed the cache at every step; here they lie in one buffer.
// The index rebuilds itself whenever the registry's keys have changed since it was built.

#include "document/CKinfolioDoc.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class NameSearchIndex {
public:
    // Brings the index up to the registry's present keys.
    void Refresh(const CKinfolioDoc::PersonMap& registry);

    size_t size() const { return m_values.size(); }
    // The i-th key of the walking order, upper-cased.
    std::string_view Upper(size_t i) const {
        return std::string_view(m_upper).substr(m_offsets[i], m_offsets[i + 1] - m_offsets[i]);
    }
    CPerson* Person(size_t i) const { return m_values[i]->get(); }
    // The place in the walking order of the key whose value is stored at `value`.
    size_t PositionOf(const std::unique_ptr<CPerson>* value) const;

private:
    uint64_t m_version = 0; // of the registry when built; 0: never built
    std::string m_upper;    // every upper-cased key, one after the other
    std::vector<size_t> m_offsets;
    // Where each key's value lives in the registry; stable while the keys stay.
    std::vector<const std::unique_ptr<CPerson>*> m_values;
    std::vector<std::pair<const std::unique_ptr<CPerson>*, size_t>> m_byAddress; // sorted
};
