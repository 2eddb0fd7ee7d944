#pragma once
// The fields and rules of the Enter Name dialog: a prompt, a name to type (or to take from a
// pick list with the "&Persons" button) and whether the name came from that list. The name
// always comes back in the normal form in which names are stored.

#include <string>
#include <vector>

class NameMapKeys;
class UiHost;

class CEnterNameDlg {
public:
    static constexpr const char* kCaption = "Enter Name";

    // Button "&Persons": runs a Pick A Person dialog over the same three sources. On OK the
    // name becomes the chosen entry and counts as picked; the window then shows the name, moves
    // the focus to OK and repaints. Returns true on OK; Cancel changes nothing.
    bool OnPersonsButton(UiHost& host);

    // A character that reaches the dialog itself (not one typed into its edit fields): any
    // character but Return makes the name count as typed again.
    void OnChar(int ch);

    // After the window has put its text into m_strName and closed with OK.
    void OnOK();

    std::string m_strPrompt; // the question, set by the caller
    std::string m_strName;   // the preset name; the result after OK
    bool m_bPicked = false;  // the name was last set from the pick list
    // The pick list's source; at most one is set (see CPickPersonDlg::PickEntries).
    const NameMapKeys* m_pNameMap = nullptr;
    const std::vector<std::string>* m_pNameArray = nullptr;
    const std::vector<std::string>* m_pNameList = nullptr;
};
