#pragma once
// The fields of the Edit Partnership dialog: the two partners (shown, not editable) and the
// texts of the dates the partnership began and ended. The caller fills the date fields with the
// partnership's own dates and parses what comes back.

#include <string>

class CEditPartnerDlg {
public:
    static constexpr const char* kCaption = "Edit Partnership";

    std::string m_strBegan;
    std::string m_strEnded;
    std::string m_strPartner1; // the current person
    std::string m_strPartner2; // the other partner
};
