/*
 * Sets up a reader over borrowed or kept bytes and judges, from counts of line feeds and lone
 * carriage returns, whether line feeds end its lines. The verdict is kept in m_lineFeedsEndLines,
 * worked out on one thread when LineFeedsEndLines() is first asked, or beforehand by
 * JudgeLineEnds() on several. Both ways share the same counting and the same test, so they agree.
 */
#include "platform/ByteReader.h"

#include "platform/ByteCount.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

ByteReader::ByteReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

ByteReader::ByteReader(std::string_view bytes)
    : m_bytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) {}

// The view is taken of m_owned, not of the argument, which relies on m_owned being declared before
// m_bytes and so filled first.
ByteReader::ByteReader(std::vector<uint8_t>&& bytes)
    : m_owned(std::move(bytes)), m_bytes(m_owned) {}

ByteReader::ByteReader(std::string&& bytes)
    : m_ownedText(std::make_unique<std::string>(std::move(bytes))),
      m_bytes(reinterpret_cast<const uint8_t*>(m_ownedText->data()), m_ownedText->size()) {}

namespace {

struct LineEndCounts {
    size_t lineFeeds = 0;
    size_t loneReturns = 0; // neither beside a line feed nor before another carriage return
};

// The counts of the bytes [from, to) of the whole; a carriage return's neighbours may lie
// outside the range.
LineEndCounts CountLineEnds(std::span<const uint8_t> bytes, size_t from, size_t to) {
    LineEndCounts counts;
    const uint8_t* const begin = bytes.data();
    const uint8_t* const end = begin + bytes.size();
    counts.lineFeeds = CountByte(begin + from, to - from, '\n');
    for (const uint8_t* p = begin + from; p < begin + to; ++p) {
        p = static_cast<const uint8_t*>(std::memchr(p, '\r', static_cast<size_t>(begin + to - p)));
        if (!p)
            break;
        // A run of returns counts at most once, through its last: in a, CR, CR, b the first is
        // passed over and the second counts.
        const bool afterLineFeed = p > begin && p[-1] == '\n';
        const bool beforePair = p + 1 < end && (p[1] == '\n' || p[1] == '\r');
        if (!afterLineFeed && !beforePair)
            ++counts.loneReturns;
    }
    return counts;
}

bool JudgedByCounts(const LineEndCounts& counts) {
    return counts.lineFeeds > 0 && counts.lineFeeds >= counts.loneReturns;
}

} // namespace

bool ByteReader::LineFeedsEndLines() const {
    if (m_lineFeedsEndLines < 0)
        m_lineFeedsEndLines = JudgedByCounts(CountLineEnds(m_bytes, 0, m_bytes.size())) ? 1 : 0;
    return m_lineFeedsEndLines == 1;
}

void ByteReader::JudgeLineEnds(unsigned threads) {
    constexpr size_t kBytesPerThread = size_t{8} << 20;
    const size_t size = m_bytes.size();
    // 20 MiB with 8 threads gives 2 parts; anything under 16 MiB gives 1 and is counted without
    // starting a thread.
    const size_t parts = std::clamp<size_t>(size / kBytesPerThread, 1, std::max(1u, threads));
    if (m_lineFeedsEndLines >= 0 || parts == 1) {
        LineFeedsEndLines();
        return;
    }
    std::vector<LineEndCounts> counts(parts);
    {
        // The threads join where this block closes, so every count is in place before the sum.
        std::vector<std::jthread> counting;
        for (size_t i = 1; i < parts; ++i)
            counting.emplace_back([this, &counts, i, parts, size] {
                counts[i] = CountLineEnds(m_bytes, size * i / parts, size * (i + 1) / parts);
            });
        counts[0] = CountLineEnds(m_bytes, 0, size / parts);
    }
    LineEndCounts total;
    for (const LineEndCounts& c : counts) {
        total.lineFeeds += c.lineFeeds;
        total.loneReturns += c.loneReturns;
    }
    m_lineFeedsEndLines = JudgedByCounts(total) ? 1 : 0;
}
