#pragma once
// The selection criteria of the reports and their sort key, as the People Selection & Ordering
// dialog shows and edits them. They last for the program run, never stored.

#include <cstdint>
#include <string>

class CPeopleSelectDlg {
public:
    static constexpr const char* kCaption = "People Selection & Ordering Dialog";
    // The generation limits' range.
    static constexpr int kMaxGenerations = 9999;

    // "Include &All", once the controls have been read back: every criterion off, both limits
    // 3; the sort key stays.
    void IncludeAll();
    // After OK has read the controls back: the chosen key orders the persons from now on.
    void OnOK();

    bool m_bGeneticOnly = false; // only relatives of the current person within the limits
    std::string m_strBioContains;
    std::string m_strBornFrom;
    std::string m_strNameContains;
    std::string m_strDiedTo;
    int16_t m_nAncestorLimit = 3;   // 0 to 9999
    int16_t m_nDescendantLimit = 3; // 0 to 9999
    bool m_bOnlyAlive = false;
    std::string m_strBornTo;
    std::string m_strDiedFrom;
    int16_t m_nSortOrder = -1; // -1: no sort button checked
};
