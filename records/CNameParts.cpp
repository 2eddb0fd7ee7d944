#include "records/CNameParts.h"

#include "platform/Text.h"

#include <algorithm>

namespace {

// An initial is a whole character, never the first byte of one.
std::string_view Initial(std::string_view s) {
    return s.substr(0, text::PrefixBytes(s, 1));
}

// The name and its suffix, as every form reads them: the name proper is the first run without
// a comma (leading commas skipped), and what follows its comma is the suffix.
struct NameAndSuffix {
    std::string_view name;
    std::string_view suffix;
    bool hasSuffix = false;
};

NameAndSuffix SplitSuffix(std::string_view text) {
    NameAndSuffix out;
    std::string_view name = text.substr(0, text::PrefixBytes(text, CNameParts::kMaxNameChars));
    const size_t start = name.find_first_not_of(',');
    if (start == std::string_view::npos)
        return out;
    name.remove_prefix(start);
    const size_t comma = name.find(',');
    if (comma != std::string_view::npos) {
        out.suffix = name.substr(comma + 1);
        out.hasSuffix = !out.suffix.empty();
        name = name.substr(0, comma);
    }
    out.name = name;
    return out;
}

// The next blank-separated word from pos on; empty at the end.
std::string_view NextBlankWord(std::string_view s, size_t& pos) {
    const size_t start = s.find_first_not_of(' ', pos);
    if (start == std::string_view::npos) {
        pos = s.size();
        return {};
    }
    pos = std::min(s.find(' ', start), s.size());
    return s.substr(start, pos - start);
}

void AppendUpperFirst(std::string& out, std::string_view word) {
    const unsigned char first = static_cast<unsigned char>(word.front());
    if (first >= 0x80) {
        out.append(text::UpperFirstLetter(word));
        return;
    }
    out.push_back(first >= 'a' && first <= 'z' ? static_cast<char>(first - 'a' + 'A')
                                               : static_cast<char>(first));
    out.append(word.substr(1));
}

} // namespace

std::string CNameParts::Canonical(std::string_view text) {
    auto [name, suffix, hasSuffix] = SplitSuffix(text);
    std::string out;
    out.reserve(name.size() + suffix.size() + 2);

    // Three words of which the last begins with "(" are 'John Smith (2)': the number is the
    // suffix. Every other name is its words, each with its first letter upper-cased.
    std::string_view first[3];
    size_t count = 0;
    for (size_t pos = 0; count < 4;) {
        const std::string_view w = NextBlankWord(name, pos);
        if (w.empty())
            break;
        if (count < 3)
            first[count] = w;
        ++count;
    }
    if (count == 3 && first[2].starts_with('(')) {
        AppendUpperFirst(out, first[0]);
        out.push_back(' ');
        AppendUpperFirst(out, first[1]);
        suffix = first[2];
        hasSuffix = true;
    } else {
        size_t pos = 0;
        for (std::string_view w = NextBlankWord(name, pos); !w.empty();
             w = NextBlankWord(name, pos)) {
            if (!out.empty())
                out.push_back(' ');
            AppendUpperFirst(out, w);
        }
    }
    if (hasSuffix) {
        out.append(", ");
        size_t pos = 0;
        for (std::string_view w = NextBlankWord(suffix, pos); !w.empty();
             w = NextBlankWord(suffix, pos))
            out.append(w);
    }
    return out;
}

void CNameParts::Parse(std::string_view text) {
    m_strFirst.clear();
    m_strMiddle.clear();
    m_strLast.clear();
    auto [name, suffix, hasSuffix] = SplitSuffix(text);

    // Only the words that become parts are copied, each with its first letter upper-cased.
    size_t count = 0;
    std::string_view first, second, last;
    for (size_t pos = 0;;) {
        const std::string_view w = NextBlankWord(name, pos);
        if (w.empty())
            break;
        if (count == 0)
            first = w;
        else if (count == 1)
            second = w;
        last = w;
        ++count;
    }

    // 'John Smith (2)': the number tells namesakes apart and is the suffix. (Upper-casing a
    // first letter never makes or unmakes a "(".)
    if (count == 3 && last.starts_with('(')) {
        AppendUpperFirst(m_strFirst, first);
        AppendUpperFirst(m_strLast, second);
        suffix = last;
        hasSuffix = true;
    } else if (count == 1) {
        AppendUpperFirst(m_strLast, first);
    } else if (count >= 2) {
        AppendUpperFirst(m_strFirst, first);
        AppendUpperFirst(m_strLast, last);
        // The middle words are those between the first and the last, single blanks between.
        size_t pos = 0;
        NextBlankWord(name, pos);
        for (size_t i = 1; i + 1 < count; ++i) {
            if (i > 1)
                m_strMiddle.push_back(' ');
            AppendUpperFirst(m_strMiddle, NextBlankWord(name, pos));
        }
    }

    if (hasSuffix) {
        m_strLast += ", ";
        size_t pos = 0;
        for (std::string_view w = NextBlankWord(suffix, pos); !w.empty();
             w = NextBlankWord(suffix, pos))
            m_strLast.append(w);
    }
}

std::string CNameParts::FormatFirstMiddleLast() const {
    std::string out;
    out.reserve(m_strFirst.size() + m_strMiddle.size() + m_strLast.size() + 2);
    if (!m_strFirst.empty())
        out.append(m_strFirst).push_back(' ');
    if (!m_strMiddle.empty())
        out.append(m_strMiddle).push_back(' ');
    out.append(m_strLast);
    return out;
}

std::string CNameParts::FormatLastFirstMiddle() const {
    std::string out = m_strLast;
    if (!m_strFirst.empty() || !m_strMiddle.empty())
        out += ", ";
    // Written as it always was: the blank after the first name stays when no middle name follows.
    if (!m_strFirst.empty())
        out += m_strFirst + " ";
    if (!m_strMiddle.empty())
        out += m_strMiddle;
    return out;
}

std::string CNameParts::FormatFirstInitialLast() const {
    std::string out;
    if (!m_strFirst.empty())
        out += m_strFirst + " ";
    if (!m_strMiddle.empty())
        out += std::string(Initial(m_strMiddle)) + ". ";
    return out + m_strLast;
}

std::string CNameParts::FormatInitialsLast() const {
    std::string out;
    if (!m_strFirst.empty())
        out += std::string(Initial(m_strFirst)) + ". ";
    if (!m_strMiddle.empty())
        out += std::string(Initial(m_strMiddle)) + ". ";
    return out + m_strLast;
}

std::string CNameParts::FormatInitials(bool bDots) const {
    if (m_strFirst.empty() || m_strLast.empty())
        return std::string();
    const std::string_view after = bDots ? ". " : "";
    std::string out;
    out += Initial(m_strFirst);
    out += after;
    if (!m_strMiddle.empty()) {
        out += Initial(m_strMiddle);
        out += after;
    }
    out += Initial(m_strLast);
    if (bDots)
        out += '.';
    return out;
}

std::string CNameParts::FormatGedcom() const {
    std::string out;
    out.reserve(m_strFirst.size() + m_strMiddle.size() + m_strLast.size() + 4);
    if (!m_strFirst.empty())
        out.append(m_strFirst).push_back(' ');
    if (!m_strMiddle.empty())
        out.append(m_strMiddle).push_back(' ');
    out.push_back('/');
    out.append(m_strLast).push_back('/');
    return out;
}
