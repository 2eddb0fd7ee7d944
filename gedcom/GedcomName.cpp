#include "gedcom/GedcomName.h"

#include "platform/Text.h"
#include "records/CNameParts.h"

#include <vector>

namespace {

std::vector<std::string_view> SplitAtBlanksAndSlashes(std::string_view s) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '/'))
            ++i;
        const size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '/')
            ++i;
        if (i > start)
            words.push_back(s.substr(start, i - start));
    }
    return words;
}

// Length in bytes of the UTF-8 character that starts at i (1 for a stray byte).
size_t CharLength(std::string_view s, size_t i) {
    return text::PrefixBytes(s.substr(i), 1);
}

} // namespace

std::string RebuildGedcomName(std::string_view nameText, std::string_view titleText) {
    std::string source(nameText);
    if (source.find("//") != std::string::npos)
        source.append(" ?");
    if (!titleText.empty())
        source.append(", ").append(titleText);

    std::string name;
    bool afterComma = false;
    for (std::string_view original : SplitAtBlanksAndSlashes(source)) {
        const bool noLowerCase = !text::HasLowerCaseLetter(original);
        std::string word = noLowerCase ? text::ToLower(original) : std::string(original);
        if (!name.empty() && word.front() != ',')
            name.push_back(' ');
        word = text::UpperFirstLetter(word);
        for (size_t i = 0; i < word.size();) {
            const size_t len = CharLength(word, i);
            const std::string_view ch(word.data() + i, len);
            if (ch == ",")
                afterComma = true;
            if (afterComma && noLowerCase)
                name.append(text::ToUpper(ch));
            else
                name.append(ch);
            i += len;
        }
    }
    if (name.empty())
        name = "No Name";
    std::string canonical = CNameParts(name).FormatFirstMiddleLast();
    // A name of nothing but commas has no canonical form; a person without a name could never
    // be made current, so it is unnamed instead.
    return canonical.empty() ? std::string("No Name") : canonical;
}
