#pragma once
// What the CLI tests read back from a written PDF, through poppler's tools (installed with the
// build's packages); empty when they cannot be run.

#include <cstdio>
#include <string>

inline std::string RunPdfTool(const std::string& command, const std::string& pdf,
                              const std::string& after = "") {
    std::string quoted = "'";
    for (char c : pdf)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    quoted += "'";
    std::string text;
    if (FILE* pipe = popen((command + " " + quoted + after + " 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, n);
        pclose(pipe);
    }
    return text;
}

// The text a PDF reader finds on the pages, laid out as on the page.
inline std::string PdfText(const std::string& pdf) {
    return RunPdfTool("pdftotext -layout", pdf, " -");
}

// The fonts the PDF embeds, one line each, as pdffonts lists them.
inline std::string PdfFonts(const std::string& pdf) {
    return RunPdfTool("pdffonts", pdf);
}

inline size_t Count(const std::string& hay, const std::string& needle) {
    size_t n = 0;
    for (size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1))
        ++n;
    return n;
}
