#pragma once
// The floor of a GEDCOM import: what a program must do at the least to see every line of the
// file. The bytes are split in place into level, cross-reference, tag and value, each a view
// into the file; nothing is copied, decoded or kept. The import is measured against this.

#include <cstddef>
#include <cstring>
#include <string_view>

struct GedcomFloorCount {
    size_t lines = 0;
    size_t fieldBytes = 0; // the four fields' lengths added up, so that no split is skipped
};

inline GedcomFloorCount SplitGedcomLines(std::string_view text) {
    GedcomFloorCount count;
    const char* p = text.data();
    const char* const end = p + text.size();
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (p < end) {
        const char* eol = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        if (!eol)
            eol = end;
        const char* lineEnd = eol;
        while (lineEnd > p && lineEnd[-1] == '\r')
            --lineEnd;
        const char* q = p;
        while (q < lineEnd && blank(*q))
            ++q;
        auto word = [&]() {
            const char* start = q;
            while (q < lineEnd && !blank(*q))
                ++q;
            std::string_view w(start, size_t(q - start));
            while (q < lineEnd && blank(*q))
                ++q;
            return w;
        };
        const std::string_view level = word();
        std::string_view xref;
        if (q < lineEnd && *q == '@')
            xref = word();
        const std::string_view tag = word();
        const std::string_view value(q, size_t(lineEnd - q));
        if (!level.empty() || !tag.empty())
            ++count.lines;
        count.fieldBytes += level.size() + xref.size() + tag.size() + value.size();
        p = eol + 1;
    }
    return count;
}
