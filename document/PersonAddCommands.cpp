// The Person menu's questions and its commands that add persons, relatives, partnerships and
// pictures.

#include "document/CEditPartnerDlg.h"
#include "document/CEnterNameDlg.h"
#include "document/CKinfolioDoc.h"
#include "document/NameMapKeys.h"
#include "document/UndoStep.h"
#include "platform/UiHost.h"
#include "records/CNameParts.h"

#include <memory>

namespace {

const char kNameInUse[] =
    "The name you have typed is already used for a person in the database.  Click the OK button "
    "to link to this existing person.\n\nIf you want this to be a different person, click the "
    "Cancel button and enter the name differently.  One way to differentiate between two "
    "different people with the same name is to add a parenthesized number after their name "
    "(e.g., \"John Smith, (2)\" ).";

const char kPictureFilter[] = "Pictures (*.bmp *.png *.jpg *.jpeg *.gif *.webp) | "
                              "*.bmp;*.png;*.jpg;*.jpeg;*.gif;*.webp |All Files (*.*) | *.* ||";

std::string NormalForm(std::string_view name) {
    return CNameParts::Canonical(name);
}

} // namespace

CPerson* CKinfolioDoc::AskForPerson(std::string_view relation, bool bDefaultLastName) {
    const std::string current = m_current.m_strName;
    CEnterNameDlg dlg;
    dlg.m_strPrompt = "Enter name for new ";
    if (relation.empty())
        dlg.m_strPrompt += "person";
    else
        dlg.m_strPrompt += std::string(relation) + " of " + current;
    // The user types the first names in front of the family's last name.
    // (Appended rather than " " + last: GCC 12 warns falsely on that when optimising.)
    const std::string preset =
        bDefaultLastName ? std::string(1, ' ').append(CNameParts(current).m_strLast) : "";
    dlg.m_strName = preset;
    const NameMapKeys registryNames(m_mapPersons);
    dlg.m_pNameMap = &registryNames;
    if (!Host().RunEnterName(dlg))
        return nullptr;
    const std::string& name = dlg.m_strName;
    // An untouched preset adds nobody.
    if (name.empty() || name == NormalForm(preset))
        return nullptr;
    // The person is registered under the name it will carry. A few odd texts (a name that
    // begins with a comma) change once more when a person takes them, and the registry must
    // not be asked for one name and then filled under another.
    const std::string key = NormalForm(name);
    if (key.empty())
        return nullptr;

    if (CPerson* existing = LookupPerson(key)) {
        if (dlg.m_bPicked)
            return existing;
        if (Host().MessageBox(kNameInUse, MsgButtons::okCancel, MsgIcon::question) == MsgResult::ok)
            return existing;
        return nullptr;
    }

    auto person = std::make_unique<CPerson>();
    person->SetName(name);
    CPerson* added = &RegisterPerson(std::move(person));
    SetModifiedFlag();
    return added;
}

CKinfolioDoc::PartnerPos CKinfolioDoc::PickPartnership(std::string_view prompt) {
    const std::vector<std::string> lines = m_arrPartnerText;
    if (lines.empty())
        return m_listPartners.end();
    std::string chosen;
    if (lines.size() == 1) {
        chosen = lines.front();
    } else {
        CEnterNameDlg dlg;
        dlg.m_strPrompt = std::string(prompt) + m_current.m_strName;
        dlg.m_strName = lines.back();
        dlg.m_pNameArray = &lines;
        if (!Host().RunEnterName(dlg))
            return m_listPartners.end();
        const std::string& answer = dlg.m_strName;
        // The dialog hands every text back in the normal form of a name, so a line taken from
        // the list, or the preset line confirmed, comes back as that line's normal form.
        for (const std::string& line : lines) {
            if (line == answer || NormalForm(line) == answer ||
                line.substr(0, line.find(':')) == answer) {
                chosen = line;
                break;
            }
        }
        if (chosen.empty())
            return m_listPartners.end();
    }
    return FindPartnershipByText(chosen);
}

void CKinfolioDoc::OnAddNewPerson() {
    const UndoStep step(*this, cmd::AddNewPerson);
    if (CPerson* p = AskForPerson("", false)) {
        const std::string name = p->m_strName;
        GoToPerson(name);
    }
}

void CKinfolioDoc::OnAddAncestor() {
    const UndoStep step(*this, cmd::AddAncestor);
    CPerson* p = AskForPerson("ancestor:", true);
    if (!p)
        return;
    m_current.AddAncestor(p->m_strName);
    SetModifiedFlag();
    const std::string current = m_current.m_strName;
    GoToPerson(current);
}

void CKinfolioDoc::OnAddDescendent() {
    const UndoStep step(*this, cmd::AddDescendent);
    // "decendent" is the word the prompt has always shown.
    CPerson* p = AskForPerson("decendent:", true);
    if (!p)
        return;
    const std::string current = m_current.m_strName;
    CPerson& child = Changing(*p);
    child.AddAncestor(current);
    SetModifiedFlag();
    // The child's other parent is the partner of the first partnership only.
    for (const auto& partner : m_listPartners) {
        if (partner->Involves(current)) {
            child.AddAncestor(partner->OtherPartner(current));
            break;
        }
    }
    GoToPerson(current);
}

void CKinfolioDoc::OnAddPartner() {
    const UndoStep step(*this, cmd::AddPartner);
    CPerson* p = AskForPerson("partner:", false);
    if (!p)
        return;
    const std::string current = m_current.m_strName;
    CEditPartnerDlg dlg;
    dlg.m_strPartner1 = current;
    dlg.m_strPartner2 = p->m_strName;
    // Cancel here keeps a person AskForPerson has just created.
    if (!Host().RunEditPartner(dlg))
        return;
    AppendPartnership(
        std::make_unique<CPartner>(current, p->m_strName, dlg.m_strBegan, dlg.m_strEnded));
    SetModifiedFlag();
    GoToPerson(current);
}

void CKinfolioDoc::OnAddNewPicture() {
    const UndoStep step(*this, cmd::AddNewPicture);
    std::string path;
    if (!Host().RunFileOpen(kPictureFilter, path))
        return;
    // The registry's person gets the path when the working copy is next stored.
    m_current.m_strPicture = path;
    SetModifiedFlag();
    if (!m_picture.Load(path, Host()))
        m_picture.SetHandle(nullptr);
    m_bNewPicture = true;
    UpdateAllViews();
}

void CKinfolioDoc::OnAddSibling() {
    const UndoStep step(*this, cmd::AddSibling);
    CPerson* p = AskForPerson("sibling:", true);
    if (!p)
        return;
    const std::vector<std::string> parents = m_current.m_ancestors;
    CPerson& sibling = Changing(*p);
    for (const std::string& a : parents)
        sibling.AddAncestor(a);
    SetModifiedFlag();
    const std::string name = p->m_strName;
    GoToPerson(name);
}
