#pragma once
// The fields of the Pick A Person dialog: a sorted list of names (or partnership lines) to
// choose one from. The list comes from exactly one of three sources; the window shows
// PickEntries() and writes the chosen entry to m_strSelected on OK or double click.

#include <string>
#include <string_view>
#include <vector>

class NameMapKeys;

class CPickPersonDlg {
public:
    static constexpr const char* kCaption = "Pick A Person";

    // The entries of the list, in the order the list shows them (the program's collation).
    // Source precedence: the map's keys; else the list's texts; else the array's texts; else
    // nothing.
    std::vector<std::string> PickEntries() const;

    // OK or a double click: the chosen entry, empty when nothing is selected.
    void OnOK(std::string_view selectedEntry) { m_strSelected = selectedEntry; }

    std::string m_strSelected; // empty: no choice
    const NameMapKeys* m_pNameMap = nullptr;
    const std::vector<std::string>* m_pNameArray = nullptr;
    const std::vector<std::string>* m_pNameList = nullptr;
};
