/*
 * Growth is by whole blocks: the block table is resized before any thread starts, so the runs fill
 * separate slots without a lock.
 */
#include "gedcom/FamilyStore.h"

#include "platform/WorkerThreads.h"

#include <algorithm>

void FamilyStore::Grow(size_t count, size_t threads) {
    if (count <= m_size)
        return;
    const size_t had = m_blocks.size();
    const size_t from = m_size;
    m_blocks.resize((count + kBlock - 1) / kBlock);
    // When the last block still has room for all, no block is new and one run remains; threads
    // must be at least 1.
    const size_t runs = std::clamp<size_t>(std::min(threads, m_blocks.size() - had), 1, threads);
    SideBySide(runs, [&](size_t r) {
        if (r == 0) // the records left in the last block there was
            for (size_t i = from; i < std::min(count, had * kBlock); ++i)
                (*this)[i].m_nNumber = static_cast<int32_t>(i + 1);
        // With had 1 and 3 runs, run 0 makes blocks 1, 4, 7.
        for (size_t b = had + r; b < m_blocks.size(); b += runs) {
            m_blocks[b] = std::make_unique<CGEDFam[]>(kBlock);
            const size_t end = std::min(count, (b + 1) * kBlock);
            for (size_t i = b * kBlock; i < end; ++i)
                m_blocks[b][i - b * kBlock].m_nNumber = static_cast<int32_t>(i + 1);
        }
    });
    m_size = count;
}
