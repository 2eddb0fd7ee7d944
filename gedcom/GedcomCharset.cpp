#include "gedcom/GedcomCharset.h"

#include "gedcom/AnselDecoder.h"
#include "gedcom/CharsetTables.h"
#include "platform/Text.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// A whole file is looked through before it is read: eight bytes at a time.
bool HasHighBytes(std::span<const uint8_t> bytes) {
    size_t i = 0;
    for (; bytes.size() - i >= 8; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes.data() + i, sizeof word);
        if ((word & 0x8080808080808080ull) != 0)
            return true;
    }
    for (; i < bytes.size(); ++i)
        if (bytes[i] >= 0x80)
            return true;
    return false;
}

std::string_view AsText(std::span<const uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// UTF-16 without a mark: nearly every character of a GEDCOM file is ASCII, whose UTF-16 form has
// a zero byte on one side. Decided on the file's start, where the header is.
GedcomCharset Utf16ByZeroBytes(std::span<const uint8_t> bytes, bool& found) {
    const size_t pairs = std::min<size_t>(bytes.size(), 4096) / 2;
    size_t le = 0;
    size_t be = 0;
    for (size_t i = 0; i < pairs; ++i) {
        const uint8_t a = bytes[2 * i];
        const uint8_t b = bytes[2 * i + 1];
        if (a != 0 && b == 0)
            ++le;
        else if (a == 0 && b != 0)
            ++be;
    }
    found = pairs > 0 && (2 * le > pairs || 2 * be > pairs);
    return 2 * le > pairs ? GedcomCharset::utf16le : GedcomCharset::utf16be;
}

bool IsDelimiter(uint8_t c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsDelimiter(static_cast<uint8_t>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && IsDelimiter(static_cast<uint8_t>(s.back())))
        s.remove_suffix(1);
    return s;
}

std::string UpperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// A whole file is checked before it is read, a large one in pieces at once. A piece begins at a
// byte that does not continue a sequence, so no sequence is cut in two: the whole is well-formed
// when every piece is. Four bytes in a row that could only continue one are never well-formed.
bool IsUtf8(std::span<const uint8_t> bytes) {
    constexpr size_t kPieceFrom = size_t(16) << 20;
    constexpr unsigned kMostPieces = 8;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t pieces = std::min<size_t>({kMostPieces, cores, bytes.size() / kPieceFrom});
    if (pieces <= 1)
        return text::IsValidUtf8(AsText(bytes));

    auto continues = [](uint8_t b) { return (b & 0xC0) == 0x80; };
    std::vector<size_t> starts{0};
    for (size_t p = 1; p < pieces; ++p) {
        size_t at = bytes.size() / pieces * p;
        for (int k = 0; at < bytes.size() && continues(bytes[at]); ++k, ++at)
            if (k == 3)
                return false;
        starts.push_back(at);
    }
    starts.push_back(bytes.size());

    std::vector<char> wellFormed(pieces, 0);
    auto check = [&](size_t p) {
        wellFormed[p] =
            text::IsValidUtf8(AsText(bytes.subspan(starts[p], starts[p + 1] - starts[p])));
    };
    std::vector<std::thread> helpers;
    for (size_t p = 1; p < pieces; ++p) {
        try {
            helpers.emplace_back(check, p);
        } catch (const std::system_error&) {
            check(p); // no thread to be had: this one checks it
        }
    }
    check(0);
    for (std::thread& t : helpers)
        t.join();
    return std::all_of(wellFormed.begin(), wellFormed.end(), [](char ok) { return ok != 0; });
}

// The content rule, for a file whose header names no set it can be read in.
GedcomCharset ByContent(std::span<const uint8_t> bytes) {
    return IsUtf8(bytes) ? GedcomCharset::utf8 : GedcomCharset::windows1252;
}

// An 8-bit set named in the header, unless every high byte is part of a UTF-8 sequence: text in
// ANSEL, Windows-1252, code page 437 or Mac Roman practically never is, UTF-8 written under a
// header that was never updated is.
GedcomCharset EightBit(std::span<const uint8_t> bytes, GedcomCharset named) {
    return HasHighBytes(bytes) && IsUtf8(bytes) ? GedcomCharset::utf8 : named;
}

void AppendUtf16(std::string& out, std::span<const uint8_t> bytes, bool bigEndian) {
    const size_t units = bytes.size() / 2;
    auto unit = [&](size_t i) -> char32_t {
        const uint8_t a = bytes[2 * i];
        const uint8_t b = bytes[2 * i + 1];
        return bigEndian ? (char32_t{a} << 8 | b) : (char32_t{b} << 8 | a);
    };
    for (size_t i = 0; i < units; ++i) {
        const char32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units) {
            const char32_t low = unit(i + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                text::AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        text::AppendUtf8(out, u >= 0xD800 && u <= 0xDFFF ? kReplacement : u);
    }
    if (bytes.size() % 2 != 0)
        text::AppendUtf8(out, kReplacement);
}

// UTF-8 as far as it is well-formed; a byte that is not part of a proper sequence is read as
// Windows-1252, which keeps the letter of a file that mixes the two.
void AppendRepairedUtf8(std::string& out, std::span<const uint8_t> bytes) {
    const std::string_view all = AsText(bytes);
    size_t i = 0;
    while (i < all.size()) {
        // Copy the longest well-formed stretch in one go.
        size_t j = i;
        while (j < all.size()) {
            const uint8_t c = static_cast<uint8_t>(all[j]);
            if (c < 0x80) {
                ++j;
                continue;
            }
            size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
            if (len == 0 || c > 0xF4 || j + len > all.size() ||
                !text::IsValidUtf8(all.substr(j, len)))
                break;
            j += len;
        }
        out.append(all.substr(i, j - i));
        if (j < all.size()) {
            out.append(text::Win1252ToUtf8(all.substr(j, 1)));
            ++j;
        }
        i = j;
    }
}

void AppendTable(std::string& out, std::span<const uint8_t> bytes, const char16_t* high) {
    for (uint8_t b : bytes) {
        if (b < 0x80)
            out.push_back(static_cast<char>(b));
        else
            text::AppendUtf8(out, high[b - 0x80]);
    }
}

} // namespace

std::string FindGedcomCharValue(std::span<const uint8_t> bytes) {
    const std::string_view all = AsText(bytes);
    bool inHead = false;
    size_t pos = 0;
    while (pos < all.size()) {
        size_t end = all.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = all.size();
        const std::string_view line = all.substr(pos, end - pos);
        pos = end + 1;

        size_t i = 0;
        auto word = [&]() {
            while (i < line.size() && IsDelimiter(static_cast<uint8_t>(line[i])))
                ++i;
            const size_t start = i;
            while (i < line.size() && !IsDelimiter(static_cast<uint8_t>(line[i])))
                ++i;
            return line.substr(start, i - start);
        };
        const std::string_view level = word();
        const std::string_view tag = word();
        if (level.empty() || level.find_first_not_of("0123456789") != std::string_view::npos ||
            tag.empty())
            continue;
        const bool top = level.find_first_not_of('0') == std::string_view::npos;
        if (!inHead) {
            inHead = top && UpperAscii(tag) == "HEAD";
            continue;
        }
        if (top)
            return {}; // the header ended without naming a set
        if (level == "1" && UpperAscii(tag) == "CHAR")
            return UpperAscii(Trim(i < line.size() ? line.substr(i + 1) : std::string_view{}));
    }
    return {};
}

GedcomEncoding DetectGedcomEncoding(std::span<const uint8_t> bytes) {
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        return {GedcomCharset::utf8, 3};
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
        return {GedcomCharset::utf16le, 2};
    if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF)
        return {GedcomCharset::utf16be, 2};

    bool utf16 = false;
    const GedcomCharset wide = Utf16ByZeroBytes(bytes, utf16);
    if (utf16)
        return {wide, 0};

    const std::string named = FindGedcomCharValue(bytes);
    if (named == "UTF-8")
        return {ByContent(bytes), 0};
    if (named == "ASCII")
        return {HasHighBytes(bytes) ? ByContent(bytes) : GedcomCharset::utf8, 0};
    if (named == "ANSEL")
        return {EightBit(bytes, GedcomCharset::ansel), 0};
    if (named == "ANSI" || named == "IBM WINDOWS")
        return {EightBit(bytes, GedcomCharset::windows1252), 0};
    if (named == "IBMPC")
        return {EightBit(bytes, GedcomCharset::cp437), 0};
    if (named == "MACINTOSH")
        return {EightBit(bytes, GedcomCharset::macRoman), 0};
    // Nothing named, a set not known here, or UNICODE in a file without the zero bytes of UTF-16.
    return {ByContent(bytes), 0};
}

std::string DecodeGedcomText(std::span<const uint8_t> bytes, GedcomEncoding encoding) {
    const std::span<const uint8_t> body = bytes.subspan(std::min(encoding.bomLength, bytes.size()));
    std::string out;
    switch (encoding.charset) {
    case GedcomCharset::utf8:
        out.reserve(body.size());
        AppendRepairedUtf8(out, body);
        break;
    case GedcomCharset::utf16le:
    case GedcomCharset::utf16be:
        out.reserve(body.size());
        AppendUtf16(out, body, encoding.charset == GedcomCharset::utf16be);
        break;
    case GedcomCharset::ansel:
        return DecodeAnsel(body);
    case GedcomCharset::windows1252:
        return text::Win1252ToUtf8(AsText(body));
    case GedcomCharset::cp437:
        out.reserve(body.size() + body.size() / 8);
        AppendTable(out, body, charset_tables::kCp437High);
        break;
    case GedcomCharset::macRoman:
        out.reserve(body.size() + body.size() / 8);
        AppendTable(out, body, charset_tables::kMacRomanHigh);
        break;
    }
    return out;
}

std::string_view GedcomCharsetName(GedcomCharset charset) {
    switch (charset) {
    case GedcomCharset::utf8:
        return "UTF-8";
    case GedcomCharset::utf16le:
        return "UTF-16LE";
    case GedcomCharset::utf16be:
        return "UTF-16BE";
    case GedcomCharset::ansel:
        return "ANSEL";
    case GedcomCharset::windows1252:
        return "Windows-1252";
    case GedcomCharset::cp437:
        return "IBMPC";
    case GedcomCharset::macRoman:
        return "MACINTOSH";
    }
    return "";
}
