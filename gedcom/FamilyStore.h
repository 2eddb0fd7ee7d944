#pragma once
// The export's family records, numbered from 1 in the order made. They are made in blocks that
// never move, so that records can be pointed at while more are added, and a large number of
// them is made by several threads side by side instead of one record after another.

#include "gedcom/CGEDFam.h"

#include <cstddef>
#include <memory>
#include <vector>

class FamilyStore {
public:
    size_t size() const { return m_size; }
    CGEDFam& operator[](size_t i) { return m_blocks[i >> kBits][i & kMask]; }
    const CGEDFam& operator[](size_t i) const { return m_blocks[i >> kBits][i & kMask]; }

    // Makes records until there are `count` in all, each numbered by its place, on up to
    // `threads` threads.
    void Grow(size_t count, size_t threads);

private:
    static constexpr size_t kBits = 12;
    static constexpr size_t kBlock = size_t{1} << kBits;
    static constexpr size_t kMask = kBlock - 1;
    std::vector<std::unique_ptr<CGEDFam[]>> m_blocks;
    size_t m_size = 0;
};
