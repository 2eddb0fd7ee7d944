#pragma once
// The open family database: every person and partnership, the current person with the lists
// the form shows for it, its picture, and the report settings. Commands, the database file and
// the relatives walk all work on it.

#include "document/CDib.h"
#include "document/CReportSetupDlg.h"
#include "document/CTreeOptionsDlg.h"
#include "document/UndoHistory.h"
#include "gedcom/GedcomForm.h"
#include "platform/BucketMap.h"
#include "platform/Document.h"
#include "records/CPartner.h"
#include "records/CPerson.h"

#include <cstddef>
#include <list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Archive;
class ChildrenIndex;
class PartnerIndex;
class NameSearchIndex;
class ByteReader;
class UiHost;

class CKinfolioDoc : public Document {
public:
    using PersonMap = BucketMap<std::unique_ptr<CPerson>>;
    using PartnerList = std::list<std::unique_ptr<CPartner>>;
    // A place in m_listPartners; m_listPartners.end() stands for "none".
    using PartnerPos = PartnerList::iterator;

    // The format the last open read the file in.
    enum class FileFormat { none, v1002, v1000, gedcom };

    explicit CKinfolioDoc(UiHost& host);
    ~CKinfolioDoc() override;

    // --- Registry and current person ---
    CPerson* LookupPerson(std::string_view name) const;
    // The registry key a name as typed or listed stands for: its normal form when that is a key;
    // else the name itself when that is a key (files written elsewhere, or before the rules of
    // the normal form last changed, hold keys in other forms); else empty.
    std::string PersonKey(std::string_view name) const;
    // The one way to change the current person: stores the form's edits, copies the named person
    // (PersonKey) into the working copy and rebuilds its lists and picture. An empty name leaves
    // no person current; a name that is not in the registry changes nothing.
    void GoToPerson(std::string_view name);
    // Copies the working copy into the registry when it differs (and marks the document).
    void StoreCurrentPerson();
    // Children and (when pSiblings is given) siblings of the named person, in registry order.
    void FindRelatives(std::string_view name, std::vector<CPerson*>* pChildren,
                       std::vector<CPerson*>* pSiblings) const;
    // Describe(name) of every partnership involving the named registry person, in list order.
    void FillPartnerText(std::string_view name, std::vector<std::string>& lines) const;
    // The first partnership of the two names; end() when either is empty or none.
    PartnerPos FindPartnership(std::string_view name1, std::string_view name2);
    // The first partnership of the current person whose line is the text; end() when none.
    PartnerPos FindPartnershipByText(std::string_view text);
    bool IsPartnership(PartnerPos pos) const { return pos != m_listPartners.end(); }
    // Where a stored picture path is looked for: as stored, then ever shorter tails of it below
    // the database's folder.
    std::string ResolvePicturePath(std::string_view stored) const;
    // The first person after the key `after` (from the start when it is empty) whose upper-cased
    // name contains the upper-cased fragment; null when none.
    CPerson* FindNameContaining(std::string_view fragment, std::string_view after) const;

    // --- Counts of the About box ---
    size_t GetPersonCount() const { return m_mapPersons.size(); }
    size_t GetPartnershipCount() const { return m_listPartners.size(); }
    size_t GetAncestorLinkCount() const { return GetLinkCounts().ancestors; }
    size_t GetPictureCount() const { return GetLinkCounts().pictures; }
    // The two above from one walk through the registry, which costs far more than the counting.
    struct LinkCounts {
        size_t ancestors = 0; // ancestor names of all persons
        size_t pictures = 0;  // persons with a picture
    };
    LinkCounts GetLinkCounts() const;

    // --- Life cycle and the database file ---
    void DeleteContents() override;
    void SetContentsAside() override;
    void RestoreContentsSetAside() override;
    void DropContentsSetAside() override;
    bool OnNewDocument() override;
    bool OnOpenDocument(const std::string& path) override;
    bool OnSaveDocument(const std::string& path) override;
    void Serialize(Archive& ar) override;
    // The old text database (version 1.000); false when the file is not one.
    bool LoadTextDatabase(Archive& ar);
    // False for the start of a file that none of the readers would take: no database header
    // and no GEDCOM HEAD line in it.
    bool MayBeReadable(std::span<const uint8_t> start) const override;
    FileFormat GetFormatRead() const { return m_formatRead; }

    // --- GEDCOM (defined in gedcom/) ---
    // Reads the file beneath the loading archive into the empty document; false when it has no
    // level-0 HEAD line (nothing was added). The archive's bytes are read once: the import lets
    // go of them as it reads, and they are not to be read again.
    bool ImportGedcom(Archive& ar);
    // Whether the bytes, decoded as the import decodes a file, hold a level-0 HEAD line.
    static bool HoldsGedcomHeader(std::span<const uint8_t> bytes);
    // Writes the whole document as GEDCOM into the storing archive, in the form a save of a
    // GEDCOM file writes (5.0 unless Save As chose another; a new or opened database is 5.0).
    void ExportGedcom(Archive& ar);
    GedcomForm GetGedcomForm() const { return m_gedcomForm; }
    void SetGedcomForm(GedcomForm form) { m_gedcomForm = form; }

    // --- Commands of the Person, Edit, Options and About menus ---
    // The menu state of one of the document's commands (document/CommandTable.h), by the rules
    // of its row; false for commands that are not the document's.
    bool IsCommandEnabled(int id) const;
    bool IsCommandChecked(int id) const;
    // Runs one of the document's commands when its menu item is enabled (the form's buttons
    // come here too). True when the id is one of the document's commands, whether it ran or not.
    bool OnCommand(int id);

    // The questions several Person commands share. AskForPerson: the registry's person (new or
    // existing) whose name the user entered, or null. PickPartnership: one of the current
    // person's partnerships, or end() when there is none or nothing was chosen.
    CPerson* AskForPerson(std::string_view relation, bool bDefaultLastName);
    PartnerPos PickPartnership(std::string_view prompt);

    // Person menu (document/PersonAddCommands.cpp, document/PersonChangeCommands.cpp)
    void OnAddNewPerson();
    void OnAddAncestor();
    void OnAddDescendent();
    void OnAddPartner();
    void OnAddNewPicture();
    void OnAddSibling();
    void OnRenamePerson();
    void OnEditPartnership();
    void OnRemoveAncestor();
    void OnRemovePartnership();
    void OnRemovePerson();
    void OnRemovePicture();
    // Edit, Person, Options and Help menus (document/NavigationCommands.cpp)
    void OnFindPerson();
    void OnFindNext();
    void OnGoToPerson();
    void OnGoToLastName();
    void OnTreeChartOptions();
    void OnLimitGedcom();
    void OnAltDateOrder();
    void OnAbout();
    // The persons without ancestor names, keyed by their names last name first ('Smith, John
    // Paul'): what Go To Last Name offers.
    BucketMap<CPerson*> LastNameRoots() const;

    // --- Undo and redo (document/UndoCommands.cpp) ---
    // The steps are the database commands and the stores of the current person's edits. Edits
    // of the current person not yet stored (on the form, or in the working copy alone, such as a
    // new picture) are what Undo takes back first: it stores them as a step and takes that
    // back; and while they wait there is nothing to redo.
    bool CanUndo() const;
    bool CanRedo() const;
    // What the menu names the step Undo or Redo would take ("Remove This Person"); empty when
    // there is none.
    std::string UndoName() const;
    std::string RedoName() const;
    // The name the current person's edits not yet stored would take as a step.
    std::string PendingEditsName() const;
    void Undo();
    void Redo();
    const UndoHistory& History() const { return m_history; }
    // For whoever must keep the steps aside while the database is replaced, or measure them.
    UndoHistory& History() { return m_history; }

    // --- Relatives walk (document/RelativesWalk.cpp) ---
    // Marks every person of the registry with its generation relative to the current person
    // (SetGeneration: 0 the current person, -1 its parents, +1 its children...; unmarked 0 tag)
    // and its position among the parents or children it was reached through (SetOrder), and
    // gives the number of generations found above and below. A person both walks reach keeps
    // the descendants' marks. Either pointer may be null.
    void MarkRelatives(int* pAncestorGens, int* pDescendantGens);
    // The two walks from one person at a depth: the ancestors (without limit; a loop in the
    // ancestor links ends the walk) and the descendants (down to depth 25). Each returns the
    // greatest depth reached. A person reached along several lines keeps the marks of the line
    // whose positions, read from the start, are greatest: the marks a walk along every line in
    // list order would leave last. The walks take time in proportion to the persons and links,
    // not to the number of lines, and need no stack of the program's own as deep as the data.
    int MarkAncestors(CPerson* p, int depth);
    int MarkDescendants(CPerson* p, int depth);

    // --- Members ---
    PartnerList m_listPartners; // owns the partnerships, in the order added or loaded
    PersonMap m_mapPersons;     // the registry, name -> person; owns the persons
    bool m_bConverted = false;  // the last open read a text database or a GEDCOM file
    bool m_bLimitGedcom = false;
    bool m_bNewPicture = false; // a picture was (re)loaded; the form clears it when it paints
    std::vector<CPerson*> m_arrChildren; // borrowed from the registry
    CDib m_picture;                      // the current person's picture; empty when there is none
    std::vector<std::string> m_arrPartnerText;
    CPerson m_current;                   // working copy of the current person; empty name: none
    CReportSetupDlg m_reportSetup;       // report settings; they last for one run
    std::vector<CPerson*> m_arrSiblings; // borrowed; includes the current person's own object
    std::string m_strFindText;
    CTreeOptionsDlg m_treeOptions; // the tree chart's options as the dialog shows them

    // The second line of the message of a save that the file format's object limit refused.
    static const char kObjectLimitLine[];

protected:
    std::string SaveLoadMessageFor(const std::exception_ptr& error, bool saving,
                                   const std::string& path) const override;

private:
    friend class UndoStep;

    // Changes of the registry and the partnership list that the open step records.
    // RegisterPerson: a new key, under the person's name. TakePerson: out of the registry, for
    // the caller to keep (the step keeps a copy). RemovePerson: out and handed to the step.
    // Changing: returns the person or partnership after recording how it is now.
    CPerson& RegisterPerson(std::unique_ptr<CPerson> person);
    std::unique_ptr<CPerson> TakePerson(std::string_view key);
    void RemovePerson(std::string_view key);
    CPerson& Changing(CPerson& stored);
    void AppendPartnership(std::unique_ptr<CPartner> partnership);
    void RemovePartnership(PartnerPos pos);
    // Removes every partnership that involves the name.
    void RemovePartnershipsOf(std::string_view name);
    CPartner& Changing(PartnerPos pos);
    // The working copy holds what its stored person does not.
    bool HasPendingEdits() const;
    // After a step was taken back or again: the working copy is out of date, the modified flag
    // follows the saved state, and the person is shown (nobody when it is not there).
    void ShowAfterStep(const std::string& name);

    UndoHistory m_history;
    // The command whose change waits in the working copy (Add New Picture); empty: none.
    std::string m_strPendingStep;

    // The upper-cased keys FindNameContaining searches; built at the first search.
    mutable std::unique_ptr<NameSearchIndex> m_nameIndex;
    // Who names whom, for the children and siblings of each person shown; rebuilt when it no
    // longer holds.
    mutable std::unique_ptr<ChildrenIndex> m_childrenIndex;
    const ChildrenIndex& Children() const;
    // The same for the partnerships of each person shown.
    mutable std::unique_ptr<PartnerIndex> m_partnerIndex;
    const PartnerIndex& Partnerships() const;
    // Showing a person asks for both; of a large database, both are built at once when neither
    // holds (as after opening a file).
    void BuildIndexesTogether() const;

    void LoadCurrentPicture();

    // Empties the registry and the partnership list; a large database is freed on the freeing
    // thread (DeferredFree).
    void FreeDatabase();
    static void FreeDatabase(PersonMap& persons, PartnerList& partners,
                             std::unique_ptr<NameSearchIndex>& names,
                             std::unique_ptr<ChildrenIndex>& children,
                             std::unique_ptr<PartnerIndex>& partnerships);
    static constexpr size_t kFreedApartFrom = 10000;

    // What an open that may still be cancelled keeps of the database that was on show.
    struct ContentsSetAside;
    std::unique_ptr<ContentsSetAside> m_aside;

    FileFormat m_formatRead = FileFormat::none;
    GedcomForm m_gedcomForm = GedcomForm::v50;
    bool m_bSavingGedcom = false;
};
