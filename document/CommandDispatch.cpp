/*
 * Answers for the commands that the document carries out: whether one is enabled, whether it shows
 * a check mark, and running it. The two state queries find the command's table row and apply its
 * rules to this document. OnCommand picks the handler by a switch and asks IsCommandEnabled before
 * calling it, so a working command needs both a case here and a table row whose target is the
 * document.
 */
#include "document/CKinfolioDoc.h"
#include "document/CommandTable.h"

namespace {

// Gives null for unknown ids and for rows with another target alike, so FileSave, a framework
// command, comes out disabled and unchecked here.
const CommandInfo* DocumentCommand(int id) {
    const CommandInfo* c = FindCommand(id);
    return c && c->target == CommandTarget::document ? c : nullptr;
}

} // namespace

bool CKinfolioDoc::IsCommandEnabled(int id) const {
    const CommandInfo* c = DocumentCommand(id);
    // A missing rule means enabled here but unchecked in IsCommandChecked. The null test must come
    // before the call through the pointer.
    return c && (!c->enabled || c->enabled(*this));
}

bool CKinfolioDoc::IsCommandChecked(int id) const {
    const CommandInfo* c = DocumentCommand(id);
    return c && c->checked && c->checked(*this);
}

bool CKinfolioDoc::OnCommand(int id) {
    // The switch only chooses; the call is made in one place below, so the enabled rule covers
    // each case.
    void (CKinfolioDoc::*handler)() = nullptr;
    switch (id) {
    case cmd::AddNewPerson:
        handler = &CKinfolioDoc::OnAddNewPerson;
        break;
    case cmd::AddAncestor:
        handler = &CKinfolioDoc::OnAddAncestor;
        break;
    case cmd::AddDescendent:
        handler = &CKinfolioDoc::OnAddDescendent;
        break;
    case cmd::AddPartner:
        handler = &CKinfolioDoc::OnAddPartner;
        break;
    case cmd::AddNewPicture:
        handler = &CKinfolioDoc::OnAddNewPicture;
        break;
    case cmd::AddSibling:
        handler = &CKinfolioDoc::OnAddSibling;
        break;
    case cmd::RenamePerson:
        handler = &CKinfolioDoc::OnRenamePerson;
        break;
    case cmd::EditPartnership:
        handler = &CKinfolioDoc::OnEditPartnership;
        break;
    case cmd::RemoveAncestor:
        handler = &CKinfolioDoc::OnRemoveAncestor;
        break;
    case cmd::RemovePartnership:
        handler = &CKinfolioDoc::OnRemovePartnership;
        break;
    case cmd::RemovePerson:
        handler = &CKinfolioDoc::OnRemovePerson;
        break;
    case cmd::RemovePicture:
        handler = &CKinfolioDoc::OnRemovePicture;
        break;
    case cmd::FindPerson:
        handler = &CKinfolioDoc::OnFindPerson;
        break;
    case cmd::FindNext:
        handler = &CKinfolioDoc::OnFindNext;
        break;
    case cmd::GoToPerson:
        handler = &CKinfolioDoc::OnGoToPerson;
        break;
    case cmd::GoToLastName:
        handler = &CKinfolioDoc::OnGoToLastName;
        break;
    case cmd::TreeChartOptions:
        handler = &CKinfolioDoc::OnTreeChartOptions;
        break;
    case cmd::LimitGedcom:
        handler = &CKinfolioDoc::OnLimitGedcom;
        break;
    case cmd::AltDateOrder:
        handler = &CKinfolioDoc::OnAltDateOrder;
        break;
    case cmd::About:
        handler = &CKinfolioDoc::OnAbout;
        break;
    default:
        return false;
    }
    // The form's buttons reach the add commands without a menu in between; the rules hold for
    // them as well (a third ancestor, or a descendent of nobody, would otherwise be recorded).
    if (IsCommandEnabled(id))
        (this->*handler)();
    // True says that the command belongs to the document, not that it ran: a disabled one also
    // ends here, with nothing done.
    return true;
}
