/*
 * Checks the fixed tables behind the menus, keys and tool bar; no document or window is needed.
 * MenuItems gives the rows of one menu, and FindCommand finds a row by its id. The accelerators
 * and tool bar buttons carry only ids, so the tests look these up in the command table to show
 * that the lists agree. A command added, moved or given another key has to be changed here as
 * well.
 */
#include "document/CommandTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// A separator has id 0 and is kept in the result, so the expected lists fix its place as well as
// the order of the commands.
std::vector<int> IdsOf(MenuId menu) {
    std::vector<int> ids;
    for (const CommandInfo& c : MenuItems(menu))
        ids.push_back(c.id);
    return ids;
}

} // namespace

TEST(CommandTable, MenusListTheirCommandsInOrderWithSeparators) {
    EXPECT_EQ(IdsOf(MenuId::person),
              (std::vector<int>{cmd::AddNewPerson, cmd::AddAncestor, cmd::AddDescendent,
                                cmd::AddPartner, cmd::AddNewPicture, cmd::AddSibling, 0,
                                cmd::GoToPerson, cmd::GoToLastName, 0, cmd::RenamePerson,
                                cmd::EditPartnership, 0, cmd::RemoveAncestor,
                                cmd::RemovePartnership, cmd::RemovePerson, cmd::RemovePicture}));
    EXPECT_EQ(IdsOf(MenuId::options),
              (std::vector<int>{cmd::TreeChartOptions, cmd::LimitGedcom, cmd::AltDateOrder}));
    EXPECT_EQ(IdsOf(MenuId::edit),
              (std::vector<int>{cmd::EditUndo, cmd::EditRedo, 0, cmd::EditCut, cmd::EditCopy,
                                cmd::EditPaste, 0, cmd::FindPerson, cmd::FindNext}));
    // The recent files have a single row here, under their first id, however many names the menu
    // shows.
    EXPECT_EQ(IdsOf(MenuId::file),
              (std::vector<int>{cmd::FileNew, cmd::FileOpen, cmd::FileSave, cmd::FileSaveAs, 0,
                                cmd::FilePrint, cmd::FilePrintPreview, cmd::FilePrintSetup, 0,
                                cmd::FileRecent1, 0, cmd::AppExit}));
    EXPECT_EQ(IdsOf(MenuId::view), (std::vector<int>{cmd::ViewToolbar, cmd::ViewStatusBar}));
    EXPECT_EQ(IdsOf(MenuId::help),
              (std::vector<int>{cmd::HelpIndex, cmd::HelpUsing, 0, cmd::About}));

    std::vector<MenuId> bar;
    for (const MenuInfo& m : MenuBar())
        bar.push_back(m.menu);
    EXPECT_EQ(bar, (std::vector<MenuId>{MenuId::file, MenuId::edit, MenuId::person, MenuId::view,
                                        MenuId::options, MenuId::help}));
}

TEST(CommandTable, TextsKeepTheirMnemonicsTabsAndOddities) {
    // The ampersand marks the mnemonic letter, and the tab parts the label from the key shown
    // beside it.
    EXPECT_STREQ(FindCommand(cmd::AddDescendent)->text, "Add &Descendent...\tCtrl+D");
    EXPECT_STREQ(FindCommand(cmd::EditPartnership)->prompt, "Change the dates for an partnership");
    // Compared character by character, including the blank at the end.
    EXPECT_STREQ(FindCommand(cmd::GoToLastName)->prompt,
                 "Displays last names of people with no known ancestors ");
    EXPECT_STREQ(FindCommand(cmd::FindNext)->prompt,
                 "Find next person that matches the search string entered for \"Find Person...\"");
    EXPECT_STREQ(FindCommand(cmd::FilePrint)->text, "&Print...\tCtrl+Shift+P");
}

TEST(CommandTable, EveryMenuShortcutIsTheKeyAfterTheTabAndAnAccelerator) {
    // Key and id are held as a pair, so a key that is bound to a different command counts as
    // missing.
    std::set<std::pair<std::string, int>> keys;
    for (const AcceleratorInfo& a : Accelerators())
        keys.insert({a.key, a.id});
    for (const CommandInfo& c : CommandTable()) {
        // Separators and the recent files have no shortcut of their own to compare.
        if (c.kind != MenuItemKind::command)
            continue;
        const std::string text = c.text;
        const auto tab = text.find('\t');
        if (c.menu != MenuId::none) {
            // With no tab the shortcut must be empty. For "&Print...\tCtrl+Shift+P" the part after
            // the tab, Ctrl+Shift+P, must equal it.
            EXPECT_EQ(tab == std::string::npos ? "" : text.substr(tab + 1), c.shortcut) << c.id;
        }
        // Also checked for rows outside the menus, whose text need not show the key.
        if (*c.shortcut) {
            EXPECT_TRUE(keys.count({c.shortcut, c.id})) << c.shortcut;
        }
    }
}

TEST(CommandTable, IdsAreUniqueAndEveryKeyAndButtonHasARow) {
    std::set<int> ids;
    for (const CommandInfo& c : CommandTable())
        if (c.id != 0) {
            // The second member of the result is false when the id was already in the set.
            // Separators share 0 and are left out.
            EXPECT_TRUE(ids.insert(c.id).second) << c.id;
        }
    // The test above only goes from the rows to the keys; this count also catches a key added or
    // dropped that no row mentions.
    EXPECT_EQ(std::size(Accelerators()), 29u) << "the old 27 and two keys of Redo";
    for (const AcceleratorInfo& a : Accelerators())
        EXPECT_NE(FindCommand(a.id), nullptr) << a.key;
    for (int id : ToolBarButtons())
        if (id != 0) {
            EXPECT_NE(FindCommand(id), nullptr) << id;
        }
    // The recent files take four ids in a row, from FileRecent1 to FileRecent1 + 3, and the next
    // one belongs to nothing.
    EXPECT_EQ(FindCommand(cmd::FileRecent1 + 3)->kind, MenuItemKind::recentFiles);
    EXPECT_EQ(FindCommand(cmd::FileRecent1 + 4), nullptr);
    // Separator rows have id 0, but a lookup of 0 must not return one of them.
    EXPECT_EQ(FindCommand(0), nullptr);
}

TEST(CommandTable, WhoHandlesWhat) {
    EXPECT_EQ(FindCommand(cmd::About)->target, CommandTarget::document);
    EXPECT_EQ(FindCommand(cmd::TreeChartOptions)->target, CommandTarget::document);
    EXPECT_EQ(FindCommand(cmd::FileOpen)->target, CommandTarget::framework);
    EXPECT_EQ(FindCommand(cmd::EditCut)->target, CommandTarget::none);
    // The window: the focused field's typing comes before the database's steps.
    EXPECT_EQ(FindCommand(cmd::EditUndo)->target, CommandTarget::framework);
    EXPECT_EQ(FindCommand(cmd::EditRedo)->target, CommandTarget::framework);
    // Every command in the Person menu goes to the document; the check on the kind passes over the
    // separators.
    for (const CommandInfo& c : MenuItems(MenuId::person))
        if (c.kind == MenuItemKind::command) {
            EXPECT_EQ(c.target, CommandTarget::document) << c.id;
        }
    // Only the presence of a check mark function is tested here, not its answer.
    EXPECT_NE(FindCommand(cmd::LimitGedcom)->checked, nullptr);
    EXPECT_NE(FindCommand(cmd::AltDateOrder)->checked, nullptr);
}
