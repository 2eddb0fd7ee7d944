#pragma once
// The Tree Chart Options dialog's fields: which items the tree chart shows, on which side the
// ancestors stand and how names are written. The dialog opens on the program-wide tree options
// and its OK stores them back at once; Cancel leaves them as they were. The document owns one
// for the program run; the window only shows it.

#include "platform/DialogField.h"

#include <cstdint>
#include <span>
#include <string_view>

class CTreeOptionsDlg {
public:
    static constexpr const char* kCaption = "Tree Chart Options";

    // A radio button and the value its group takes when it is the one checked.
    struct Choice {
        int controlId;
        std::string_view label;
        std::string_view keyword; // kinfolio-cli's word for it
        int16_t value;
    };
    // The two radio groups in their group order: the n-th button stands for the value n.
    static std::span<const Choice> NameFormats();
    static std::span<const Choice> Orientations();

    // The fields as the dialog opens: the program-wide options.
    void LoadOptions();
    // OK: the fields become the program-wide options.
    void StoreOptions() const;

    bool m_bPicture = true;
    // A value outside its group (from a hand-edited options file) checks no button.
    int16_t m_nNameFormat = 1;
    int16_t m_nOrientation = 0;
    bool m_bBiography = false;
    bool m_bYears = false;
};

// The three check boxes, in the order of the dialog's data exchange: Picture, Biography,
// Birth/Death Year(s).
std::span<const DialogField<CTreeOptionsDlg>> TreeOptionsChecks();
