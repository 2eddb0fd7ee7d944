// Undo and Redo, and the changes of the database that the commands make through the history.

#include "document/CKinfolioDoc.h"

#include <iterator>

// Compares the working copy with the registry's person of the same name. With no name, or a name
// the registry lacks, nothing counts as pending.
bool CKinfolioDoc::HasPendingEdits() const {
    if (m_current.m_strName.empty())
        return false;
    const CPerson* stored = LookupPerson(m_current.m_strName);
    return stored && stored->Differs(m_current);
}

std::string CKinfolioDoc::PendingEditsName() const {
    // Left by an UndoStep whose command changed only the working copy, so the later step still
    // carries that command's name.
    if (!m_strPendingStep.empty())
        return m_strPendingStep;
    return "Changes To " + m_current.m_strName;
}

// Pending edits count although the history may be empty, because Undo first stores them as a step.
bool CKinfolioDoc::CanUndo() const {
    return HasPendingEdits() || m_history.CanUndo();
}

bool CKinfolioDoc::CanRedo() const {
    // Storing pending edits adds a step, and that erases the steps waiting to be redone.
    return !HasPendingEdits() && m_history.CanRedo();
}

std::string CKinfolioDoc::UndoName() const {
    if (HasPendingEdits())
        return PendingEditsName();
    const UndoHistory::Step* step = m_history.NextUndo();
    return step ? step->name : std::string();
}

std::string CKinfolioDoc::RedoName() const {
    const UndoHistory::Step* step = CanRedo() ? m_history.NextRedo() : nullptr;
    return step ? step->name : std::string();
}

void CKinfolioDoc::Undo() {
    // The form's edits reach the working copy and are stored: they are the step taken back.
    UpdateAllViews();
    StoreCurrentPerson();
    if (const UndoHistory::Step* step = m_history.Undo(m_mapPersons, m_listPartners))
        ShowAfterStep(step->currentBefore);
}

void CKinfolioDoc::Redo() {
    // Edits made since the last Undo are a new step, which leaves nothing to redo.
    UpdateAllViews();
    StoreCurrentPerson();
    if (const UndoHistory::Step* step = m_history.Redo(m_mapPersons, m_listPartners))
        ShowAfterStep(step->currentAfter);
}

void CKinfolioDoc::ShowAfterStep(const std::string& name) {
    // The working copy shows the database as it was before the step; without a name it is
    // neither stored nor committed into by the form.
    m_current.m_strName.clear();
    m_strPendingStep.clear();
    // Stepping can reach the saved state again: saved after step 3, an Undo leaves 2 done and sets
    // the flag, and a Redo back to 3 clears it.
    SetModifiedFlag(!m_history.IsAtSavedState());
    GoToPerson(PersonKey(name));
}

CPerson& CKinfolioDoc::RegisterPerson(std::unique_ptr<CPerson> person) {
    // Copied first, because the person is moved away in the next statement.
    const std::string key = person->m_strName;
    CPerson& added = *m_mapPersons.SetAt(key, std::move(person));
    m_history.PersonAdded(key);
    return added;
}

std::unique_ptr<CPerson> CKinfolioDoc::TakePerson(std::string_view key) {
    // The place must be read while the key is still in the map; undo puts the person back there.
    const size_t place = m_mapPersons.PlaceOf(key);
    std::optional<std::unique_ptr<CPerson>> taken = m_mapPersons.Take(key);
    if (!taken || !*taken)
        return nullptr;
    // The caller receives the original object, so the history needs its own copy. RemovePerson has
    // no such caller and gives the history the object itself.
    auto copy = std::make_unique<CPerson>();
    copy->CopyFrom(**taken);
    m_history.PersonRemoved(key, place, std::move(copy));
    return std::move(*taken);
}

void CKinfolioDoc::RemovePerson(std::string_view key) {
    const size_t place = m_mapPersons.PlaceOf(key);
    std::optional<std::unique_ptr<CPerson>> taken = m_mapPersons.Take(key);
    if (taken)
        m_history.PersonRemoved(key, place, std::move(*taken));
}

CPerson& CKinfolioDoc::Changing(CPerson& stored) {
    // The history copies the fields at this moment, so call this before altering the person; a
    // later call would record the new values as the old ones.
    m_history.PersonChanging(stored);
    return stored;
}

void CKinfolioDoc::AppendPartnership(std::unique_ptr<CPartner> partnership) {
    m_listPartners.push_back(std::move(partnership));
    m_history.PartnershipAdded(m_listPartners.size() - 1);
}

void CKinfolioDoc::RemovePartnership(PartnerPos pos) {
    // Counted before the erase, which makes the iterator invalid.
    const auto index = static_cast<size_t>(std::distance(m_listPartners.begin(), pos));
    std::unique_ptr<CPartner> taken = std::move(*pos);
    m_listPartners.erase(pos);
    m_history.PartnershipRemoved(index, std::move(taken));
}

void CKinfolioDoc::RemovePartnershipsOf(std::string_view name) {
    size_t index = 0;
    for (auto it = m_listPartners.begin(); it != m_listPartners.end();) {
        if ((*it)->Involves(name)) {
            // The index stays put after a removal, as the next entry slides into its place.
            // Neighbours at 2 and 3 are both recorded as 2; undo runs backwards, inserting the
            // second at 2 and then the first at 2, which restores their order.
            m_history.PartnershipRemoved(index, std::move(*it));
            it = m_listPartners.erase(it);
        } else {
            ++it;
            ++index;
        }
    }
}

// Records the partnership's present values under its list index, then returns it for the caller to
// alter.
CPartner& CKinfolioDoc::Changing(PartnerPos pos) {
    const auto index = static_cast<size_t>(std::distance(m_listPartners.begin(), pos));
    m_history.PartnershipChanging(index, **pos);
    return **pos;
}
