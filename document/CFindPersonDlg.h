#pragma once
// The field of the Find Person dialog: the part of a name to search for.

#include <cstddef>
#include <string>

class CFindPersonDlg {
public:
    static constexpr const char* kCaption = "Find Person";
    // The longest search text, in characters; the window also limits its edit field to it.
    static constexpr size_t kMaxSearchChars = 128;

    // The check the window makes on OK before it closes: empty when the text is accepted,
    // otherwise the message to show, after which the dialog stays open.
    std::string ValidateOnOK() const;

    std::string m_strSearch;
};
