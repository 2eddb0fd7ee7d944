// The commands that move between persons, the Options menu and the About box.

#include "document/CAboutDlg.h"
#include "document/CFindPersonDlg.h"
#include "document/CKinfolioDoc.h"
#include "document/CPickPersonDlg.h"
#include "document/NameMapKeys.h"
#include "document/UndoStep.h"
#include "platform/UiHost.h"
#include "records/CGenDate.h"
#include "records/CNameParts.h"

#include <algorithm>
#include <limits>

namespace {

int32_t Count(size_t n) {
    return static_cast<int32_t>(std::min<size_t>(n, std::numeric_limits<int32_t>::max()));
}

} // namespace

void CKinfolioDoc::OnFindPerson() {
    CFindPersonDlg dlg;
    dlg.m_strSearch = m_strFindText;
    if (!Host().RunFindPerson(dlg))
        return;
    // Remembered also when nothing matches, for the next Find Person and for Find Next.
    m_strFindText = dlg.m_strSearch;
    if (CPerson* p = FindNameContaining(m_strFindText, "")) {
        const std::string name = p->m_strName;
        GoToPerson(name);
    } else {
        Host().MessageBox("No Names Matched.");
    }
}

void CKinfolioDoc::OnFindNext() {
    if (CPerson* p = FindNameContaining(m_strFindText, m_current.m_strName)) {
        const std::string name = p->m_strName;
        GoToPerson(name);
    } else {
        Host().MessageBox("No More Names Matched.");
    }
}

void CKinfolioDoc::OnGoToPerson() {
    const NameMapKeys registryNames(m_mapPersons);
    CPickPersonDlg dlg;
    dlg.m_pNameMap = &registryNames;
    if (Host().RunPickPerson(dlg) && !dlg.m_strSelected.empty())
        GoToPerson(dlg.m_strSelected);
}

BucketMap<CPerson*> CKinfolioDoc::LastNameRoots() const {
    BucketMap<CPerson*> roots;
    for (const auto& entry : m_mapPersons)
        if (entry.value->m_ancestors.empty())
            roots.SetAt(CNameParts(entry.key()).FormatLastFirstMiddle(), entry.value.get());
    return roots;
}

void CKinfolioDoc::OnGoToLastName() {
    // The roots of the database, last name first, so that a line can be entered at its oldest
    // known member.
    const BucketMap<CPerson*> roots = LastNameRoots();
    const NameMapKeys rootNames(roots);
    CPickPersonDlg dlg;
    dlg.m_pNameMap = &rootNames;
    if (!Host().RunPickPerson(dlg) || dlg.m_strSelected.empty())
        return;
    if (CPerson* const* p = roots.Lookup(dlg.m_strSelected)) {
        const std::string name = (*p)->m_strName;
        GoToPerson(name);
    }
}

void CKinfolioDoc::OnTreeChartOptions() {
    // The dialog always opens on the options in force, whatever a cancelled run left in it.
    m_treeOptions.LoadOptions();
    if (Host().RunTreeOptions(m_treeOptions))
        m_treeOptions.StoreOptions();
}

void CKinfolioDoc::OnLimitGedcom() {
    m_bLimitGedcom = !m_bLimitGedcom;
}

void CKinfolioDoc::OnAltDateOrder() {
    // The dates re-read in the old order are what this step stores.
    const UndoStep step(*this, cmd::AltDateOrder);
    // The form stores the dates it shows while they still read in the old order; the person is
    // then shown again, every date written in the new one.
    UpdateAllViews();
    g_bAltDateOrder = !g_bAltDateOrder;
    // The form would store its date texts once more on the next refresh of the same person, and
    // now read them in the new order: 3/12/1850, shown for March 12, would come back as
    // December 3. So the working copy is stored now, and without a name it is not the person
    // the form shows: the form lets it go.
    StoreCurrentPerson();
    const std::string current = m_current.m_strName;
    m_current.m_strName.clear();
    GoToPerson(current);
}

void CKinfolioDoc::OnAbout() {
    CAboutDlg dlg;
    dlg.m_nPersons = Count(GetPersonCount());
    dlg.m_nPartnerships = Count(GetPartnershipCount());
    const LinkCounts counts = GetLinkCounts();
    dlg.m_nAncestors = Count(counts.ancestors);
    dlg.m_nPictures = Count(counts.pictures);
    Host().RunAbout(dlg);
}
