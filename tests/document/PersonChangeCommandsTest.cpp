/*
 * Runs the commands that rename, edit or remove what the database already holds, and checks how
 * far each change reaches. People refer to each other by name, so a rename has to visit children
 * and partnerships, while a removal leaves the name with the children. When the current person has
 * several partnerships, a name dialog first picks one by its text line; with a single one that
 * step is skipped. Removing a partnership, a person or a picture asks for confirmation, and the
 * tests take both answers. The modified flag is often cleared midway to show that a later step
 * changes nothing.
 */
#include "document/CommandFixture.h"

// --- Rename This Person ---

TEST_F(CommandTest, RenameReachesEveryChildAndPartnership) {
    AddPerson(doc, "John Smith");
    AddPerson(doc, "Mary Jones");
    AddPerson(doc, "Ann Smith", {"John Smith", "Mary Jones"});
    AddPerson(doc, "Bob Smith", {"Mary Jones", "John Smith"});
    // John is placed first in Ann's ancestors, second in Bob's and second in the partnership, so
    // the rename has to find him in every position.
    AddPartner(doc, "Mary Jones", "John Smith");
    Start("John Smith");
    Run(cmd::RenamePerson, {DialogAnswer::TypeName("jack smith")});
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.dialogs[0].prompt, "Enter a new name for John Smith");
    EXPECT_EQ(host.dialogs[0].preset, "John Smith");
    EXPECT_EQ(host.dialogs[0].entries.size(), 4u) << "the registry's names";

    EXPECT_EQ(doc.LookupPerson("John Smith"), nullptr);
    EXPECT_EQ(Stored("Jack Smith").m_strName, "Jack Smith");
    // The old name is taken out and the new one appended: {John, Mary} becomes {Mary, Jack}, while
    // Bob's {Mary, John} keeps its order. Code must not rely on the order of ancestors surviving a
    // rename.
    EXPECT_EQ(AncestorsOf("Ann Smith"), (Names{"Mary Jones", "Jack Smith"})) << "moved to the end";
    EXPECT_EQ(AncestorsOf("Bob Smith"), (Names{"Mary Jones", "Jack Smith"}));
    // In a partnership the name is replaced in its own slot, so Jack is still the second partner.
    EXPECT_EQ(doc.m_listPartners.front()->GetPartner2(), "Jack Smith");
    EXPECT_EQ(doc.m_current.m_strName, "Jack Smith");
    EXPECT_EQ(doc.m_arrChildren.size(), 2u);
    EXPECT_EQ(doc.m_arrPartnerText, Names{"Mary Jones:  to "});
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetPersonCount(), 4u);
}

TEST_F(CommandTest, RenameToAUsedNameChangesNothing) {
    AddPerson(doc, "John Smith");
    AddPerson(doc, "Ann Smith");
    Start("John Smith");
    // The person's own present name counts as used too, and 'ann smith' is matched by its normal
    // form. Unlike adding, a rename offers no link to the existing person, since two records
    // cannot share a key.
    for (const char* name : {"John Smith", "ann smith"}) {
        Run(cmd::RenamePerson, {DialogAnswer::TypeName(name)});
        EXPECT_EQ(Messages(), Names{"This name was already entered"});
        EXPECT_EQ(host.messages[0].buttons, MsgButtons::ok);
        EXPECT_NE(doc.LookupPerson("John Smith"), nullptr);
        EXPECT_FALSE(doc.IsModified());
    }
    Run(cmd::RenamePerson, {DialogAnswer::Cancel(DialogKind::enterName)});
    // An empty name is treated like Cancel, without a message.
    Run(cmd::RenamePerson, {DialogAnswer::TypeName("")});
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(doc.m_current.m_strName, "John Smith");
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(CommandTest, RenameKeepsTheEditsNotYetStored) {
    AddPerson(doc, "John Smith");
    Start("John Smith");
    // This text exists only in the working copy. The rename has to store it along with the new
    // name, or showing the person again from the registry would lose it.
    doc.m_current.m_strBiography = "typed on the form";
    Run(cmd::RenamePerson, {DialogAnswer::TypeName("Jack Smith")});
    EXPECT_EQ(Stored("Jack Smith").m_strBiography, "typed on the form");
    EXPECT_EQ(doc.m_current.m_strBiography, "typed on the form");
}

// --- Edit A Partnership and the choice of a partnership ---

TEST_F(CommandTest, EditTheOnlyPartnershipWithoutAChoice) {
    AddPerson(doc, "John Smith");
    AddPerson(doc, "Mary Jones");
    AddPartner(doc, "Mary Jones", "John Smith", "1900", "1950");
    Start("John Smith");
    EXPECT_TRUE(doc.IsCommandEnabled(cmd::EditPartnership));
    // Empty texts are a valid entry and erase both dates, 1900 and 1950.
    Run(cmd::EditPartnership, {DialogAnswer::EditPartner("", "")});
    ASSERT_EQ(host.dialogs.size(), 1u) << "no choice dialog";
    // John was added as the second partner, but the dialog puts the current person first.
    EXPECT_EQ(host.dialogs[0].partner1, "John Smith");
    EXPECT_EQ(host.dialogs[0].partner2, "Mary Jones");
    const CPartner& k = *doc.m_listPartners.front();
    EXPECT_FALSE(k.m_began.IsKnown()) << "emptied: both dates unknown";
    EXPECT_FALSE(k.m_ended.IsKnown());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.m_arrPartnerText, Names{"Mary Jones:  to "});
}

// Showing a partnership and pressing OK must not alter it, so the text made from a date has to
// parse back to the same date. '31/12/1950' is a date only with the day first, and '6/1/1920' is
// valid but different in each order, so writing and reading must follow the same setting.
TEST_F(CommandTest, EditAPartnershipOpensWithItsOwnDates) {
    struct Case {
        const char* began;
        const char* ended;
        bool altOrder;
    };
    // Full, month-and-year, year-only and unknown dates, in both date orders.
    const Case cases[] = {
        {"6/1/1920", "12/31/1950", false},
        {"6/1/1920", "31/12/1950", true},
        {"3/1899", "1950", false},
        {"", "1950", false},
        {"", "", true},
    };
    // The date order is a global that other tests share, so its value is noted here and put back
    // after the loop.
    const bool savedOrder = g_bAltDateOrder;
    for (const Case& c : cases) {
        // Has to come before AddPartner, whose date texts are read in the order then in force.
        g_bAltDateOrder = c.altOrder;
        doc.DeleteContents();
        host.dialogs.clear();
        AddPerson(doc, "John Smith");
        AddPerson(doc, "Mary Jones");
        AddPartner(doc, "Mary Jones", "John Smith", c.began, c.ended);
        Start("John Smith");
        // A copy, not a reference: the command changes the partnership in place, and a reference
        // would compare it with itself.
        const CPartner before = *doc.m_listPartners.front();
        Run(cmd::EditPartnership, {DialogAnswer::EditPartner(c.began, c.ended)});
        ASSERT_EQ(host.dialogs.size(), 1u);
        EXPECT_EQ(host.dialogs[0].began, c.began);
        EXPECT_EQ(host.dialogs[0].ended, c.ended);
        const CPartner& after = *doc.m_listPartners.front();
        EXPECT_EQ(after.m_began, before.m_began) << "OK as shown keeps the dates: " << c.began;
        EXPECT_EQ(after.m_ended, before.m_ended) << c.ended;
    }
    g_bAltDateOrder = savedOrder;
}

TEST_F(CommandTest, EditAPartnershipKeepsADateThatDoesNotParse) {
    AddPerson(doc, "John Smith");
    AddPerson(doc, "Mary Jones");
    AddPartner(doc, "John Smith", "Mary Jones", "1900", "1950");
    Start("John Smith");
    // 13/40/1901 is no date in either order, so the start stays at 1900, whereas an empty text
    // would have erased it. Each date is taken on its own: the end still changes from 1950 to
    // 1960.
    Run(cmd::EditPartnership, {DialogAnswer::EditPartner("13/40/1901", "1960")});
    EXPECT_EQ(doc.m_listPartners.front()->m_began.m_nYear, 1900);
    EXPECT_EQ(doc.m_listPartners.front()->m_ended.m_nYear, 1960);
    doc.SetModifiedFlag(false);
    Run(cmd::EditPartnership, {DialogAnswer::Cancel(DialogKind::editPartner)});
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(CommandTest, WithSeveralPartnershipsTheLineIsChosen) {
    AddPerson(doc, "John Smith");
    AddPerson(doc, "Ann Brown");
    AddPerson(doc, "Mary Jones");
    AddPartner(doc, "John Smith", "Mary Jones", "6/1/1920");
    AddPartner(doc, "Ann Brown", "John Smith", "1930");
    Start("John Smith");
    const Names lines{"Mary Jones: 6/1/1920 to ", "Ann Brown: 1930 to "};
    // The lines follow the order in which the partnerships were added, not the alphabet, so Mary
    // comes before Ann.
    ASSERT_EQ(doc.m_arrPartnerText, lines);

    // Taken from the list: the dialog returns the line in a name's normal form.
    Run(cmd::EditPartnership,
        {DialogAnswer::PickName(lines[0]), DialogAnswer::EditPartner("1921", "")});
    // A picked name accounts for two of the three recorded dialogs, so the dates dialog is at
    // index 2. With a typed name it would be at index 1.
    ASSERT_EQ(host.dialogs.size(), 3u);
    EXPECT_EQ(host.dialogs[0].prompt, "Edit this partner for John Smith");
    EXPECT_EQ(host.dialogs[0].preset, "Ann Brown: 1930 to ") << "the last line";
    // The dialog lists the lines sorted, with Ann first, so a position in this list is not a
    // position in m_arrPartnerText.
    EXPECT_EQ(host.dialogs[0].entries, (Names{lines[1], lines[0]}));
    EXPECT_EQ(host.dialogs[2].partner2, "Mary Jones");
    EXPECT_EQ(host.dialogs[2].began, "6/1/1920") << "the chosen partnership's dates";
    EXPECT_EQ(doc.m_listPartners.front()->m_began.m_nYear, 1921);

    // The preset confirmed: the last line.
    Run(cmd::EditPartnership,
        {DialogAnswer::TypeName("Ann Brown: 1930 to "), DialogAnswer::EditPartner("1931", "")});
    // Ann's line still has its old text, because the edit before this one touched only Mary's
    // partnership.
    EXPECT_EQ(doc.m_listPartners.back()->m_began.m_nYear, 1931);

    // The partner's name typed.
    Run(cmd::EditPartnership,
        {DialogAnswer::TypeName("mary jones"), DialogAnswer::EditPartner("1922", "")});
    // The name alone, in its normal form, is enough to find the partnership, even though Mary's
    // line now contains 1921.
    EXPECT_EQ(doc.m_listPartners.front()->m_began.m_nYear, 1922);

    // Something else, or Cancel: nothing.
    doc.SetModifiedFlag(false);
    // Text that matches no line and no partner ends the command before the dates dialog, as Cancel
    // does.
    Run(cmd::EditPartnership, {DialogAnswer::TypeName("Nobody")});
    Run(cmd::EditPartnership, {DialogAnswer::Cancel(DialogKind::enterName)});
    EXPECT_FALSE(doc.IsModified());
}

// --- Remove An Ancestor ---

TEST_F(CommandTest, RemoveAnAncestorOffersTheAncestors) {
    // Neither ancestor is registered as a person. The command works on the names in John's list
    // and needs no record behind them.
    AddPerson(doc, "John Smith", {"Peter Smith", "Mary Brown"});
    Start("John Smith");
    Run(cmd::RemoveAncestor, {DialogAnswer::TypeName("peter smith")});
    EXPECT_EQ(host.dialogs[0].prompt, "Remove this ancestor from John Smith");
    EXPECT_EQ(host.dialogs[0].preset, "");
    EXPECT_EQ(host.dialogs[0].entries, (Names{"Mary Brown", "Peter Smith"}));
    EXPECT_EQ(AncestorsOf("John Smith"), Names{"Mary Brown"});
    EXPECT_TRUE(doc.IsModified()) << "by storing the working copy";

    doc.SetModifiedFlag(false);
    // A name that is not among the ancestors is ignored silently, and the document stays
    // unmodified.
    Run(cmd::RemoveAncestor, {DialogAnswer::TypeName("Someone Else")});
    Run(cmd::RemoveAncestor, {DialogAnswer::Cancel(DialogKind::enterName)});
    EXPECT_EQ(AncestorsOf("John Smith"), Names{"Mary Brown"});
    EXPECT_FALSE(doc.IsModified());
}

// --- Remove A Partnership ---

TEST_F(CommandTest, RemoveAPartnershipAsksFirst) {
    AddPerson(doc, "John Smith");
    AddPerson(doc, "Mary Jones");
    AddPartner(doc, "John Smith", "Mary Jones");
    Start("John Smith");
    // With one partnership there is nothing to choose, so no dialog answer is scripted, only the
    // reply to the question.
    Run(cmd::RemovePartnership, {}, {MsgResult::cancel});
    EXPECT_EQ(Messages(), Names{"Remove this partner"});
    EXPECT_EQ(host.messages[0].buttons, MsgButtons::okCancel);
    EXPECT_EQ(doc.m_listPartners.size(), 1u);
    EXPECT_FALSE(doc.IsModified());

    Run(cmd::RemovePartnership, {}, {MsgResult::ok});
    EXPECT_TRUE(doc.m_listPartners.empty());
    EXPECT_TRUE(doc.m_arrPartnerText.empty());
    EXPECT_TRUE(doc.IsModified());
    // Both commands depend on the current person having a partnership, so losing the last one
    // disables them together.
    EXPECT_FALSE(doc.IsCommandEnabled(cmd::RemovePartnership));
    EXPECT_FALSE(doc.IsCommandEnabled(cmd::EditPartnership));
}

TEST_F(CommandTest, RemoveTheChosenOfSeveralPartnerships) {
    AddPerson(doc, "John Smith");
    AddPerson(doc, "Ann Brown");
    AddPerson(doc, "Mary Jones");
    AddPartner(doc, "John Smith", "Mary Jones");
    AddPartner(doc, "John Smith", "Ann Brown");
    Start("John Smith");
    // Both dates are unknown, which leaves two spaces after the colon. The normal form of a name
    // has no double spaces, so the returned line has to be matched in that form rather than by its
    // exact text.
    Run(cmd::RemovePartnership, {DialogAnswer::PickName("Mary Jones:  to ")}, {MsgResult::ok});
    EXPECT_EQ(host.dialogs[0].prompt, "Remove this partner from John Smith");
    EXPECT_EQ(doc.m_arrPartnerText, Names{"Ann Brown:  to "});
}

// --- Remove This Person ---

TEST_F(CommandTest, RemoveThisPersonLeavesTheNameWithTheChildren) {
    AddPerson(doc, "John Smith");
    AddPerson(doc, "Mary Jones");
    AddPerson(doc, "Ann Smith", {"John Smith", "Mary Jones"});
    AddPartner(doc, "Mary Jones", "John Smith");
    // This partnership does not involve John and has to survive, which is why one is left after
    // the removal.
    AddPartner(doc, "Mary Jones", "Ann Smith");
    Start("John Smith");
    // Leaves an unstored edit on the form. If the removal stored the working copy afterwards, John
    // would be back in the registry.
    doc.m_current.m_strBiography = "edited";

    Run(cmd::RemovePerson, {}, {MsgResult::cancel});
    EXPECT_EQ(Messages(), Names{"Remove this person"});
    EXPECT_EQ(host.messages[0].buttons, MsgButtons::okCancel);
    EXPECT_NE(doc.LookupPerson("John Smith"), nullptr);

    Run(cmd::RemovePerson, {}, {MsgResult::ok});
    EXPECT_EQ(doc.LookupPerson("John Smith"), nullptr);
    EXPECT_EQ(doc.m_listPartners.size(), 1u);
    // Ann keeps 'John Smith' as an ancestor although no such person is registered now, so code
    // that follows ancestor names must expect a lookup to return null.
    EXPECT_EQ(AncestorsOf("Ann Smith"), (Names{"John Smith", "Mary Jones"}));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.m_current.m_strName, RegistryKeys(doc).front()) << "the first in order";
}

// With no first person left to show, the form goes to an empty name, and that disables the command
// that removes a person.
TEST_F(CommandTest, RemovingTheLastPersonLeavesNobodyCurrent) {
    AddPerson(doc, "John Smith");
    Start("John Smith");
    Run(cmd::RemovePerson, {}, {MsgResult::ok});
    EXPECT_EQ(doc.GetPersonCount(), 0u);
    EXPECT_EQ(doc.m_current.m_strName, "");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(doc.IsCommandEnabled(cmd::RemovePerson));
}

// --- Remove The Picture ---

TEST_F(CommandTest, RemoveThePictureAsksFirst) {
    // The path is set on the stored record before Start, because the picture is loaded when the
    // person becomes current.
    AddPerson(doc, "John Smith").m_strPicture = KINFOLIO_TEST_DATA "/one-pixel.bmp";
    Start("John Smith");
    ASSERT_NE(doc.m_picture.GetHandle(), nullptr);
    Run(cmd::RemovePicture, {}, {MsgResult::cancel});
    EXPECT_EQ(Messages(), Names{"Stop showing the picture"});
    EXPECT_NE(doc.m_picture.GetHandle(), nullptr);
    EXPECT_FALSE(doc.IsModified());

    // OK drops the loaded picture and empties the path in the working copy. The stored record
    // follows only with StoreCurrentPerson below, as when a picture is added.
    Run(cmd::RemovePicture, {}, {MsgResult::ok});
    EXPECT_EQ(doc.m_picture.GetHandle(), nullptr);
    EXPECT_EQ(doc.m_current.m_strPicture, "");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(doc.IsCommandEnabled(cmd::RemovePicture));
    doc.StoreCurrentPerson();
    EXPECT_EQ(Stored("John Smith").m_strPicture, "");
}
