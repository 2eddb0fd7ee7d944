#include "platform/ByteReader.h"

#include <algorithm>
#include <cstring>

ByteReader::ByteReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

ByteReader::ByteReader(std::string_view bytes)
    : m_bytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) {}

ByteReader::ByteReader(std::vector<uint8_t>&& bytes)
    : m_owned(std::move(bytes)), m_bytes(m_owned) {}

ByteReader::ByteReader(std::string&& bytes)
    : m_ownedText(std::make_unique<std::string>(std::move(bytes))),
      m_bytes(reinterpret_cast<const uint8_t*>(m_ownedText->data()), m_ownedText->size()) {}

bool ByteReader::LineFeedsEndLines() const {
    if (m_lineFeedsEndLines < 0) {
        const uint8_t* const begin = m_bytes.data();
        const uint8_t* const end = begin + m_bytes.size();
        const size_t lineFeeds = static_cast<size_t>(std::count(begin, end, '\n'));
        size_t loneReturns = 0;
        for (const uint8_t* p = begin; p < end; ++p) {
            p = static_cast<const uint8_t*>(std::memchr(p, '\r', static_cast<size_t>(end - p)));
            if (!p)
                break;
            const bool afterLineFeed = p > begin && p[-1] == '\n';
            const bool beforePair = p + 1 < end && (p[1] == '\n' || p[1] == '\r');
            if (!afterLineFeed && !beforePair)
                ++loneReturns;
        }
        m_lineFeedsEndLines = lineFeeds > 0 && lineFeeds >= loneReturns ? 1 : 0;
    }
    return m_lineFeedsEndLines == 1;
}
