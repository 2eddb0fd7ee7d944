#pragma once
// The steps that changed the database, to be taken back and taken again. A step holds only what
// its command changed: the persons and partnerships as they were before (a removed person is
// the object itself), and where the keys and list entries stood. Taking a step back exchanges
// what it holds with what the database holds now, so the same record then serves to take the
// step again; nothing is copied twice and a step costs what its changes cost, whatever the size
// of the database.
//
// The history relies on the database being exactly as the step left it whenever the step is
// taken back (and as it was before, when it is taken again): every change between two steps is
// a step of its own, and whatever replaces the database clears the history.

#include "platform/BucketMap.h"
#include "records/CPartner.h"
#include "records/CPerson.h"

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class UndoHistory {
public:
    using PersonMap = BucketMap<std::unique_ptr<CPerson>>;
    using PartnerList = std::list<std::unique_ptr<CPartner>>;

    struct Step {
        std::string name;          // what the menu item names: "Remove This Person"
        std::string currentBefore; // the current person before the step and after it
        std::string currentAfter;
    };

    UndoHistory() = default;
    UndoHistory(UndoHistory&&) noexcept = default;
    UndoHistory& operator=(UndoHistory&&) noexcept = default;

    // --- Recording ---
    // A step opens and closes around a command. Steps opened inside an open one belong to it:
    // a command that stores the form's edits on its way records them in its own step. A step
    // that changed nothing is not kept.
    void Open(std::string_view name, std::string_view current);
    // True when the step closed (the outermost) and was kept. A person or partnership recorded
    // as changing that is as it was (a partnership confirmed with its own dates) is no change.
    bool Close(std::string_view current, const PersonMap& persons, const PartnerList& partners);
    bool IsOpen() const { return m_depth > 0; }

    // What a command is about to change or has changed, told to the open step (with no step
    // open, the change is not recorded). Places are those of BucketMap::PlaceOf, indexes count
    // from the start of the partnership list.
    void PersonAdded(std::string_view key);
    void PersonRemoved(std::string_view key, size_t place, std::unique_ptr<CPerson> person);
    void PersonChanging(const CPerson& stored);
    void PartnershipAdded(size_t index);
    void PartnershipRemoved(size_t index, std::unique_ptr<CPartner> partnership);
    void PartnershipChanging(size_t index, const CPartner& partnership);

    // --- Stepping ---
    bool CanUndo() const { return m_done > 0; }
    bool CanRedo() const { return m_done < m_steps.size(); }
    // The step Undo or Redo would take; null when there is none.
    const Step* NextUndo() const { return CanUndo() ? &m_steps[m_done - 1].step : nullptr; }
    const Step* NextRedo() const { return CanRedo() ? &m_steps[m_done].step : nullptr; }
    // Takes the last step done back, or the first undone again; the step, or null.
    const Step* Undo(PersonMap& persons, PartnerList& partners);
    const Step* Redo(PersonMap& persons, PartnerList& partners);

    // The database is as it was last saved or opened: a save marks it, and a step taken back
    // or again past the mark leaves it.
    void MarkSaved() { m_saved = m_done; }
    bool IsAtSavedState() const { return m_saved == m_done; }

    // Forgets every step; the database as it is becomes the saved state.
    void Clear();
    size_t size() const { return m_steps.size(); }

private:
    // A key in the registry, or its absence: `held` is the person of the other side (null while
    // the registry has it) and `place` where it stands in its bucket.
    struct PersonSlot {
        std::string key;
        std::unique_ptr<CPerson> held;
        size_t place = 0;
    };
    // The fields of a person that stays in the registry, as they are on the other side.
    struct PersonFields {
        std::string key;
        CPerson fields;
    };
    struct PartnerSlot {
        size_t index = 0;
        std::unique_ptr<CPartner> held;
    };
    struct PartnerFields {
        size_t index = 0;
        CPartner fields;
    };
    using Change = std::variant<PersonSlot, PersonFields, PartnerSlot, PartnerFields>;

    struct Recorded {
        Step step;
        std::vector<Change> changes;
    };

    class PartnerCursor;
    static void Exchange(Change& change, PersonMap& persons, PartnerCursor& partners);
    static void Exchange(std::vector<Change>& changes, bool backwards, PersonMap& persons,
                         PartnerList& partners);
    void Record(Change change);
    static void DropUnchanged(std::vector<Change>& changes, const PersonMap& persons,
                              const PartnerList& partners);

    std::vector<Recorded> m_steps;
    size_t m_done = 0;  // steps done; the rest have been taken back
    size_t m_saved = 0; // m_done when the database was saved; past the end when never again
    Recorded m_open;
    int m_depth = 0;
};
