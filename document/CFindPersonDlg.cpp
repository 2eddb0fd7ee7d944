/*
 * Accepts a search text when its first 128 characters are the whole of it, so an empty text
 * passes.
 */
#include "document/CFindPersonDlg.h"

#include "platform/Text.h"

std::string CFindPersonDlg::ValidateOnOK() const {
    if (text::PrefixBytes(m_strSearch, kMaxSearchChars) < m_strSearch.size())
        return "Please enter no more than " + std::to_string(kMaxSearchChars) + " characters.";
    return std::string();
}
