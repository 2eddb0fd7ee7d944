#include "gedcom/GedcomLineReader.h"

#include "platform/Text.h"
#include "platform/TextLineReader.h"

#include <climits>
#include <string_view>

namespace {

bool IsDelimiter(char c) {
    return c == ' ' || c == '\t';
}

// The word that starts after any delimiters at pos; pos is left on the delimiter (or the end)
// that ends it.
std::string_view NextWord(std::string_view s, size_t& pos) {
    while (pos < s.size() && IsDelimiter(s[pos]))
        ++pos;
    const size_t start = pos;
    while (pos < s.size() && !IsDelimiter(s[pos]))
        ++pos;
    return s.substr(start, pos - start);
}

// Everything after the single delimiter at pos.
std::string_view RestAfter(std::string_view s, size_t pos) {
    return pos < s.size() ? s.substr(pos + 1) : std::string_view{};
}

bool HasDigit(std::string_view word) {
    for (char c : word)
        if (c >= '0' && c <= '9')
            return true;
    return false;
}

// The decimal number the word starts with; 0 without a leading digit. A hostile "99999999999"
// must not overflow, so the value stops growing at INT_MAX.
int LeadingNumber(std::string_view word) {
    int n = 0;
    for (char c : word) {
        if (c < '0' || c > '9')
            break;
        const int digit = c - '0';
        if (n > (INT_MAX - digit) / 10)
            return INT_MAX;
        n = n * 10 + digit;
    }
    return n;
}

// Tags are ASCII but for damaged files; those are upper-cased in place, the rest as any text.
void UpperCaseTag(std::string& tag) {
    for (char c : tag)
        if (static_cast<unsigned char>(c) >= 0x80) {
            tag = text::ToUpper(tag);
            return;
        }
    for (char& c : tag)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
}

// Appends a blank unless the text is still empty.
void Separate(std::string& text) {
    if (!text.empty())
        text.push_back(' ');
}

} // namespace

bool ReadGedcomLine(ByteReader& in, int& level, std::string& xref, std::string& tag,
                    std::string& value) {
    level = 0;
    xref.clear();
    tag.clear();
    value.clear();

    // One buffer per thread keeps a file of a million lines from allocating a million times.
    thread_local std::string line;
    const bool result = ReadTextLine(in, line);

    const std::string_view s(line);
    size_t pos = 0;
    const std::string_view first = NextWord(s, pos);
    const std::string_view second = NextWord(s, pos);
    const std::string_view rest = RestAfter(s, pos);
    if (!HasDigit(first) || second.empty())
        return result;

    level = LeadingNumber(first);
    if (second.front() == '@') {
        // A record line: "0 @I12@ INDI".
        const std::string_view inside = second.substr(1);
        xref.assign(inside.substr(0, inside.find('@')));
        size_t tagEnd = 0;
        tag.assign(NextWord(rest, tagEnd));
        value.assign(RestAfter(rest, tagEnd));
    } else {
        tag.assign(second);
        if (!rest.empty() && rest.front() == '@') {
            // A pointer: "1 FAMC @F3@".
            const std::string_view inside = rest.substr(1);
            const size_t close = inside.find('@');
            if (close == std::string_view::npos) {
                xref.assign(inside);
            } else {
                xref.assign(inside.substr(0, close));
                value.assign(inside.substr(close + 1));
            }
        } else {
            value.assign(rest);
        }
    }
    UpperCaseTag(tag);
    return result;
}

namespace {

// Folds the lines below the structure whose line the out-parameters hold; with ownValueOnly
// only its CONT and CONC lines count and everything else below it is stepped over. A non-null
// date receives the event's date text.
bool Fold(ByteReader& in, std::string& text, int& level, std::string& xref, std::string& tag,
          std::string& value, bool ownValueOnly, std::string* date = nullptr,
          bool* wholeBiography = nullptr) {
    const int baseLevel = level;
    bool dateSeen = false;
    if (date)
        date->assign(value);
    // A biography note as this program writes it, read by its own rules alongside the folding;
    // any other line below the note makes it someone else's.
    std::string whole;
    bool marked = false;
    bool ownForm = wholeBiography != nullptr && xref.empty();
    if (ownForm)
        whole = value;
    text.clear();
    if (!xref.empty())
        text.append("@").append(xref).append("@");
    if (!value.empty()) {
        Separate(text);
        text.append(value);
    }

    bool result;
    do {
        result = ReadGedcomLine(in, level, xref, tag, value);
        if (level <= baseLevel)
            break; // that line belongs to the caller
        const bool continuation = tag == "CONT" || tag == "CONC";
        if (wholeBiography && level == baseLevel + 1 && tag == kBiographyTag) {
            marked = true; // the program's own mark, never part of the text
            continue;
        }
        if (ownForm) {
            if (level != baseLevel + 1 || !xref.empty() || !continuation)
                ownForm = false;
            else if (tag == "CONT")
                whole.append("\r\n").append(value);
            else
                whole.append(value);
        }
        if (date && !dateSeen && level == baseLevel + 1 && tag == "DATE") {
            date->assign(value);
            dateSeen = true;
        }
        if (ownValueOnly) {
            if (level != baseLevel + 1 || !continuation)
                continue;
        } else {
            if (!continuation) {
                if (!text.empty())
                    text.append(". ");
                text.append(tag).append(":");
            }
            if (!xref.empty()) {
                Separate(text);
                text.append("@").append(xref).append("@");
            }
        }
        if (!value.empty()) {
            Separate(text);
            text.append(value);
        }
    } while (result);
    if (wholeBiography) {
        *wholeBiography = ownForm && marked;
        if (*wholeBiography)
            text = std::move(whole);
    }
    return result;
}

} // namespace

bool CollectGedcomText(ByteReader& in, std::string& text, int& level, std::string& xref,
                       std::string& tag, std::string& value) {
    return Fold(in, text, level, xref, tag, value, false);
}

bool CollectGedcomEvent(ByteReader& in, std::string& text, std::string& date, int& level,
                        std::string& xref, std::string& tag, std::string& value) {
    return Fold(in, text, level, xref, tag, value, false, &date);
}

bool CollectGedcomNote(ByteReader& in, std::string& text, bool& wholeBiography, int& level,
                       std::string& xref, std::string& tag, std::string& value) {
    return Fold(in, text, level, xref, tag, value, false, nullptr, &wholeBiography);
}

bool CollectGedcomValue(ByteReader& in, std::string& text, int& level, std::string& xref,
                        std::string& tag, std::string& value) {
    return Fold(in, text, level, xref, tag, value, true);
}
