#include "document/UndoHistory.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

// Walks the partnership list to an index from wherever is nearest: the start, the end or the
// place of the last change. The changes of one step usually lie close together (the
// partnerships of one person), so a step costs one walk, not one walk per partnership.
class UndoHistory::PartnerCursor {
public:
    explicit PartnerCursor(PartnerList& list) : m_list(list), m_at(list.begin()) {}

    size_t size() const { return m_list.size(); }

    PartnerList::iterator At(size_t index) {
        const size_t n = m_list.size();
        if (index >= n) {
            m_at = m_list.end();
            m_index = n;
            return m_at;
        }
        const size_t fromCursor = index > m_index ? index - m_index : m_index - index;
        if (index <= fromCursor) {
            m_at = m_list.begin();
            m_index = 0;
        } else if (n - index < fromCursor) {
            m_at = m_list.end();
            m_index = n;
        }
        std::advance(m_at,
                     static_cast<std::ptrdiff_t>(index) - static_cast<std::ptrdiff_t>(m_index));
        m_index = index;
        return m_at;
    }

    void Insert(size_t index, std::unique_ptr<CPartner> partnership) {
        m_at = m_list.insert(At(index), std::move(partnership));
    }

    std::unique_ptr<CPartner> Erase(size_t index) {
        auto it = At(index);
        if (it == m_list.end())
            return nullptr;
        std::unique_ptr<CPartner> taken = std::move(*it);
        m_at = m_list.erase(it);
        return taken;
    }

private:
    PartnerList& m_list;
    PartnerList::iterator m_at;
    size_t m_index = 0;
};

namespace {

// Exchanges the stored fields of two persons without copying their texts. Only the list that
// lives in the registry counts its change, so the children index knows exactly when it is out
// of date.
void ExchangeFields(CPerson& stored, CPerson& other) {
    std::swap(stored.m_nSex, other.m_nSex);
    std::swap(stored.m_born, other.m_born);
    std::swap(stored.m_died, other.m_died);
    std::swap(stored.m_strBiography, other.m_strBiography);
    std::swap(stored.m_strName, other.m_strName);
    std::swap(stored.m_strPicture, other.m_strPicture);
    AncestorList names(std::move(stored.m_ancestors));
    stored.m_ancestors = std::move(other.m_ancestors);
    other.m_ancestors = std::move(names);
}

} // namespace

void UndoHistory::Open(std::string_view name, std::string_view current) {
    if (m_depth++ > 0)
        return;
    m_open = Recorded();
    m_open.step.name = name;
    m_open.step.currentBefore = current;
}

void UndoHistory::DropUnchanged(std::vector<Change>& changes, const PersonMap& persons,
                                const PartnerList& partners) {
    // Only where each record stands alone: with keys or list entries coming and going, or one
    // person recorded twice, what a record restores depends on the others.
    std::vector<std::string_view> keys;
    std::vector<size_t> indexes;
    for (const Change& change : changes) {
        if (std::holds_alternative<PersonSlot>(change) ||
            std::holds_alternative<PartnerSlot>(change))
            return;
        if (const auto* fields = std::get_if<PersonFields>(&change))
            keys.push_back(fields->key);
        else
            indexes.push_back(std::get<PartnerFields>(change).index);
    }
    std::sort(keys.begin(), keys.end());
    std::sort(indexes.begin(), indexes.end());
    if (std::adjacent_find(keys.begin(), keys.end()) != keys.end() ||
        std::adjacent_find(indexes.begin(), indexes.end()) != indexes.end())
        return;
    std::erase_if(changes, [&](const Change& change) {
        if (const auto* fields = std::get_if<PersonFields>(&change)) {
            const std::unique_ptr<CPerson>* stored = persons.Lookup(fields->key);
            return stored && !(*stored)->Differs(fields->fields);
        }
        const auto& pfields = std::get<PartnerFields>(change);
        if (pfields.index >= partners.size())
            return false;
        const CPartner& now =
            **std::next(partners.begin(), static_cast<std::ptrdiff_t>(pfields.index));
        const CPartner& was = pfields.fields;
        return now.GetPartner1() == was.GetPartner1() && now.GetPartner2() == was.GetPartner2() &&
               now.m_began == was.m_began && now.m_ended == was.m_ended;
    });
}

bool UndoHistory::Close(std::string_view current, const PersonMap& persons,
                        const PartnerList& partners) {
    if (m_depth == 0 || --m_depth > 0)
        return false;
    Recorded closed = std::move(m_open);
    m_open = Recorded();
    DropUnchanged(closed.changes, persons, partners);
    if (closed.changes.empty())
        return false;
    closed.step.currentAfter = current;
    // A new step after steps were taken back ends the way back to them.
    m_steps.erase(m_steps.begin() + static_cast<std::ptrdiff_t>(m_done), m_steps.end());
    if (m_saved > m_done)
        m_saved = SIZE_MAX;
    m_steps.push_back(std::move(closed));
    ++m_done;
    return true;
}

void UndoHistory::Record(Change change) {
    if (m_depth > 0)
        m_open.changes.push_back(std::move(change));
}

void UndoHistory::PersonAdded(std::string_view key) {
    Record(PersonSlot{std::string(key), nullptr, 0});
}

void UndoHistory::PersonRemoved(std::string_view key, size_t place,
                                std::unique_ptr<CPerson> person) {
    if (person)
        Record(PersonSlot{std::string(key), std::move(person), place});
}

void UndoHistory::PersonChanging(const CPerson& stored) {
    if (m_depth == 0)
        return;
    PersonFields change{stored.m_strName, CPerson()};
    change.fields.m_ancestors.StopCounting();
    change.fields.CopyFrom(stored);
    Record(std::move(change));
}

void UndoHistory::PartnershipAdded(size_t index) {
    Record(PartnerSlot{index, nullptr});
}

void UndoHistory::PartnershipRemoved(size_t index, std::unique_ptr<CPartner> partnership) {
    if (partnership)
        Record(PartnerSlot{index, std::move(partnership)});
}

void UndoHistory::PartnershipChanging(size_t index, const CPartner& partnership) {
    if (m_depth > 0)
        Record(PartnerFields{index, partnership});
}

void UndoHistory::Exchange(Change& change, PersonMap& persons, PartnerCursor& partners) {
    if (auto* slot = std::get_if<PersonSlot>(&change)) {
        if (persons.Contains(slot->key)) {
            slot->place = persons.PlaceOf(slot->key);
            slot->held = std::move(*persons.Take(slot->key));
        } else if (slot->held) {
            persons.InsertAt(slot->key, std::move(slot->held), slot->place);
        }
    } else if (auto* fields = std::get_if<PersonFields>(&change)) {
        if (std::unique_ptr<CPerson>* stored = persons.Lookup(fields->key))
            ExchangeFields(**stored, fields->fields);
    } else if (auto* pslot = std::get_if<PartnerSlot>(&change)) {
        if (pslot->held)
            partners.Insert(std::min(pslot->index, partners.size()), std::move(pslot->held));
        else
            pslot->held = partners.Erase(pslot->index);
    } else if (auto* pfields = std::get_if<PartnerFields>(&change)) {
        if (pfields->index < partners.size())
            std::swap(**partners.At(pfields->index), pfields->fields);
    }
}

void UndoHistory::Exchange(std::vector<Change>& changes, bool backwards, PersonMap& persons,
                           PartnerList& partners) {
    PartnerCursor cursor(partners);
    if (backwards)
        for (auto it = changes.rbegin(); it != changes.rend(); ++it)
            Exchange(*it, persons, cursor);
    else
        for (Change& change : changes)
            Exchange(change, persons, cursor);
    // Moving a partnership in or out of the list makes or destroys none, and an index of the
    // partnerships by name must learn that the list changed all the same: making one tells it.
    const CPartner news;
    (void)news;
}

const UndoHistory::Step* UndoHistory::Undo(PersonMap& persons, PartnerList& partners) {
    if (!CanUndo())
        return nullptr;
    Recorded& r = m_steps[--m_done];
    Exchange(r.changes, true, persons, partners);
    return &r.step;
}

const UndoHistory::Step* UndoHistory::Redo(PersonMap& persons, PartnerList& partners) {
    if (!CanRedo())
        return nullptr;
    Recorded& r = m_steps[m_done++];
    Exchange(r.changes, false, persons, partners);
    return &r.step;
}

void UndoHistory::Clear() {
    m_steps.clear();
    m_done = 0;
    m_saved = 0;
    m_open.changes.clear();
}
