#pragma once
// The fields of the About box: the program's name and version and four counts of the open
// database.

#include <cstdint>

class CAboutDlg {
public:
    static constexpr const char* kCaption = "About Kinfolio";
    static constexpr const char* kProgramName = "Kinfolio";
    static constexpr const char* kVersion = "Version 1.08";

    // The counts are shown as they are, also beyond 32000: the fields are read-only, and the
    // old 16-bit fields with their 0..32000 check would have shown a large database's counts
    // wrapped and refused to close on OK.
    int32_t m_nPictures = 0;     // control 111
    int32_t m_nAncestors = 0;    // control 112: ancestor links
    int32_t m_nPartnerships = 0; // control 113
    int32_t m_nPersons = 0;      // control 114
};
