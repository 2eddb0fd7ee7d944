/*
 * Tests the name, pick and find dialogs as plain objects: a test sets their fields, calls the
 * handlers a window would call, and reads the fields back. Where one dialog opens another, or is
 * run as a whole, the scripted host supplies queued answers and records the dialogs and messages
 * shown. The dialogs get their names through pointers to containers that the test owns, so those
 * must live as long as the dialog uses them.
 */
#include "document/CEnterNameDlg.h"
#include "document/CFindPersonDlg.h"
#include "document/CPickPersonDlg.h"
#include "document/NameMapKeys.h"
#include "support/ScriptedUiHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

TEST(EnterNameDlg, OkReturnsTheNormalForm) {
    struct Case {
        const char* typed;
        const char* result;
    } cases[] = {
        {"john paul smith", "John Paul Smith"},
        {" Smith", "Smith"}, // a preset blank-and-last-name confirmed unchanged
        {"  ann   smith  ", "Ann Smith"},
        {"", ""},
    };
    for (const Case& c : cases) {
        CEnterNameDlg dlg;
        dlg.m_strName = c.typed;
        dlg.OnOK();
        EXPECT_EQ(dlg.m_strName, c.result) << c.typed;
    }
}

TEST(EnterNameDlg, PersonsButtonPicksFromTheSameSource) {
    ScriptedUiHost host;
    std::vector<std::string> ancestors{"Mary Jones", "John Smith"};
    CEnterNameDlg dlg;
    dlg.m_pNameList = &ancestors;
    dlg.m_strName = " Smith";

    // A cancelled pick must leave both the typed text and the picked flag alone.
    host.dialogAnswers.push_back(DialogAnswer::Cancel(DialogKind::pickPerson));
    EXPECT_FALSE(dlg.OnPersonsButton(host));
    EXPECT_EQ(dlg.m_strName, " Smith");
    EXPECT_FALSE(dlg.m_bPicked);

    host.dialogAnswers.push_back(DialogAnswer::Pick("Mary Jones"));
    EXPECT_TRUE(dlg.OnPersonsButton(host));
    EXPECT_EQ(dlg.m_strName, "Mary Jones");
    EXPECT_TRUE(dlg.m_bPicked);
    ASSERT_EQ(host.dialogs.size(), 2u);
    // Entry 1 is the second opening, after the cancelled one. The names come sorted, although the
    // source has Mary Jones first.
    EXPECT_EQ(host.dialogs[1].entries, (std::vector<std::string>{"John Smith", "Mary Jones"}));

    dlg.OnChar('\r');
    EXPECT_TRUE(dlg.m_bPicked) << "Return confirms, it types nothing";
    // Typing after a pick means that the text may no longer be the picked name, so the flag drops.
    dlg.OnChar('x');
    EXPECT_FALSE(dlg.m_bPicked);
}

TEST(PickPersonDlg, OneSourceByPrecedenceSortedByCollation) {
    BucketMap<std::unique_ptr<int>> map;
    // Only the keys matter to the dialog, so the values can be null.
    map.SetAt("zoe Adams", nullptr);
    map.SetAt("Ärger Bo", nullptr);
    map.SetAt("Baker Al", nullptr);
    NameMapKeys keys(map);
    std::vector<std::string> list{"List B", "List A"};
    std::vector<std::string> array{"Array B", "Array A"};

    CPickPersonDlg dlg;
    EXPECT_TRUE(dlg.PickEntries().empty());
    // The sources are added from the weakest to the strongest without taking any away: the list
    // hides the array, and the map hides both.
    dlg.m_pNameArray = &array;
    EXPECT_EQ(dlg.PickEntries(), (std::vector<std::string>{"Array A", "Array B"}));
    dlg.m_pNameList = &list;
    EXPECT_EQ(dlg.PickEntries(), (std::vector<std::string>{"List A", "List B"}));
    dlg.m_pNameMap = &keys;
    // By plain bytes the order would be Baker, zoe, Ärger; collation puts Ä with A and ignores the
    // case of z.
    EXPECT_EQ(dlg.PickEntries(), (std::vector<std::string>{"Ärger Bo", "Baker Al", "zoe Adams"}));

    dlg.OnOK("");
    EXPECT_EQ(dlg.m_strSelected, "") << "OK with nothing selected is no choice";
}

TEST(FindPersonDlg, SearchTextOfAtMost128Characters) {
    CFindPersonDlg dlg;
    dlg.m_strSearch = std::string(128, 'a');
    EXPECT_EQ(dlg.ValidateOnOK(), "");
    dlg.m_strSearch = std::string(129, 'a');
    EXPECT_EQ(dlg.ValidateOnOK(), "Please enter no more than 128 characters.");
    // Characters, not bytes: 128 two-byte letters are accepted.
    dlg.m_strSearch.clear();
    // Each ü is two bytes in UTF-8, so the text has 256 bytes but 128 characters.
    for (int i = 0; i < 128; ++i)
        dlg.m_strSearch += "\xC3\xBC";
    EXPECT_EQ(dlg.ValidateOnOK(), "");
}

TEST(ScriptedFindPerson, ARefusedTextKeepsTheDialogOpen) {
    ScriptedUiHost host;
    // Both answers are used up by one run: the first, one character too long, brings the message,
    // and the second is accepted.
    host.dialogAnswers = {DialogAnswer::Find(std::string(129, 'x')), DialogAnswer::Find("mit")};
    CFindPersonDlg dlg;
    EXPECT_TRUE(host.RunFindPerson(dlg));
    EXPECT_EQ(dlg.m_strSearch, "mit");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Please enter no more than 128 characters.");
}
