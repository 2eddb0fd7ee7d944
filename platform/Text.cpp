#include "platform/Text.h"

#include <unicode/coll.h>
#include <unicode/stringoptions.h>
#include <unicode/tblcoll.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <bit>
#include <cstring>
#include <memory>
#include <mutex>

namespace text {
namespace {

// One collator for the process; ICU's root collation orders plain ASCII names as a word sort
// would, with lower case before upper case at the tertiary level. A word sort also passes over
// hyphens and apostrophes at the first level, so that 'O'Brien' stands between 'Obama' and
// 'Obrist' and 'Smith-Jones' after 'Smithers'; the typographic apostrophe and hyphen go with
// them. Blanks and commas still count, or 'Smith, John' would follow 'Smithers'. Null when ICU
// has no collation data: the bytes alone decide then.
const icu::Collator* Collator() {
    static std::unique_ptr<icu::Collator> coll = []() -> std::unique_ptr<icu::Collator> {
        UErrorCode status = U_ZERO_ERROR;
        const icu::UnicodeString rules(
            // '' is the apostrophe in the rule syntax.
            u"&[last primary ignorable] << '' << \u2019 << '-' << \u2010");
        auto tailored = std::make_unique<icu::RuleBasedCollator>(rules, icu::Collator::TERTIARY,
                                                                 UCOL_DEFAULT, status);
        if (U_SUCCESS(status))
            return tailored;
        status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> c(
            icu::Collator::createInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status) || !c)
            return nullptr;
        c->setStrength(icu::Collator::TERTIARY);
        return c;
    }();
    return coll.get();
}

int ByteCompare(std::string_view a, std::string_view b) {
    int r = a.compare(b);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// Windows-1252 bytes 0x80..0x9F; 0 marks the five undefined bytes (mapped to C1 controls).
const char16_t kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                  0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

int Compare(std::string_view a, std::string_view b) {
    if (a == b)
        return 0;
    const icu::Collator* c = Collator();
    if (!c)
        return ByteCompare(a, b);
    UErrorCode status = U_ZERO_ERROR;
    UCollationResult r =
        c->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                       icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    if (U_FAILURE(status) || r == UCOL_EQUAL)
        return ByteCompare(a, b);
    return r == UCOL_LESS ? -1 : 1;
}

std::string CollationKey(std::string_view s) {
    icu::UnicodeString u =
        icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
    const icu::Collator* c = Collator();
    if (!c)
        return std::string();
    std::string key(static_cast<size_t>(u.length()) * 4 + 16, '\0');
    for (;;) {
        int32_t n = c->getSortKey(u, reinterpret_cast<uint8_t*>(key.data()),
                                  static_cast<int32_t>(key.size()));
        if (n <= 0)
            return std::string(); // no key could be made: the bytes alone decide
        if (static_cast<size_t>(n) <= key.size()) {
            key.resize(static_cast<size_t>(n)); // includes the terminating zero, harmless
            return key;
        }
        key.resize(static_cast<size_t>(n));
    }
}

int CompareKeyed(std::string_view keyA, std::string_view a, std::string_view keyB,
                 std::string_view b) {
    if (a == b)
        return 0;
    const int r = ByteCompare(keyA, keyB);
    return r != 0 ? r : ByteCompare(a, b);
}

std::string ToUpper(std::string_view s) {
    bool ascii = true;
    for (unsigned char ch : s)
        if (ch >= 0x80) {
            ascii = false;
            break;
        }
    std::string out;
    if (ascii) {
        out.assign(s);
        for (char& ch : out)
            if (ch >= 'a' && ch <= 'z')
                ch = static_cast<char>(ch - 'a' + 'A');
        return out;
    }
    icu::UnicodeString u =
        icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
    u.toUpper(icu::Locale::getRoot());
    u.toUTF8String(out);
    return out;
}

std::string ToLower(std::string_view s) {
    bool ascii = true;
    for (unsigned char ch : s)
        if (ch >= 0x80) {
            ascii = false;
            break;
        }
    std::string out;
    if (ascii) {
        out.assign(s);
        for (char& ch : out)
            if (ch >= 'A' && ch <= 'Z')
                ch = static_cast<char>(ch - 'A' + 'a');
        return out;
    }
    icu::UnicodeString u =
        icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
    u.toLower(icu::Locale::getRoot());
    u.toUTF8String(out);
    return out;
}

std::string UpperFirstLetter(std::string_view word) {
    if (word.empty())
        return std::string();
    unsigned char first = static_cast<unsigned char>(word[0]);
    if (first < 0x80) {
        std::string out(word);
        if (first >= 'a' && first <= 'z')
            out[0] = static_cast<char>(first - 'a' + 'A');
        return out;
    }
    int32_t i = 0;
    UChar32 cp;
    U8_NEXT(reinterpret_cast<const uint8_t*>(word.data()), i, static_cast<int32_t>(word.size()),
            cp);
    if (cp < 0 || !u_islower(cp))
        return std::string(word);
    // The full title-case mapping of the one character: a capital at the start of a word, so
    // 'ß' becomes "Ss" (not "SS"), the ligature 'ﬁ' becomes "Fi" and 'ǆ' becomes 'ǅ'.
    icu::UnicodeString title(cp);
    title.toTitle(nullptr, icu::Locale::getRoot(),
                  U_TITLECASE_NO_LOWERCASE | U_TITLECASE_NO_BREAK_ADJUSTMENT);
    std::string out;
    title.toUTF8String(out);
    out.append(word.substr(static_cast<size_t>(i)));
    return out;
}

bool HasLowerCaseLetter(std::string_view s) {
    int32_t i = 0;
    const int32_t n = static_cast<int32_t>(s.size());
    const auto* p = reinterpret_cast<const uint8_t*>(s.data());
    while (i < n) {
        UChar32 cp;
        U8_NEXT(p, i, n, cp);
        if (cp >= 0 && u_islower(cp))
            return true;
    }
    return false;
}

// Whole files pass through here before they are read, and they are mostly ASCII: plain bytes
// are passed over whole words at a time, and only the sequences are looked at one by one.
bool IsValidUtf8(std::string_view s) {
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    const auto* p = reinterpret_cast<const uint8_t*>(s.data());
    const size_t n = s.size();
    auto word = [p](size_t at) {
        uint64_t w;
        std::memcpy(&w, p + at, sizeof w);
        return w;
    };
    auto continues = [p](size_t at) { return (p[at] & 0xC0) == 0x80; };
    size_t i = 0;
    while (i < n) {
        while (n - i >= 32 && ((word(i) | word(i + 8) | word(i + 16) | word(i + 24)) & kHigh) == 0)
            i += 32;
        if (i == n)
            break;
        if (n - i >= 8) {
            const uint64_t high = word(i) & kHigh;
            if (high == 0) {
                i += 8;
                continue;
            }
            if constexpr (std::endian::native == std::endian::little)
                i += static_cast<size_t>(std::countr_zero(high)) / 8;
        }
        const uint8_t c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The well-formed sequences: no overlong forms, no surrogates, nothing past U+10FFFF.
        if (c < 0xC2 || c > 0xF4)
            return false;
        const size_t length = c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        if (n - i < length)
            return false;
        const uint8_t second = p[i + 1];
        const uint8_t low = c == 0xE0 ? 0xA0 : c == 0xF0 ? 0x90 : 0x80;
        const uint8_t high = c == 0xED ? 0x9F : c == 0xF4 ? 0x8F : 0xBF;
        if (second < low || second > high)
            return false;
        for (size_t k = 2; k < length; ++k)
            if (!continues(i + k))
                return false;
        i += length;
    }
    return true;
}

size_t PrefixBytes(std::string_view s, size_t maxChars) {
    // Every character takes at least one byte: a text no longer than the count is all taken.
    if (s.size() <= maxChars)
        return s.size();
    size_t i = 0;
    size_t chars = 0;
    while (i < s.size() && chars < maxChars) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = 1;
        if (c >= 0xF0)
            len = 4;
        else if (c >= 0xE0)
            len = 3;
        else if (c >= 0xC0)
            len = 2;
        // A malformed sequence counts as single bytes.
        size_t j = 1;
        while (j < len && i + j < s.size() && (static_cast<unsigned char>(s[i + j]) & 0xC0) == 0x80)
            ++j;
        if (j < len)
            len = 1;
        i += len;
        ++chars;
    }
    return i;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Win1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char c : bytes) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0xA0) {
            char16_t u = kCp1252High[c - 0x80];
            AppendUtf8(out, u ? u : c);
        } else {
            AppendUtf8(out, c);
        }
    }
    return out;
}

bool Utf8ToWin1252(std::string_view utf8, std::string& out) {
    out.clear();
    out.reserve(utf8.size());
    int32_t i = 0;
    const int32_t n = static_cast<int32_t>(utf8.size());
    const auto* p = reinterpret_cast<const uint8_t*>(utf8.data());
    while (i < n) {
        if (p[i] < 0x80) {
            out.push_back(static_cast<char>(p[i++]));
            continue;
        }
        UChar32 cp;
        U8_NEXT(p, i, n, cp);
        if (cp < 0)
            return false;
        if (cp >= 0xA0 && cp <= 0xFF) {
            out.push_back(static_cast<char>(cp));
            continue;
        }
        bool found = false;
        for (int k = 0; k < 32; ++k) {
            char16_t m = kCp1252High[k];
            if ((m && m == cp) || (!m && cp == 0x80 + k)) {
                out.push_back(static_cast<char>(0x80 + k));
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

} // namespace text
