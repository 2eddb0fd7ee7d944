/*
 * Resets the report criteria in place, and on OK copies the dialog's sort key into a global that
 * outlives the dialog.
 */
#include "document/CPeopleSelectDlg.h"

#include "records/CPerson.h"

void CPeopleSelectDlg::IncludeAll() {
    m_bGeneticOnly = false;
    m_bOnlyAlive = false;
    m_strBioContains.clear();
    m_strBornFrom.clear();
    m_strNameContains.clear();
    m_strDiedTo.clear();
    m_strBornTo.clear();
    m_strDiedFrom.clear();
    m_nAncestorLimit = 3;
    m_nDescendantLimit = 3;
}

void CPeopleSelectDlg::OnOK() {
    // With no sort button checked, this stores -1.
    g_nSortOrder = m_nSortOrder;
}
