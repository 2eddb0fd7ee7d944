/*
 * Stores the sort keys in order of insertion and sorts only their indexes, so a key never moves
 * within the list order.
 */
#include "reports/SortedPersonList.h"

#include "records/CPerson.h"

void SortedPersonList::Insert(CPerson& person) {
    m_keys.emplace_back(person, m_nSortOrder);
    const PersonSortKey& key = m_keys.back();
    const size_t at = InsertionPosition(
        m_order.size(), [&](size_t index) { return key.Compare(m_keys[m_order[index]]); });
    // An index, unlike a pointer, survives the growth of m_keys.
    m_order.insert(at, static_cast<uint32_t>(m_keys.size() - 1));
}

std::vector<CPerson*> SortedPersonList::ToVector() const {
    std::vector<CPerson*> out;
    out.reserve(m_order.size());
    for (uint32_t index : m_order.ToVector())
        out.push_back(&m_keys[index].Person());
    return out;
}
