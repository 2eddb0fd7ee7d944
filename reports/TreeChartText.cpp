/*
 * Turns a person's record into the short strings of a chart block; the functions keep no state and
 * do not depend on each other.
 */
#include "reports/TreeChartText.h"

#include "platform/Text.h"
#include "records/CNameParts.h"
#include "records/CPerson.h"

namespace tree_chart {

namespace {

constexpr size_t kLineChars = 25;
constexpr int kLines = 3;

} // namespace

std::string FormatName(std::string_view name, int16_t format) {
    const CNameParts parts(name);
    switch (format) {
    case 0:
        return parts.FormatInitials(false);
    case 2:
        return parts.FormatFirstInitialLast();
    case 3:
        return parts.FormatFirstMiddleLast();
    case 4:
        return parts.FormatLastFirstMiddle();
    default:
        return parts.FormatInitialsLast();
    }
}

std::string YearsText(const CPerson& person) {
    return "( " + person.m_born.FormatYear() + " - " + person.m_died.FormatYear() + " )";
}

std::vector<std::string> BiographyLines(std::string_view biography) {
    std::vector<std::string> lines;
    std::string_view rest = biography;
    for (int line = 1; line <= kLines && !rest.empty(); ++line) {
        // The limit counts characters while the cuts are in bytes, so the prefix is converted
        // first.
        const size_t first = text::PrefixBytes(rest, kLineChars);
        if (first == rest.size()) {
            lines.emplace_back(rest);
            break;
        }
        const size_t blank = rest.substr(0, first).rfind(' ');
        // With the last blank at byte 20 the line takes 21 bytes and the next starts with a whole
        // word; without a blank the word itself is split.
        const size_t cut = blank == std::string_view::npos ? first : blank + 1;
        std::string text(rest.substr(0, cut));
        // Reached only when text remains, since a fitting rest has left the loop; the dots come on
        // top of the 25 characters.
        if (line == kLines)
            text += "...";
        lines.push_back(std::move(text));
        rest.remove_prefix(cut);
    }
    return lines;
}

} // namespace tree_chart
