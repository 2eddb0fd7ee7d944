#include "gedcom/GedcomName.h"

#include "platform/Text.h"
#include "records/CNameParts.h"

namespace {

bool IsNameDelimiter(char c) {
    return c == ' ' || c == '/';
}

// The next word at or after pos (delimiters "/" and blank); empty at the end.
std::string_view NextWord(std::string_view s, size_t& pos) {
    while (pos < s.size() && IsNameDelimiter(s[pos]))
        ++pos;
    const size_t start = pos;
    while (pos < s.size() && !IsNameDelimiter(s[pos]))
        ++pos;
    return s.substr(start, pos - start);
}

// Most names are plain ASCII, where a lower-case letter is a-z.
bool HasLowerCase(std::string_view word) {
    bool ascii = true;
    for (char c : word) {
        if (c >= 'a' && c <= 'z')
            return true;
        if (static_cast<unsigned char>(c) >= 0x80)
            ascii = false;
    }
    return !ascii && text::HasLowerCaseLetter(word);
}

bool IsAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The rules below for a word of plain ASCII, without building the word first: most words of
// most names are such.
void AppendAsciiWord(std::string& name, std::string_view word, bool& afterComma) {
    bool noLowerCase = true;
    for (char c : word)
        if (c >= 'a' && c <= 'z')
            noLowerCase = false;
    if (!name.empty() && word.front() != ',')
        name.push_back(' ');
    for (size_t i = 0; i < word.size(); ++i) {
        char c = noLowerCase ? Lower(word[i]) : word[i];
        if (i == 0)
            c = Upper(c);
        if (c == ',')
            afterComma = true;
        if (afterComma && noLowerCase)
            c = Upper(c);
        name.push_back(c);
    }
}

// Length in bytes of the UTF-8 character that starts at i (1 for a stray byte).
size_t CharLength(std::string_view s, size_t i) {
    return text::PrefixBytes(s.substr(i), 1);
}

} // namespace

std::string RebuildGedcomName(std::string_view nameText, std::string_view titleText) {
    // Every record's name is built here, on the threads that read a large file side by side:
    // the working copies are each thread's own, kept from one name to the next.
    thread_local std::string source, name;
    source.assign(nameText);
    if (source.find("//") != std::string::npos)
        source.append(" ?");
    if (!titleText.empty())
        source.append(", ").append(titleText);

    name.clear();
    bool afterComma = false;
    size_t pos = 0;
    for (std::string_view original = NextWord(source, pos); !original.empty();
         original = NextWord(source, pos)) {
        if (IsAscii(original)) {
            AppendAsciiWord(name, original, afterComma);
            continue;
        }
        const bool noLowerCase = !HasLowerCase(original);
        std::string word = noLowerCase ? text::ToLower(original) : std::string(original);
        if (!name.empty() && word.front() != ',')
            name.push_back(' ');
        word = text::UpperFirstLetter(word);
        if (!noLowerCase || (!afterComma && word.find(',') == std::string::npos)) {
            // Nothing in this word is upper-cased again: it goes in as it is.
            if (word.find(',') != std::string::npos)
                afterComma = true;
            name.append(word);
            continue;
        }
        for (size_t i = 0; i < word.size();) {
            const size_t len = CharLength(word, i);
            const std::string_view ch(word.data() + i, len);
            if (ch == ",")
                afterComma = true;
            if (afterComma)
                name.append(text::ToUpper(ch));
            else
                name.append(ch);
            i += len;
        }
    }
    if (name.empty())
        name.assign("No Name");
    std::string canonical = CNameParts::Canonical(name);
    // A name of nothing but commas has no canonical form; a person without a name could never
    // be made current, so it is unnamed instead.
    return canonical.empty() ? std::string("No Name") : canonical;
}
