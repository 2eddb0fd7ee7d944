#pragma once
// Copies of many short texts that all live exactly as long as one run (the export's keys of
// every couple): kept side by side in large blocks, so that storing one is no allocation of its
// own and letting them all go is a handful of frees.

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

class TextArena {
public:
    TextArena() = default;
    // Blocks of this size; many arenas that each keep few texts take smaller ones.
    explicit TextArena(size_t blockSize) : m_blockSize(blockSize) {}
    // An arena moved from is empty, not left pointing into the blocks it gave away.
    TextArena(TextArena&& other) noexcept { *this = std::move(other); }
    TextArena& operator=(TextArena&& other) noexcept {
        if (this != &other) {
            m_blockSize = other.m_blockSize;
            m_blocks = std::move(other.m_blocks);
            m_next = std::exchange(other.m_next, nullptr);
            m_room = std::exchange(other.m_room, 0);
            m_firstSize = std::exchange(other.m_firstSize, 0);
            other.m_blocks.clear();
        }
        return *this;
    }

    // A copy of the text that stays where it is until Clear.
    std::string_view Store(std::string_view text) {
        if (text.size() > m_room) {
            const size_t size = std::max(m_blockSize, text.size());
            m_blocks.push_back(std::make_unique<char[]>(size));
            if (m_blocks.size() == 1)
                m_firstSize = size;
            m_next = m_blocks.back().get();
            m_room = size;
        }
        char* copy = m_next;
        if (!text.empty())
            std::memcpy(copy, text.data(), text.size());
        m_next += text.size();
        m_room -= text.size();
        return {copy, text.size()};
    }

    // Lets go of every copy but keeps the first block for the next ones.
    void Rewind() {
        if (m_blocks.empty())
            return;
        m_blocks.resize(1);
        m_next = m_blocks.front().get();
        m_room = m_firstSize;
    }

    void Clear() {
        m_blocks.clear();
        m_next = nullptr;
        m_room = 0;
    }

private:
    size_t m_blockSize = 256 * 1024;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char* m_next = nullptr;
    size_t m_room = 0;
    size_t m_firstSize = 0;
};
