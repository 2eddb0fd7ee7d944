/*
 * Holds the command table, the menu bar, the accelerators and the tool bar as constant arrays, and
 * hands them out as views or single rows. Small builder functions fill the table, one for each
 * sort of row, and the document's rows carry pointers to the rule functions at the top. A menu is
 * found as an unbroken run of rows and a command by the first row with its id, so the order of the
 * rows and the uniqueness of the ids both matter.
 */
#include "document/CommandTable.h"

#include "document/CKinfolioDoc.h"
#include "records/CGenDate.h"

#include <algorithm>
#include <array>

namespace {

// --- Menu state rules ---
bool HasCurrentName(const CKinfolioDoc& d) {
    // An empty name stands for having no current person, and the commands that act on a person are
    // disabled then.
    return !d.m_current.m_strName.empty();
}
// With no ancestor or one the rule holds, with two it fails. The name has to be tested as well,
// because a record without a name may also list fewer than two.
bool MayAddAncestor(const CKinfolioDoc& d) {
    return HasCurrentName(d) && d.m_current.m_ancestors.size() < 2;
}
// Serves Remove An Ancestor, which needs one to remove, and Add Sibling, where a person without
// ancestors would have none to share with the sibling.
bool HasAncestors(const CKinfolioDoc& d) {
    return !d.m_current.m_ancestors.empty();
}
// Goes by the partner lines held in the document, not by m_current, so both partnership commands
// follow whatever those lines contain when the rule is asked.
bool HasPartnerLines(const CKinfolioDoc& d) {
    return !d.m_arrPartnerText.empty();
}
// Looks only at the recorded text and not at the file, so a picture whose file is gone can still
// be removed.
bool HasPicture(const CKinfolioDoc& d) {
    return !d.m_current.m_strPicture.empty();
}
bool IsGedcomLimited(const CKinfolioDoc& d) {
    return d.m_bLimitGedcom;
}
// The date order is one setting for the whole program. The document parameter is there only to fit
// the CommandRule signature.
bool IsAltDateOrder(const CKinfolioDoc&) {
    return g_bAltDateOrder;
}

// A separator still needs its menu, since MenuItems ends a menu at the first row that names a
// different one. Its id of 0 is the value FindCommand refuses.
constexpr CommandInfo Separator(MenuId menu) {
    return {MenuItemKind::separator, menu, 0, "", "", "", CommandTarget::none, nullptr, nullptr};
}

// Carries no rules: the document's state queries answer false for rows with this target, so a rule
// given here would not be asked by them.
constexpr CommandInfo Framework(MenuId menu, int id, const char* text, const char* shortcut,
                                const char* prompt) {
    return {MenuItemKind::command,    menu,    id,     text, shortcut, prompt,
            CommandTarget::framework, nullptr, nullptr};
}

// The row keeps its text, key and prompt and can be found by id, but the document does not count
// it among its own commands.
constexpr CommandInfo Unhandled(MenuId menu, int id, const char* text, const char* shortcut,
                                const char* prompt) {
    return {MenuItemKind::command, menu,    id,     text, shortcut, prompt,
            CommandTarget::none,   nullptr, nullptr};
}

// Leaving the rules out means always enabled and never checked. A row with only a check rule must
// pass nullptr for the enabled rule first, as LimitGedcom does; otherwise its check rule would
// decide whether it can be used.
constexpr CommandInfo Doc(MenuId menu, int id, const char* text, const char* shortcut,
                          const char* prompt, CommandRule enabled = nullptr,
                          CommandRule checked = nullptr) {
    return {MenuItemKind::command,   menu,    id,     text, shortcut, prompt,
            CommandTarget::document, enabled, checked};
}

using M = MenuId;

// The prompts of the framework's own commands are the customary ones of such programs.
const CommandInfo kTable[] = {
    // File
    Framework(M::file, cmd::FileNew, "&New", "", "Create a new document"),
    Framework(M::file, cmd::FileOpen, "&Open...\tCtrl+O", "Ctrl+O", "Open an existing document"),
    Framework(M::file, cmd::FileSave, "&Save\tCtrl+S", "Ctrl+S", "Save the active document"),
    Framework(M::file, cmd::FileSaveAs, "Save &As...", "",
              "Save the active document with a new name"),
    Separator(M::file),
    Framework(M::file, cmd::FilePrint, "&Print...\tCtrl+Shift+P", "Ctrl+Shift+P",
              "Choose a report and send it to the printer"),
    Framework(M::file, cmd::FilePrintPreview, "Print Pre&view\tCtrl+P", "Ctrl+P",
              "Choose a report and preview it on the display before printing"),
    Framework(M::file, cmd::FilePrintSetup, "P&rint Setup...", "",
              "Change the printer and printing options"),
    Separator(M::file),
    {MenuItemKind::recentFiles, M::file, cmd::FileRecent1, "", "", "Open this document",
     CommandTarget::framework, nullptr, nullptr},
    Separator(M::file),
    Framework(M::file, cmd::AppExit, "E&xit\tCtrl+Q", "Ctrl+Q",
              "Quit the application; prompts to save documents"),

    // Edit
    // The window names the step they take after "&Undo" and "&Redo".
    Framework(M::edit, cmd::EditUndo, "&Undo\tCtrl+Z", "Ctrl+Z", "Undo the last action"),
    Framework(M::edit, cmd::EditRedo, "&Redo\tCtrl+Y", "Ctrl+Y",
              "Redo the previously undone action"),
    Separator(M::edit),
    Unhandled(M::edit, cmd::EditCut, "Cu&t\tCtrl+X", "Ctrl+X",
              "Cut the selection and put it on the Clipboard"),
    Unhandled(M::edit, cmd::EditCopy, "&Copy\tCtrl+C", "Ctrl+C",
              "Copy the selection and put it on the Clipboard"),
    Unhandled(M::edit, cmd::EditPaste, "&Paste\tCtrl+V", "Ctrl+V", "Insert Clipboard contents"),
    Separator(M::edit),
    Doc(M::edit, cmd::FindPerson, "&Find Person...\tCtrl+F", "Ctrl+F",
        "Search for a person using a portion of the name"),
    Doc(M::edit, cmd::FindNext, "Find Next\tF3", "F3",
        "Find next person that matches the search string entered for \"Find Person...\""),

    // Person
    Doc(M::person, cmd::AddNewPerson, "Add &New Person\tCtrl+N", "Ctrl+N",
        "Create a new (unrelated) person"),
    Doc(M::person, cmd::AddAncestor, "Add &Ancestor...\tCtrl+A", "Ctrl+A",
        "Add an ancestor for this person", MayAddAncestor),
    Doc(M::person, cmd::AddDescendent, "Add &Descendent...\tCtrl+D", "Ctrl+D",
        "Add a descendent for this person", HasCurrentName),
    Doc(M::person, cmd::AddPartner, "Add Pa&rtner...\tCtrl+R", "Ctrl+R",
        "Add a partnership for this person", HasCurrentName),
    Doc(M::person, cmd::AddNewPicture, "Add New Pic&ture...\tCtrl+T", "Ctrl+T",
        "Choose a picture file to display for this person", HasCurrentName),
    Doc(M::person, cmd::AddSibling, "Add &Sibling...\tCtrl+I", "Ctrl+I",
        "Add a sibling for this person (will have the same ancestors)", HasAncestors),
    Separator(M::person),
    Doc(M::person, cmd::GoToPerson, "Go To Person...\tCtrl+G", "Ctrl+G",
        "Displays the names of all people in the database"),
    Doc(M::person, cmd::GoToLastName, "Go To Last Name...\tCtrl+L", "Ctrl+L",
        "Displays last names of people with no known ancestors "),
    Separator(M::person),
    Doc(M::person, cmd::RenamePerson, "Rename This Person...", "",
        "Enter a new name for this person", HasCurrentName),
    Doc(M::person, cmd::EditPartnership, "&Edit A Partnership...", "",
        "Change the dates for an partnership", HasPartnerLines),
    Separator(M::person),
    Doc(M::person, cmd::RemoveAncestor, "Remove An Ancestor...", "",
        "Remove an ancestor for this person", HasAncestors),
    Doc(M::person, cmd::RemovePartnership, "Remove A Partnership...", "",
        "Remove a partnership for this person", HasPartnerLines),
    Doc(M::person, cmd::RemovePerson, "Remove This Person", "",
        "Remove this person COMPLETELY from the list of people", HasCurrentName),
    Doc(M::person, cmd::RemovePicture, "Remove The Picture", "",
        "Stop displaying a picture for this person", HasPicture),

    // View: the window keeps the check marks (whether the bars are shown).
    Framework(M::view, cmd::ViewToolbar, "&Toolbar", "", "Show or hide the toolbar"),
    Framework(M::view, cmd::ViewStatusBar, "&Status Bar", "", "Show or hide the status bar"),

    // Options
    Doc(M::options, cmd::TreeChartOptions, "Tree Chart Options...", "",
        "Brings up dialog to select options for the tree chart report"),
    Doc(M::options, cmd::LimitGedcom, "Limit GEDCOM fields imported", "",
        "Limits which types of GEDCOM data are loaded into biography box", nullptr,
        IsGedcomLimited),
    Doc(M::options, cmd::AltDateOrder, "Alt. date order (dd/mm/yyyy)", "",
        "Selects dd/mm/yy dates instead of mm/dd/yy dates", nullptr, IsAltDateOrder),

    // Help
    Framework(M::help, cmd::HelpIndex, "&Index", "", "List Help topics"),
    Framework(M::help, cmd::HelpUsing, "&Using Help", "",
              "Display instructions about how to use help"),
    Separator(M::help),
    Doc(M::help, cmd::About, "&About Kinfolio...", "",
        "Display program information, version number and copyright"),

    // Keys and tool-bar buttons only
    Framework(M::none, cmd::Help, "", "F1", "Display help for current task or command"),
    Framework(M::none, cmd::ContextHelp, "", "Shift+F1",
              "Display help for clicked on buttons, menus and windows"),
    Framework(M::none, cmd::DefaultHelp, "", "", "List Help topics"),
    Framework(M::none, cmd::NextPane, "", "F6", "Switch to the next window pane"),
    Framework(M::none, cmd::PrevPane, "", "Shift+F6", "Switch back to the previous window pane"),
};

// Menu none has no entry, which keeps the commands that have only a key or a button out of the
// bar.
const MenuInfo kMenuBar[] = {
    {M::file, "&File"}, {M::edit, "&Edit"},       {M::person, "&Person"},
    {M::view, "&View"}, {M::options, "&Options"}, {M::help, "&Help"},
};

// Nothing derives these keys from the command table, so a changed shortcut has to be altered here,
// in the row's shortcut and in its menu text. A command may have several keys, as EditRedo has
// Ctrl+Y and Ctrl+Shift+Z, but a key should stand here only once.
const AcceleratorInfo kAccelerators[] = {
    {"Ctrl+A", cmd::AddAncestor},
    {"Ctrl+C", cmd::EditCopy},
    {"Ctrl+D", cmd::AddDescendent},
    {"Ctrl+F", cmd::FindPerson},
    {"Ctrl+G", cmd::GoToPerson},
    {"Ctrl+I", cmd::AddSibling},
    {"Ctrl+L", cmd::GoToLastName},
    {"Ctrl+N", cmd::AddNewPerson},
    {"Ctrl+O", cmd::FileOpen},
    {"Ctrl+P", cmd::FilePrintPreview},
    {"Ctrl+Shift+P", cmd::FilePrint},
    {"Ctrl+Q", cmd::AppExit},
    {"Ctrl+R", cmd::AddPartner},
    {"Ctrl+S", cmd::FileSave},
    {"Ctrl+T", cmd::AddNewPicture},
    {"Ctrl+V", cmd::EditPaste},
    {"Alt+Backspace", cmd::EditUndo},
    {"Shift+Del", cmd::EditCut},
    {"F1", cmd::Help},
    {"Shift+F1", cmd::ContextHelp},
    {"F3", cmd::FindNext},
    {"F6", cmd::NextPane},
    {"Shift+F6", cmd::PrevPane},
    {"Ctrl+Ins", cmd::EditCopy},
    {"Shift+Ins", cmd::EditPaste},
    {"Ctrl+X", cmd::EditCut},
    {"Ctrl+Z", cmd::EditUndo},
    {"Ctrl+Y", cmd::EditRedo},
    {"Ctrl+Shift+Z", cmd::EditRedo},
};

// The zeros can mark gaps because no command has the id 0; they split the buttons into three
// groups.
const int kToolBar[] = {
    cmd::FileNew,   cmd::FileOpen, cmd::FileSave,    0,
    cmd::EditCut,   cmd::EditCopy, cmd::EditPaste,   0,
    cmd::FilePrint, cmd::About,    cmd::ContextHelp,
};

} // namespace

// The arrays live as long as the program, so the views and row pointers returned from here on stay
// valid and need no freeing.
std::span<const CommandInfo> CommandTable() {
    return kTable;
}

std::span<const MenuInfo> MenuBar() {
    return kMenuBar;
}

// Returns a view of the table itself, without copying. A row placed apart from the others of its
// menu would be left out.
std::span<const CommandInfo> MenuItems(MenuId menu) {
    // The rows of a menu stand together in the table.
    const CommandInfo* first =
        std::find_if(std::begin(kTable), std::end(kTable),
                     [menu](const CommandInfo& c) { return c.menu == menu; });
    // The search goes on from the first row found. For menu none, which stands last, it runs to
    // the end of the table; for a menu without rows both pointers are the end and the span is
    // empty.
    const CommandInfo* last = std::find_if(first, std::end(kTable),
                                           [menu](const CommandInfo& c) { return c.menu != menu; });
    // For the help menu this is 4: two commands, a separator and About.
    return {first, static_cast<size_t>(last - first)};
}

const CommandInfo* FindCommand(int id) {
    // Separators share the id 0, so without this test a lookup of 0 would return the first of
    // them.
    if (id == 0)
        return nullptr;
    for (const CommandInfo& c : kTable) {
        if (c.id == id)
            return &c;
        // One row stands for a whole range of ids: with FileRecent1 at 57616 and a count of 4, the
        // ids 57616 to 57619 lead to it and 57620 does not.
        if (c.kind == MenuItemKind::recentFiles && id >= c.id && id < c.id + cmd::FileRecentCount)
            return &c;
    }
    // Callers must expect null; the document's state queries turn it into disabled and unchecked.
    return nullptr;
}

std::span<const AcceleratorInfo> Accelerators() {
    return kAccelerators;
}

std::span<const int> ToolBarButtons() {
    return kToolBar;
}
