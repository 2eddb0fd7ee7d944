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

// Tags are ASCII but for damaged files; those are upper-cased as any text. A tag that is
// upper-case already, as nearly all are, stays where it lies.
std::string_view UpperCaseTag(std::string_view tag, std::string& buffer) {
    bool lower = false;
    for (char c : tag) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            buffer = text::ToUpper(tag);
            return buffer;
        }
        lower = lower || (c >= 'a' && c <= 'z');
    }
    if (!lower)
        return tag;
    buffer.assign(tag);
    for (char& c : buffer)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return buffer;
}

// Appends a blank unless the text is still empty.
void Separate(std::string& text) {
    if (!text.empty())
        text.push_back(' ');
}

} // namespace

bool ReadGedcomLine(ByteReader& in, GedcomLine& line) {
    line.level = 0;
    line.xref = line.tag = line.value = {};

    std::string_view s;
    const bool result = ReadTextLine(in, line.lineBuffer, s);

    size_t pos = 0;
    const std::string_view first = NextWord(s, pos);
    const std::string_view second = NextWord(s, pos);
    const std::string_view rest = RestAfter(s, pos);
    if (!HasDigit(first) || second.empty())
        return result;

    line.level = LeadingNumber(first);
    std::string_view tag;
    if (second.front() == '@') {
        // A record line: "0 @I12@ INDI".
        const std::string_view inside = second.substr(1);
        line.xref = inside.substr(0, inside.find('@'));
        size_t tagEnd = 0;
        tag = NextWord(rest, tagEnd);
        line.value = RestAfter(rest, tagEnd);
    } else {
        tag = second;
        if (!rest.empty() && rest.front() == '@') {
            // A pointer: "1 FAMC @F3@".
            const std::string_view inside = rest.substr(1);
            const size_t close = inside.find('@');
            if (close == std::string_view::npos) {
                line.xref = inside;
            } else {
                line.xref = inside.substr(0, close);
                line.value = inside.substr(close + 1);
            }
        } else {
            line.value = rest;
        }
    }
    line.tag = UpperCaseTag(tag, line.tagBuffer);
    return result;
}

bool ReadGedcomLine(ByteReader& in, int& level, std::string& xref, std::string& tag,
                    std::string& value) {
    // One line per thread keeps a file of a million lines from allocating a million times.
    thread_local GedcomLine line;
    const bool result = ReadGedcomLine(in, line);
    level = line.level;
    xref.assign(line.xref);
    tag.assign(line.tag);
    value.assign(line.value);
    return result;
}

namespace {

// Folds the lines below the structure whose line the out-parameters hold; with ownValueOnly
// only its CONT and CONC lines count and everything else below it is stepped over. A non-null
// date receives the event's date text.
bool Fold(ByteReader& in, std::string& text, GedcomLine& line, bool ownValueOnly,
          std::string* date = nullptr, bool* wholeBiography = nullptr) {
    const int baseLevel = line.level;
    bool dateSeen = false;
    if (date)
        date->assign(line.value);
    // A biography note as this program writes it, read by its own rules alongside the folding;
    // any other line below the note makes it someone else's.
    std::string whole;
    bool marked = false;
    bool ownForm = wholeBiography != nullptr && line.xref.empty();
    if (ownForm)
        whole = line.value;
    text.clear();
    if (!line.xref.empty())
        text.append("@").append(line.xref).append("@");
    if (!line.value.empty()) {
        Separate(text);
        text.append(line.value);
    }

    bool result;
    do {
        result = ReadGedcomLine(in, line);
        const int level = line.level;
        const std::string_view tag = line.tag;
        if (level <= baseLevel)
            break; // that line belongs to the caller
        const bool continuation = tag == "CONT" || tag == "CONC";
        if (wholeBiography && level == baseLevel + 1 && tag == kBiographyTag) {
            marked = true; // the program's own mark, never part of the text
            continue;
        }
        if (ownForm) {
            if (level != baseLevel + 1 || !line.xref.empty() || !continuation)
                ownForm = false;
            else if (tag == "CONT")
                whole.append("\r\n").append(line.value);
            else
                whole.append(line.value);
        }
        if (date && !dateSeen && level == baseLevel + 1 && tag == "DATE") {
            date->assign(line.value);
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
            if (!line.xref.empty()) {
                Separate(text);
                text.append("@").append(line.xref).append("@");
            }
        }
        if (!line.value.empty()) {
            Separate(text);
            text.append(line.value);
        }
    } while (result);
    if (wholeBiography) {
        *wholeBiography = ownForm && marked;
        if (*wholeBiography)
            text = std::move(whole);
    }
    return result;
}

// The strings' line as a line of views, for the collectors that take strings: the views are
// read before the first line below the structure is, and the strings receive the line after it.
template <typename Collect>
bool WithStrings(int& level, std::string& xref, std::string& tag, std::string& value,
                 Collect collect) {
    GedcomLine line;
    line.level = level;
    line.xref = xref;
    line.tag = tag;
    line.value = value;
    const bool result = collect(line);
    level = line.level;
    xref.assign(line.xref);
    tag.assign(line.tag);
    value.assign(line.value);
    return result;
}

} // namespace

bool CollectGedcomText(ByteReader& in, std::string& text, GedcomLine& line) {
    return Fold(in, text, line, false);
}

bool CollectGedcomEvent(ByteReader& in, std::string& text, std::string& date, GedcomLine& line) {
    return Fold(in, text, line, false, &date);
}

bool CollectGedcomNote(ByteReader& in, std::string& text, bool& wholeBiography, GedcomLine& line) {
    return Fold(in, text, line, false, nullptr, &wholeBiography);
}

bool CollectGedcomValue(ByteReader& in, std::string& text, GedcomLine& line) {
    return Fold(in, text, line, true);
}

bool CollectGedcomText(ByteReader& in, std::string& text, int& level, std::string& xref,
                       std::string& tag, std::string& value) {
    return WithStrings(level, xref, tag, value,
                       [&](GedcomLine& line) { return CollectGedcomText(in, text, line); });
}

bool CollectGedcomEvent(ByteReader& in, std::string& text, std::string& date, int& level,
                        std::string& xref, std::string& tag, std::string& value) {
    return WithStrings(level, xref, tag, value,
                       [&](GedcomLine& line) { return CollectGedcomEvent(in, text, date, line); });
}

bool CollectGedcomNote(ByteReader& in, std::string& text, bool& wholeBiography, int& level,
                       std::string& xref, std::string& tag, std::string& value) {
    return WithStrings(level, xref, tag, value, [&](GedcomLine& line) {
        return CollectGedcomNote(in, text, wholeBiography, line);
    });
}

bool CollectGedcomValue(ByteReader& in, std::string& text, int& level, std::string& xref,
                        std::string& tag, std::string& value) {
    return WithStrings(level, xref, tag, value,
                       [&](GedcomLine& line) { return CollectGedcomValue(in, text, line); });
}
