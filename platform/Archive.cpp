/*
 * Serialises little-endian words, counts and length-prefixed strings into a growing buffer, and
 * parses the same forms back from a span over bytes held in memory. When storing, ordinary writes
 * append to m_bytes while texts handed to WritePart wait in m_parts with the offset they belong
 * before; Pieces interleaves the two, and JoinParts merges them once a single buffer is wanted.
 * When loading, the readers check the remaining length through Need before m_pos advances. Each
 * write function has a read function that mirrors its length escapes, so the two must change
 * together.
 */
#include "platform/Archive.h"

#include "platform/DeferredFree.h"
#include "platform/PageRelease.h"
#include "platform/Text.h"

#include <algorithm>
#include <unistd.h>

// The span is built from the member, since the parameter has been moved from by then. This relies
// on m_bytes being declared before m_input, as members are initialised in declaration order.
Archive::Archive(std::vector<uint8_t> bytes)
    : m_bytes(std::move(bytes)), m_input(m_bytes), m_storing(false) {}

Archive::Archive(ByteBlock bytes)
    : m_block(std::move(bytes)), m_input(m_block.Span()), m_storing(false) {}

Archive::Archive() : m_storing(true) {}

void Archive::ReleaseBytesBefore(size_t end) {
    static const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    if (m_storing)
        return;
    // Only the pages since the last call: giving back pages that went back already still costs
    // a walk over their tables and a flush of every processor's view of them, and a large file
    // is given back a megabyte at a time.
    const uintptr_t begin = reinterpret_cast<uintptr_t>(m_input.data());
    // Rounded down, so a page that also holds bytes at or after `end` is kept. With 4096-byte
    // pages, begin 0x1010 and end 0x2000 give 0x3010, rounded to 0x3000, so m_released becomes
    // 0x1FF0.
    const uintptr_t upTo = (begin + std::min(end, m_input.size())) & ~(page - 1);
    // Rounding down can land before `begin` itself; returning here also keeps the subtraction
    // below from wrapping.
    if (upTo <= begin + m_released)
        return;
    ReleasePages(m_input.subspan(m_released, upTo - begin - m_released));
    m_released = upTo - begin;
}

void Archive::WriteWord(uint16_t w) {
    m_bytes.push_back(static_cast<uint8_t>(w & 0xFF));
    m_bytes.push_back(static_cast<uint8_t>(w >> 8));
}

void Archive::WriteDWord(uint32_t d) {
    WriteWord(static_cast<uint16_t>(d & 0xFFFF));
    WriteWord(static_cast<uint16_t>(d >> 16));
}

void Archive::WriteBytes(std::string_view bytes) {
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
}

// Parts added with no bytes written between them share one offset and keep their order in m_parts.
void Archive::WritePart(std::string part) {
    if (!part.empty())
        m_parts.push_back({m_bytes.size(), std::move(part)});
}

size_t Archive::Size() const {
    size_t size = m_bytes.size();
    for (const Part& part : m_parts)
        size += part.text.size();
    return size;
}

// The spans point into m_bytes and the parts, so they hold only until the next write or join.
// Three bytes, a part of five and two more bytes give pieces of 3, 5 and 2: the part has offset 3,
// and `from` stays 3 after it because a part takes up no room in m_bytes.
std::vector<std::span<const uint8_t>> Archive::Pieces() const {
    std::vector<std::span<const uint8_t>> pieces;
    const std::span<const uint8_t> bytes(m_bytes);
    size_t from = 0;
    auto add = [&pieces](std::span<const uint8_t> piece) {
        if (!piece.empty())
            pieces.push_back(piece);
    };
    for (const Part& part : m_parts) {
        add(bytes.subspan(from, part.at - from));
        add({reinterpret_cast<const uint8_t*>(part.text.data()), part.text.size()});
        from = part.at;
    }
    add(bytes.subspan(from));
    return pieces;
}

void Archive::JoinParts() const {
    if (m_parts.empty())
        return;
    // A separate buffer is needed because the pieces still view m_bytes while they are copied.
    std::vector<uint8_t> joined;
    joined.reserve(Size());
    for (std::span<const uint8_t> piece : Pieces())
        joined.insert(joined.end(), piece.begin(), piece.end());
    m_bytes = std::move(joined);
    m_parts.clear();
}

const std::vector<uint8_t>& Archive::Bytes() const {
    JoinParts();
    return m_bytes;
}

std::vector<uint8_t> Archive::TakeBytes() {
    JoinParts();
    return std::move(m_bytes);
}

Archive::~Archive() {
    // Giving a part of many megabytes back to the system takes about as long as writing it.
    constexpr size_t kLargePart = size_t{1} << 20;
    for (Part& part : m_parts)
        if (part.text.size() >= kLargePart)
            DeferredFree::Later(std::move(part.text));
}

void Archive::WriteCount(uint64_t count) {
    // 0xFFFF itself takes the long form, since as a plain word it is the escape: 65535 is written
    // as FF FF FF FF 00 00.
    if (count < 0xFFFF) {
        WriteWord(static_cast<uint16_t>(count));
        return;
    }
    if (count > 0xFFFFFFFFu)
        throw ArchiveException(ArchiveException::tooManyObjects, "count too large for the archive");
    WriteWord(0xFFFF);
    WriteDWord(static_cast<uint32_t>(count));
}

uint32_t Archive::ReadCount() {
    const uint16_t count = ReadWord();
    return count == 0xFFFF ? ReadDWord() : count;
}

void Archive::WriteRawString(std::string_view bytes) {
    const size_t len = bytes.size();
    // The length counts encoded bytes, not characters. 254 is the byte FE, 255 becomes FF FF 00,
    // and 65535 becomes FF FF FF FF FF 00 00.
    if (len < 0xFF) {
        WriteByte(static_cast<uint8_t>(len));
    } else if (len < 0xFFFF) {
        WriteByte(0xFF);
        WriteWord(static_cast<uint16_t>(len));
    } else {
        // A 16-bit length cannot hold this; later versions of the archive format escape it.
        if (len > 0xFFFFFFFFu)
            throw ArchiveException(ArchiveException::generic, "string too long for the archive");
        WriteByte(0xFF);
        WriteWord(0xFFFF);
        WriteDWord(static_cast<uint32_t>(len));
    }
    WriteBytes(bytes);
}

void Archive::WriteString(std::string_view utf8) {
    if (m_utf8) {
        WriteRawString(utf8);
        return;
    }
    std::string bytes;
    if (!text::Utf8ToWin1252(utf8, bytes))
        throw ArchiveException(ArchiveException::generic, "text has no Windows-1252 form");
    WriteRawString(bytes);
}

void Archive::Need(size_t n) const {
    // Comparing with what is left, rather than adding n to m_pos, cannot overflow for a huge n;
    // m_pos never passes the end of the input.
    if (m_input.size() - m_pos < n)
        throw ArchiveException(ArchiveException::endOfFile, "unexpected end of file");
}

uint8_t Archive::ReadByte() {
    Need(1);
    return m_input[m_pos++];
}

uint16_t Archive::ReadWord() {
    Need(2);
    uint16_t w = static_cast<uint16_t>(m_input[m_pos] | (m_input[m_pos + 1] << 8));
    m_pos += 2;
    return w;
}

uint32_t Archive::ReadDWord() {
    // Two statements fix the order of the reads; as operands of one expression they could be
    // evaluated in either order.
    uint32_t lo = ReadWord();
    uint32_t hi = ReadWord();
    return lo | (hi << 16);
}

std::string Archive::ReadBytes(size_t n) {
    // Checked before the string is made, so a damaged length of up to four gigabytes throws
    // instead of allocating.
    Need(n);
    std::string s(reinterpret_cast<const char*>(m_input.data() + m_pos), n);
    m_pos += n;
    return s;
}

std::string Archive::ReadRawString() {
    size_t len = ReadByte();
    if (len == 0xFF) {
        len = ReadWord();
        if (len == 0xFFFF)
            len = ReadDWord();
    }
    return ReadBytes(len);
}

std::string Archive::ReadString() {
    std::string raw = ReadRawString();
    if (m_utf8)
        return raw;
    return text::Win1252ToUtf8(raw);
}
