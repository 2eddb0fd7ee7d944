#pragma once
// An array that stays cheap to insert into anywhere: elements live in chunks of bounded size,
// with a running count per chunk, so reaching an index costs a binary search over the chunks
// and an insertion moves at most one chunk's elements. A plain array makes a run of n
// insertions in the middle cost n squared moves; this one about n times the square root of n
// at worst, and reading by index stays logarithmic.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

template <typename T> class ChunkedArray {
public:
    // Chunks split in two when they reach this size.
    static constexpr size_t kChunkLimit = 512;

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    void clear() {
        m_chunks.clear();
        m_ends.clear();
        m_size = 0;
    }

    const T& operator[](size_t index) const {
        const size_t c = ChunkOf(index);
        return m_chunks[c][index - Start(c)];
    }

    // Inserts before the element at index (at the end when index is size()).
    void insert(size_t index, const T& value) {
        if (m_chunks.empty()) {
            m_chunks.emplace_back();
            m_chunks.back().reserve(kChunkLimit);
            m_ends.push_back(0);
        }
        // An index at a chunk boundary goes to the end of the earlier chunk, so that appending
        // never opens a chunk of its own before the last one is full.
        size_t c = index == 0 ? 0 : ChunkOf(index - 1);
        std::vector<T>& chunk = m_chunks[c];
        chunk.insert(chunk.begin() + static_cast<std::ptrdiff_t>(index - Start(c)), value);
        for (size_t k = c; k < m_ends.size(); ++k)
            ++m_ends[k];
        ++m_size;
        if (chunk.size() >= kChunkLimit)
            Split(c);
    }

    // Every element in order.
    std::vector<T> ToVector() const {
        std::vector<T> out;
        out.reserve(m_size);
        for (const std::vector<T>& chunk : m_chunks)
            out.insert(out.end(), chunk.begin(), chunk.end());
        return out;
    }

private:
    size_t Start(size_t chunk) const { return chunk == 0 ? 0 : m_ends[chunk - 1]; }

    // The chunk holding the element at index (index < size()).
    size_t ChunkOf(size_t index) const {
        return static_cast<size_t>(std::upper_bound(m_ends.begin(), m_ends.end(), index) -
                                   m_ends.begin());
    }

    void Split(size_t c) {
        std::vector<T>& full = m_chunks[c];
        const size_t half = full.size() / 2;
        std::vector<T> upper;
        upper.reserve(kChunkLimit);
        upper.assign(std::make_move_iterator(full.begin() + static_cast<std::ptrdiff_t>(half)),
                     std::make_move_iterator(full.end()));
        full.erase(full.begin() + static_cast<std::ptrdiff_t>(half), full.end());
        const size_t end = m_ends[c];
        m_ends[c] = end - upper.size();
        m_chunks.insert(m_chunks.begin() + static_cast<std::ptrdiff_t>(c + 1), std::move(upper));
        m_ends.insert(m_ends.begin() + static_cast<std::ptrdiff_t>(c + 1), end);
    }

    std::vector<std::vector<T>> m_chunks;
    std::vector<size_t> m_ends; // m_ends[c]: number of elements in chunks 0..c
    size_t m_size = 0;
};
