/*
 * Keeps a name together with whether it was picked or typed, and brings either kind into normal
 * form on OK.
 */
#include "document/CEnterNameDlg.h"

#include "document/CPickPersonDlg.h"
#include "platform/UiHost.h"
#include "records/CNameParts.h"

bool CEnterNameDlg::OnPersonsButton(UiHost& host) {
    CPickPersonDlg pick;
    pick.m_pNameMap = m_pNameMap;
    pick.m_pNameArray = m_pNameArray;
    pick.m_pNameList = m_pNameList;
    if (!host.RunPickPerson(pick))
        return false;
    m_strName = pick.m_strSelected;
    m_bPicked = true;
    return true;
}

void CEnterNameDlg::OnChar(int ch) {
    // Return leaves the flag alone, so a picked name still counts as picked.
    if (ch != '\r')
        m_bPicked = false;
}

void CEnterNameDlg::OnOK() {
    m_strName = CNameParts::Canonical(m_strName);
}
