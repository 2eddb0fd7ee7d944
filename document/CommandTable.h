#pragma once
// Every command of the program in one table: the desktop program builds its menu bar,
// accelerators, status-bar tips and menu states from it, and the document answers the
// commands that are its own (CKinfolioDoc::OnCommand, IsCommandEnabled, IsCommandChecked).
//
// The rows of a menu stand in the order the menu shows them, separators included; the menus
// themselves follow in menu-bar order (MenuBar()), and the commands that have only a key or a
// tool-bar button come last (menu none).
//
// Texts are the program's own and are shown as they stand: `text` keeps its "&" mnemonic and
// its "\t" before the shortcut. `shortcut` repeats the key shown after the "\t" (or names the
// key of a command outside the menus) in the portable QKeySequence form ("Ctrl+Shift+P",
// "F3", "Shift+Del"); the full accelerator table, with the second and third keys some
// commands have, is Accelerators().

#include "document/CommandIds.h"

#include <span>

class CKinfolioDoc;

enum class MenuId { none, file, edit, person, view, options, help };

enum class MenuItemKind {
    command,
    separator,
    // Where the framework lists the recent files (ids cmd::FileRecent1 .. +3); shown only
    // while the list has entries, each as "&1 name" and so on.
    recentFiles,
};

// Who carries the command out.
enum class CommandTarget {
    document,  // CKinfolioDoc::OnCommand; enabled and checked by the rules of its row
    framework, // the desktop program's own handler (file, print, view, help, exit)
    none,      // listed in the menu but handled by nobody: shown disabled
};

// A rule of the menu state, evaluated whenever the menu is opened or a key is used.
using CommandRule = bool (*)(const CKinfolioDoc&);

struct CommandInfo {
    MenuItemKind kind = MenuItemKind::command;
    MenuId menu = MenuId::none;
    int id = 0;                // 0 for a separator
    const char* text = "";     // menu text, "" for separators and commands outside the menus
    const char* shortcut = ""; // "" when none
    const char* prompt = "";   // status-bar prompt
    CommandTarget target = CommandTarget::document;
    CommandRule enabled = nullptr; // document commands: null = always enabled
    CommandRule checked = nullptr; // null = never shows a check mark
};

struct MenuInfo {
    MenuId menu;
    const char* title; // with its "&" mnemonic
};

struct AcceleratorInfo {
    const char* key; // portable QKeySequence text
    int id;
};

// All rows: the menus in menu-bar order, then the commands outside the menus.
std::span<const CommandInfo> CommandTable();
// The menus of the menu bar, left to right.
std::span<const MenuInfo> MenuBar();
// The rows of one menu, in menu order.
std::span<const CommandInfo> MenuItems(MenuId menu);
// The row of a command (the recent-files row for each of the four recent-file ids); null for
// separators and unknown ids.
const CommandInfo* FindCommand(int id);
// The accelerator table: every key and its command.
std::span<const AcceleratorInfo> Accelerators();
// The tool-bar buttons left to right; 0 is a gap.
std::span<const int> ToolBarButtons();
