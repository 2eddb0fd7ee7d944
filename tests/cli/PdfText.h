#pragma once
// What the CLI tests read back from a written PDF.

#include <cstdio>
#include <string>

// The text a PDF reader finds on the pages, through poppler's pdftotext (installed with the
// build's packages); empty when it cannot be run.
inline std::string PdfText(const std::string& pdf) {
    std::string quoted = "'";
    for (char c : pdf)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    quoted += "'";
    std::string text;
    if (FILE* pipe = popen(("pdftotext -layout " + quoted + " - 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, n);
        pclose(pipe);
    }
    return text;
}

inline size_t Count(const std::string& hay, const std::string& needle) {
    size_t n = 0;
    for (size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1))
        ++n;
    return n;
}
