#pragma once
// The persons of a report in the order in which they were inserted one by one, each at the place
// a binary search over those already there finds for it. The search is that of the old report
// code, step for step, so ties, and comparers that are not a strict weak order (birth dates that
// differ but share a day number), land exactly where they always did; with a sort key outside
// 0 to 4 every person goes to the middle of the list built so far. Only the array under it is
// new: inserting in its middle costs little, so a hundred thousand persons sort in well under a
// second.

#include "platform/ChunkedArray.h"
#include "reports/PersonSortKey.h"

#include <cstdint>
#include <vector>

class CPerson;

class SortedPersonList {
public:
    explicit SortedPersonList(int16_t sortOrder) : m_nSortOrder(sortOrder) {}

    void Insert(CPerson& person);
    size_t size() const { return m_order.size(); }
    std::vector<CPerson*> ToVector() const;

    // Where the binary search puts a person whose comparison against the element at an index
    // is compare(index) (<0 less, >0 greater, 0 neither), among count elements.
    template <typename CompareAt> static size_t InsertionPosition(size_t count, CompareAt compare);

private:
    int16_t m_nSortOrder;
    std::vector<PersonSortKey> m_keys; // in the order inserted
    ChunkedArray<uint32_t> m_order;    // indexes into m_keys, in list order
};

template <typename CompareAt>
size_t SortedPersonList::InsertionPosition(size_t count, CompareAt compare) {
    size_t lo = 0;
    size_t hi = count;
    size_t mid = (lo + hi) / 2;
    if (lo == hi)
        return mid;
    for (;;) {
        const int c = compare(mid);
        if (c < 0) {
            if (lo < mid) {
                hi = mid;
                mid = (lo + mid) / 2;
                continue;
            }
            return mid;
        }
        if (c > 0) {
            if (mid + 1 < hi) {
                lo = mid;
                mid = (hi + mid) / 2;
                continue;
            }
            return hi;
        }
        return mid; // neither: before the element it ties with
    }
}
