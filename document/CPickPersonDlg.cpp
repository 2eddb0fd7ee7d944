#include "document/CPickPersonDlg.h"

#include "document/NameMapKeys.h"
#include "platform/Text.h"

#include <algorithm>

std::vector<std::string> CPickPersonDlg::PickEntries() const {
    std::vector<std::string> entries;
    if (m_pNameMap)
        m_pNameMap->AppendKeys(entries);
    else if (m_pNameList)
        entries = *m_pNameList;
    else if (m_pNameArray)
        entries = *m_pNameArray;
    // The old list box sorted its entries as they came; the source's order never shows.
    std::stable_sort(entries.begin(), entries.end(), text::Less);
    return entries;
}
