#pragma once
// Bytes read from a file, in memory that is not cleared when it is made. A large file is written
// over as soon as it is read; clearing its memory first would touch every page once more, on one
// thread, before the reading could share the work out.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

class ByteBlock {
public:
    ByteBlock() = default;
    // Room for `size` bytes whose values are unspecified until written. Throws std::bad_alloc.
    static ByteBlock Allocate(size_t size) {
        ByteBlock block;
        block.m_data = std::make_unique_for_overwrite<uint8_t[]>(size);
        block.m_size = size;
        return block;
    }

    uint8_t* data() { return m_data.get(); }
    const uint8_t* data() const { return m_data.get(); }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    uint8_t operator[](size_t i) const { return m_data[i]; }

    // Only the first `size` bytes count from now on; the memory goes with the block.
    void Shorten(size_t size) { m_size = std::min(m_size, size); }

    std::span<const uint8_t> Span() const { return {m_data.get(), m_size}; }
    operator std::span<const uint8_t>() const { return Span(); }

private:
    std::unique_ptr<uint8_t[]> m_data;
    size_t m_size = 0;
};
