// The Person menu's commands that rename, change and remove.

#include "document/CEditPartnerDlg.h"
#include "document/CEnterNameDlg.h"
#include "document/CKinfolioDoc.h"
#include "document/NameMapKeys.h"
#include "document/UndoStep.h"
#include "platform/UiHost.h"
#include "records/CNameParts.h"

#include <algorithm>

void CKinfolioDoc::OnRenamePerson() {
    const UndoStep step(*this, cmd::RenamePerson);
    const std::string oldName = m_current.m_strName;
    CEnterNameDlg dlg;
    dlg.m_strPrompt = "Enter a new name for " + oldName;
    dlg.m_strName = oldName;
    const NameMapKeys registryNames(m_mapPersons);
    dlg.m_pNameMap = &registryNames;
    if (!Host().RunEnterName(dlg) || dlg.m_strName.empty())
        return;
    // The name the person will carry (see AskForPerson).
    const std::string newName = CNameParts::Canonical(dlg.m_strName);
    if (newName.empty())
        return;
    if (m_mapPersons.Contains(newName)) {
        Host().MessageBox("This name was already entered");
        return;
    }
    SetModifiedFlag();
    for (auto& entry : m_mapPersons) {
        CPerson& p = *entry.value;
        const auto& names = p.m_ancestors;
        if (std::find(names.begin(), names.end(), oldName) == names.end())
            continue;
        Changing(p).RemoveAncestor(oldName);
        p.AddAncestor(newName);
    }
    for (auto it = m_listPartners.begin(); it != m_listPartners.end(); ++it)
        if ((*it)->Involves(oldName))
            Changing(it).RenamePartner(oldName, newName);

    // Edits still on the form reach the working copy only while the form shows the same name,
    // and the name is about to go; so they are fetched and stored first.
    UpdateAllViews();
    StoreCurrentPerson();
    std::unique_ptr<CPerson> person = TakePerson(oldName);
    m_current.m_strName.clear(); // GoToPerson must not store the old name again
    if (!person)
        return;
    person->SetName(dlg.m_strName); // stores newName
    RegisterPerson(std::move(person));
    GoToPerson(newName);
}

void CKinfolioDoc::OnEditPartnership() {
    const UndoStep step(*this, cmd::EditPartnership);
    PartnerPos k = PickPartnership("Edit this partner for ");
    if (!IsPartnership(k))
        return;
    const std::string current = m_current.m_strName;
    CEditPartnerDlg dlg;
    dlg.m_strPartner1 = current;
    dlg.m_strPartner2 = (*k)->OtherPartner(current);
    // The dates open as stored, in the order they are read back in, so that OK without a change
    // keeps them; what is typed replaces both, and an emptied field makes the date unknown.
    dlg.m_strBegan = (*k)->GetBeganText();
    dlg.m_strEnded = (*k)->GetEndedText();
    if (!Host().RunEditPartner(dlg))
        return;
    Changing(k).SetBeganText(dlg.m_strBegan);
    (*k)->SetEndedText(dlg.m_strEnded);
    SetModifiedFlag();
    GoToPerson(current);
}

void CKinfolioDoc::OnRemoveAncestor() {
    const UndoStep step(*this, cmd::RemoveAncestor);
    const std::string current = m_current.m_strName;
    const std::vector<std::string> ancestors = m_current.m_ancestors;
    CEnterNameDlg dlg;
    dlg.m_strPrompt = "Remove this ancestor from " + current;
    dlg.m_pNameList = &ancestors;
    if (!Host().RunEnterName(dlg) || dlg.m_strName.empty())
        return;
    // The dialog hands back the name in its normal form; a listed name in another form (from a
    // file written elsewhere) is the one meant when no listed name is exactly that.
    if (!m_current.RemoveAncestor(dlg.m_strName)) {
        for (const std::string& listed : ancestors)
            if (CNameParts::Canonical(listed) == dlg.m_strName) {
                m_current.RemoveAncestor(listed);
                break;
            }
    }
    // Storing the working copy records the change and marks the document.
    GoToPerson(current);
}

void CKinfolioDoc::OnRemovePartnership() {
    const UndoStep step(*this, cmd::RemovePartnership);
    PartnerPos k = PickPartnership("Remove this partner from ");
    if (!IsPartnership(k))
        return;
    if (Host().MessageBox("Remove this partner", MsgButtons::okCancel) != MsgResult::ok)
        return;
    RemovePartnership(k);
    SetModifiedFlag();
    const std::string current = m_current.m_strName;
    GoToPerson(current);
}

void CKinfolioDoc::OnRemovePerson() {
    const UndoStep step(*this, cmd::RemovePerson);
    const std::string name = m_current.m_strName;
    if (name.empty())
        return;
    if (Host().MessageBox("Remove this person", MsgButtons::okCancel) != MsgResult::ok)
        return;
    GoToPerson(""); // stores the form's edits; nobody is current
    RemovePartnershipsOf(name);
    // Children keep the name among their ancestors; it leads nowhere from now on.
    RemovePerson(name);
    SetModifiedFlag();
    if (!m_mapPersons.empty()) {
        const std::string first = m_mapPersons.begin()->key();
        GoToPerson(first);
    }
}

void CKinfolioDoc::OnRemovePicture() {
    const UndoStep step(*this, cmd::RemovePicture);
    if (m_current.m_strPicture.empty())
        return;
    if (Host().MessageBox("Stop showing the picture", MsgButtons::okCancel) != MsgResult::ok)
        return;
    m_picture.SetHandle(nullptr);
    m_current.m_strPicture.clear();
    SetModifiedFlag();
    UpdateAllViews();
}
