/*
 * Drives the find, go-to, date order, GEDCOM limit and About commands through a scripted host and
 * checks what becomes current, what is shown and what is stored. A test fills the registry, runs a
 * command with the answers its dialogs are to get, then reads the host's records and the document.
 * Index 0 in those records is the first dialog or message of the latest Run. The date order is a
 * global flag, so the tests that switch it save it and put it back.
 */
#include "document/CommandFixture.h"

#include "records/CGenDate.h"

namespace {

// John Smith and Ann Mitchell, with the one that comes first in registry order.
class FindTest : public CommandTest {
protected:
    void SetUp() override {
        AddPerson(doc, "John Smith");
        AddPerson(doc, "Ann Mitchell");
        AddPerson(doc, "Bob Jones");
        // The order is taken from the registry itself, so the tests do not assume that it follows
        // the order of adding or the alphabet.
        for (const std::string& key : RegistryKeys(doc))
            if (key != "Bob Jones")
                matches.push_back(key);
    }
    Names matches;
};

} // namespace

TEST_F(FindTest, FindThenFindNextThenNoMore) {
    Run(cmd::FindPerson, {DialogAnswer::Find("mit")});
    EXPECT_EQ(host.dialogs[0].preset, "");
    EXPECT_EQ(doc.m_current.m_strName, matches[0]);
    Run(cmd::FindNext);
    EXPECT_EQ(doc.m_current.m_strName, matches[1]);
    // Both matches are used up. The search does not wrap round to the first one, and the second
    // stays current.
    Run(cmd::FindNext);
    EXPECT_EQ(Messages(), Names{"No More Names Matched."});
    EXPECT_EQ(host.messages[0].buttons, MsgButtons::ok);
    EXPECT_EQ(doc.m_current.m_strName, matches[1]);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(FindTest, NoMatchIsReportedAndTheTextRemembered) {
    Start("Bob Jones");
    Run(cmd::FindPerson, {DialogAnswer::Find("xyz")});
    EXPECT_EQ(Messages(), Names{"No Names Matched."});
    EXPECT_EQ(doc.m_current.m_strName, "Bob Jones");
    // The text is kept even though nothing matched, and the next Find dialog starts with it.
    EXPECT_EQ(doc.m_strFindText, "xyz");
    Run(cmd::FindPerson, {DialogAnswer::Cancel(DialogKind::findPerson)});
    EXPECT_EQ(host.dialogs[0].preset, "xyz");
    EXPECT_EQ(doc.m_strFindText, "xyz") << "Cancel keeps the text";
}

// The find text is still empty and so matches every key. With nobody current the first Find Next
// takes the first key, and each later one the key after the current person, until the fourth has
// none left.
TEST_F(FindTest, FindNextBeforeAnyFindStepsThroughEveryone) {
    const Names all = RegistryKeys(doc);
    for (const std::string& name : all) {
        Run(cmd::FindNext);
        EXPECT_EQ(doc.m_current.m_strName, name);
    }
    Run(cmd::FindNext);
    EXPECT_EQ(Messages(), Names{"No More Names Matched."});
}

TEST_F(FindTest, FindNextFromANameThatIsNoKeyFindsNothing) {
    Start("Bob Jones");
    // Find Next continues after the current name. As this one is no key there is no place to
    // continue from, and even the empty text, which matches everyone, finds nothing.
    doc.m_current.m_strName = "Not Stored";
    Run(cmd::FindNext);
    EXPECT_EQ(Messages(), Names{"No More Names Matched."});
}

TEST_F(CommandTest, GoToPersonListsEveryName) {
    AddPerson(doc, "John Smith");
    AddPerson(doc, "Ann Smith", {"John Smith"});
    Run(cmd::GoToPerson, {DialogAnswer::Pick("Ann Smith")});
    // The list is sorted by name: Ann comes first although she was added second.
    EXPECT_EQ(host.dialogs[0].entries, (Names{"Ann Smith", "John Smith"}));
    EXPECT_EQ(doc.m_current.m_strName, "Ann Smith");
    // An empty pick and a cancelled dialog both leave the current person alone.
    Run(cmd::GoToPerson, {DialogAnswer::Pick("")});
    Run(cmd::GoToPerson, {DialogAnswer::Cancel(DialogKind::pickPerson)});
    EXPECT_EQ(doc.m_current.m_strName, "Ann Smith");
}

TEST_F(CommandTest, GoToLastNameListsTheRootsLastNameFirst) {
    AddPerson(doc, "John Paul Smith");
    AddPerson(doc, "Mary Jones");
    AddPerson(doc, "Ann Smith", {"John Paul Smith"});
    AddPerson(doc, "Bob Smith", {"Gone Person"}); // an ancestor name that leads nowhere
    Run(cmd::GoToLastName, {DialogAnswer::Pick("Smith, John Paul")});
    // Neither Ann, whose parent is in the registry, nor Bob gets an entry. The space that precedes
    // a middle name stays when there is none, hence "Jones, Mary " with a space at its end.
    EXPECT_EQ(host.dialogs[0].entries, (Names{"Jones, Mary ", "Smith, John Paul"}));
    // The entry picked was "Smith, John Paul", so the command has to get from the last-name-first
    // form back to the person's key.
    EXPECT_EQ(doc.m_current.m_strName, "John Paul Smith");
    Run(cmd::GoToLastName, {DialogAnswer::Cancel(DialogKind::pickPerson)});
    Run(cmd::GoToLastName, {DialogAnswer::Pick("")});
    EXPECT_EQ(doc.m_current.m_strName, "John Paul Smith");
}

TEST_F(CommandTest, LimitGedcomTogglesWithItsCheckMark) {
    EXPECT_FALSE(doc.IsCommandChecked(cmd::LimitGedcom));
    Run(cmd::LimitGedcom);
    EXPECT_TRUE(doc.m_bLimitGedcom);
    EXPECT_TRUE(doc.IsCommandChecked(cmd::LimitGedcom));
    Run(cmd::LimitGedcom);
    EXPECT_FALSE(doc.m_bLimitGedcom);
    EXPECT_FALSE(doc.IsCommandChecked(cmd::LimitGedcom));
    // The limit is a setting outside the database, so switching it must not mark the document as
    // changed.
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(CommandTest, AltDateOrderRewritesTheShownDates) {
    const bool saved = g_bAltDateOrder;
    g_bAltDateOrder = false;
    AddPerson(doc, "John Smith");
    Start("John Smith");
    doc.m_current.SetBornText("3/12/1850"); // as the form commits it
    const int updates = host.viewUpdates;
    Run(cmd::AltDateOrder);
    EXPECT_TRUE(g_bAltDateOrder);
    EXPECT_TRUE(doc.IsCommandChecked(cmd::AltDateOrder));
    EXPECT_EQ(host.viewUpdates, updates + 3) << "once before the switch, twice going to the person";
    // Only the text changes with the order: month 3 and day 12 stay stored, shown as "3/12/1850"
    // with the flag off and "12/3/1850" with it on.
    EXPECT_EQ(Stored("John Smith").m_born.m_nMonth, 3);
    EXPECT_EQ(Stored("John Smith").m_born.m_nDay, 12);
    EXPECT_EQ(doc.m_current.GetBornText(), "12/3/1850");
    Run(cmd::AltDateOrder);
    EXPECT_FALSE(g_bAltDateOrder);
    g_bAltDateOrder = saved;
}

namespace {

// The person form as far as the date order matters: on a refresh of the same person it stores
// the birth date text it shows, parsed in the date order of that moment, then shows the date
// again.
class FormHost : public ScriptedUiHost {
public:
    void UpdateAllViews() override {
        ScriptedUiHost::UpdateAllViews();
        CPerson& current = doc->m_current;
        // Another name means the text on the form belongs to someone else, so it is not read. If
        // the same person were refreshed right after the switch, "3/12/1850" would be parsed day
        // first and stored as 3 December.
        if (current.m_strName == lastShown && !lastShown.empty()) {
            current.m_born.Parse(bornText);
            doc->StoreCurrentPerson();
        } else {
            lastShown = current.m_strName;
        }
        // The text is formatted in the order in force now, so it can be parsed back correctly only
        // until the flag changes.
        bornText = current.m_born.Format();
    }
    CKinfolioDoc* doc = nullptr;
    std::string lastShown;
    std::string bornText;
};

} // namespace

TEST(AltDateOrder, AShownDateIsNotReadAgainInTheNewOrder) {
    const bool saved = g_bAltDateOrder;
    g_bAltDateOrder = false;
    FormHost form;
    CKinfolioDoc doc(form);
    // The document needs its host when it is constructed, so the form gets its pointer afterwards.
    // It must be set before the first refresh, which dereferences it.
    form.doc = &doc;
    AddPerson(doc, "John Smith");
    doc.GoToPerson("John Smith");
    // Set without a refresh, so the document does not know this date yet. The command must refresh
    // once in the old order, before it switches, for the date to be stored as 12 March.
    form.bornText = "3/12/1850"; // typed on the form
    EXPECT_TRUE(doc.OnCommand(cmd::AltDateOrder));
    ASSERT_NE(doc.LookupPerson("John Smith"), nullptr);
    // A reference to the stored person's own date, read again after the second switch; it relies
    // on that person object staying in place.
    const CGenDate& born = doc.LookupPerson("John Smith")->m_born;
    EXPECT_EQ(born.GetMonth(), 3);
    EXPECT_EQ(born.GetDay(), 12);
    EXPECT_EQ(form.bornText, "12/3/1850");
    EXPECT_EQ(doc.m_current.m_strName, "John Smith");
    EXPECT_TRUE(doc.OnCommand(cmd::AltDateOrder));
    EXPECT_EQ(form.bornText, "3/12/1850");
    EXPECT_EQ(born.GetMonth(), 3);
    g_bAltDateOrder = saved;
}

TEST_F(CommandTest, AboutShowsTheFourCounts) {
    Run(cmd::About);
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.dialogs[0].dialog, DialogKind::about);
    EXPECT_EQ(host.dialogs[0].persons + host.dialogs[0].partnerships + host.dialogs[0].ancestors +
                  host.dialogs[0].pictures,
              0);

    AddPerson(doc, "John Smith").m_strPicture = "john.bmp";
    AddPerson(doc, "Mary Jones");
    AddPerson(doc, "Ann Smith", {"John Smith", "Mary Jones"});
    // Ancestors are counted as names listed, not as persons found: Ann's two and Bob's one make
    // three, though "Gone Person" is not in the registry.
    AddPerson(doc, "Bob Smith", {"Gone Person"});
    AddPartner(doc, "John Smith", "Mary Jones");
    Run(cmd::About);
    EXPECT_EQ(host.dialogs[0].persons, 4);
    EXPECT_EQ(host.dialogs[0].partnerships, 1);
    EXPECT_EQ(host.dialogs[0].ancestors, 3);
    EXPECT_EQ(host.dialogs[0].pictures, 1);
}

TEST_F(CommandTest, NavigationIsAlwaysEnabled) {
    // The registry is empty and nobody is current here, so these commands may not depend on
    // either.
    for (int id : {cmd::FindPerson, cmd::FindNext, cmd::GoToPerson, cmd::GoToLastName,
                   cmd::TreeChartOptions, cmd::LimitGedcom, cmd::AltDateOrder, cmd::About})
        EXPECT_TRUE(doc.IsCommandEnabled(id)) << id;
    EXPECT_FALSE(doc.IsCommandEnabled(cmd::FileOpen)) << "not the document's";
    Run(cmd::TreeChartOptions);
}
