#include "platform/TextLineReader.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

namespace {

// The bytes the loop below must look at one by one; every other byte goes into the line as it
// is, so a run of them is copied in one piece.
constexpr std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> plain{};
    plain.fill(true);
    for (uint8_t c : {'\n', '\r', '@', ' '})
        plain[c] = false;
    return plain;
}();

bool IsPlain(uint8_t c) {
    return kPlain[c];
}

// 0x80 in every byte of the word that is zero, and nothing else (no borrow crosses bytes).
uint64_t ZeroBytes(uint64_t word) {
    constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    return ~(((word & kLow7) + kLow7) | word | kLow7);
}

// The first byte of the line that begins at `start` that the view reader must look at: a line
// feed, a carriage return, or a blank or "@" after one of its own. Eight bytes are looked at a
// time; the last few of the data are left to the caller.
size_t SkipOwnBytes(const char* data, size_t size, size_t start) {
    size_t pos = start;
    if constexpr (std::endian::native != std::endian::little)
        return pos;
    constexpr uint64_t kEach = 0x0101010101010101ull;
    // Whether the byte before the word was a blank or an "@" of the line, as a byte before it.
    uint64_t blankBefore = 0, atBefore = 0;
    for (; pos + 8 <= size; pos += 8) {
        uint64_t word;
        std::memcpy(&word, data + pos, 8);
        const uint64_t blanks = ZeroBytes(word ^ (kEach * ' '));
        const uint64_t ats = ZeroBytes(word ^ (kEach * '@'));
        const uint64_t stop = ZeroBytes(word ^ (kEach * '\n')) | ZeroBytes(word ^ (kEach * '\r')) |
                              (blanks & ((blanks << 8) | blankBefore)) |
                              (ats & ((ats << 8) | atBefore));
        if (stop != 0)
            return pos + static_cast<size_t>(std::countr_zero(stop)) / 8;
        blankBefore = blanks >> 56;
        atBefore = ats >> 56;
    }
    return pos;
}

} // namespace

bool ReadTextLine(ByteReader& in, std::string& line) {
    line.clear();
    const std::span<const uint8_t> bytes = in.Bytes();
    const size_t size = bytes.size();
    const uint8_t* const data = bytes.data();
    size_t pos = in.Position();
    bool afterAt = false;    // the previous byte was a kept "@"
    bool afterBlank = false; // the previous byte was a blank
    for (;;) {
        const size_t start = pos;
        while (pos < size && IsPlain(data[pos]))
            ++pos;
        if (pos > start) {
            line.append(reinterpret_cast<const char*>(data + start), pos - start);
            afterAt = false;
            afterBlank = false;
        }
        if (pos == size) {
            in.Seek(pos);
            return false;
        }
        const uint8_t c = data[pos++];
        switch (c) {
        case '\n':
            if (pos < size && data[pos] == '\r')
                ++pos;
            in.Seek(pos);
            return true;
        case '\r':
            if (in.LineFeedsEndLines()) {
                // A stray byte: a CR CR LF end, or a CR inside a line, must not cut the record.
                afterAt = false;
                afterBlank = false;
                continue;
            }
            if (pos < size && data[pos] == '\n')
                ++pos;
            in.Seek(pos);
            return true;
        case '@':
            afterBlank = false;
            if (afterAt) {
                afterAt = false; // the pair is done; a third "@" starts a new one
                continue;
            }
            afterAt = true;
            line.push_back('@');
            continue;
        default: // ' '
            afterAt = false;
            if (afterBlank)
                continue;
            afterBlank = true;
            line.push_back(' ');
            continue;
        }
    }
}

bool ReadTextLine(ByteReader& in, std::string& scratch, std::string_view& line) {
    const std::span<const uint8_t> bytes = in.Bytes();
    const size_t size = bytes.size();
    const char* const data = reinterpret_cast<const char*>(bytes.data());
    const size_t start = in.Position();
    // Most bytes are passed over by the loop below one at a time; those are skipped in words.
    size_t pos = SkipOwnBytes(data, size, start);
    for (;;) {
        if (pos == size) {
            line = std::string_view(data + start, size - start);
            in.Seek(size);
            return false;
        }
        const uint8_t c = static_cast<uint8_t>(data[pos]);
        if (IsPlain(c)) {
            ++pos;
            continue;
        }
        if (c == '\n') {
            line = std::string_view(data + start, pos - start);
            ++pos;
            if (pos < size && data[pos] == '\r')
                ++pos;
            in.Seek(pos);
            return true;
        }
        if (c == '\r') {
            // CR LF ends the line whichever byte ends the file's lines; what a CR after it
            // means depends on that, and so does a CR anywhere else.
            if (pos + 1 < size && data[pos + 1] == '\n' &&
                !(pos + 2 < size && data[pos + 2] == '\r')) {
                line = std::string_view(data + start, pos - start);
                in.Seek(pos + 2);
                return true;
            }
            break;
        }
        if (pos > start && static_cast<uint8_t>(data[pos - 1]) == c)
            break; // "@@" or a run of blanks: the line is not its own bytes
        ++pos;
    }
    in.Seek(start);
    const bool result = ReadTextLine(in, scratch);
    line = scratch;
    return result;
}
