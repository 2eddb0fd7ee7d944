/*
 * Runs the commands that add people, relations and pictures, with the user's answers scripted in
 * advance. A test fills the registry, makes someone current, runs a command with its dialog and
 * message answers, then inspects the recorded dialogs, the stored people and the working copy in
 * m_current. Names pass through a normal form before they are looked up, and a typed name already
 * in use leads to a question before anything is linked. The working copy and the registry are
 * separate, so some checks look at both.
 */
#include "document/CommandFixture.h"

namespace {

// Compared as a whole with the message shown, so spacing and line breaks count.
const char kNameInUse[] =
    "The name you have typed is already used for a person in the database.  Click the OK button "
    "to link to this existing person.\n\nIf you want this to be a different person, click the "
    "Cancel button and enter the name differently.  One way to differentiate between two "
    "different people with the same name is to add a parenthesized number after their name "
    "(e.g., \"John Smith, (2)\" ).";

const DialogAnswer kCancelName = DialogAnswer::Cancel(DialogKind::enterName);

} // namespace

// --- Add New Person and the name question ---

TEST_F(CommandTest, AddNewPersonRegistersTheNormalFormAndShowsIt) {
    AddPerson(doc, "Mary Jones");
    // The outer spaces go, the three inner ones become one and both words are capitalised, giving
    // 'Ann Smith' as key and as name.
    Run(cmd::AddNewPerson, {DialogAnswer::TypeName("  ann   smith ")});
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.dialogs[0].prompt, "Enter name for new person");
    EXPECT_EQ(host.dialogs[0].preset, "");
    EXPECT_EQ(host.dialogs[0].entries, Names{"Mary Jones"}) << "Persons offers the registry";
    EXPECT_EQ(Stored("Ann Smith").m_strName, "Ann Smith");
    EXPECT_EQ(doc.m_current.m_strName, "Ann Smith");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.IsCommandEnabled(cmd::AddNewPerson)) << "always, also with nobody current";
}

TEST_F(CommandTest, AddNewPersonCancelledOrEmptyAddsNobody) {
    // Three spaces have an empty normal form, which is treated like Cancel: no person with an
    // empty name is registered.
    for (const DialogAnswer& answer : {kCancelName, DialogAnswer::TypeName("   ")}) {
        Run(cmd::AddNewPerson, {answer});
        EXPECT_EQ(doc.GetPersonCount(), 0u);
        EXPECT_FALSE(doc.IsModified());
    }
}

TEST_F(CommandTest, ATypedNameInUseAsksBeforeLinking) {
    AddPerson(doc, "John Smith");
    AddPerson(doc, "Ann Smith");
    Start("John Smith");

    // 'ann smith' matches the key 'Ann Smith' only after normalising, so the question also appears
    // for a different spelling. Answering Cancel gives up the whole command, leaving no link and
    // no modified flag.
    Run(cmd::AddAncestor, {DialogAnswer::TypeName("ann smith")}, {MsgResult::cancel});
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, kNameInUse);
    EXPECT_EQ(host.messages[0].buttons, MsgButtons::okCancel);
    EXPECT_EQ(host.messages[0].icon, MsgIcon::question);
    EXPECT_EQ(host.messages[0].caption, "") << "the application's title";
    EXPECT_TRUE(AncestorsOf("John Smith").empty());
    EXPECT_FALSE(doc.IsModified());

    // OK links to the person already there, so the count stays at 2, and the link appears in both
    // the stored record and the working copy.
    Run(cmd::AddAncestor, {DialogAnswer::TypeName("ann smith")}, {MsgResult::ok});
    EXPECT_EQ(AncestorsOf("John Smith"), Names{"Ann Smith"});
    EXPECT_EQ(doc.GetPersonCount(), 2u) << "linked, not added";
    EXPECT_EQ(doc.m_current.m_ancestors, Names{"Ann Smith"});
}

// Taking a name from the list already says that the existing person is meant. The question is only
// for typed names, which may match by accident.
TEST_F(CommandTest, APickedNameLinksWithoutAsking) {
    AddPerson(doc, "John Smith");
    AddPerson(doc, "Ann Smith");
    Start("John Smith");
    Run(cmd::AddAncestor, {DialogAnswer::PickName("Ann Smith")});
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(AncestorsOf("John Smith"), Names{"Ann Smith"});
}

TEST_F(CommandTest, ANameThatChangesAgainIsRegisteredUnderTheNameItCarries) {
    // ", z" is the normal form the dialog returns, but a person given it is called "Z": it
    // must find the existing Z, not be filed under ", z" nor replace Z.
    CPerson& z = AddPerson(doc, "Z");
    z.m_strBiography = "the first Z";
    Run(cmd::AddNewPerson, {DialogAnswer::TypeName(" , z")}, {MsgResult::cancel});
    EXPECT_EQ(Messages(), Names{kNameInUse});
    EXPECT_EQ(doc.GetPersonCount(), 1u);
    EXPECT_EQ(Stored("Z").m_strBiography, "the first Z");

    // Nobody is called Q yet, so this time a person is added without a question. The loop then
    // checks the registry's rule that a key equals the name its person carries; filing someone
    // under the dialog's ', q' would break it.
    Run(cmd::AddNewPerson, {DialogAnswer::TypeName(" , q")});
    for (const auto& e : doc.m_mapPersons)
        EXPECT_EQ(e.key(), e.value->m_strName);
}

// --- Add Ancestor ---

TEST_F(CommandTest, AddAncestorPresetsTheLastNameAndIgnoresItUntouched) {
    AddPerson(doc, "John Smith");
    Start("John Smith");
    // The preset is a space and the last name, ready for a first name to be typed in front.
    // Getting it back unchanged means that nothing was entered, so no person called 'Smith' is
    // added.
    Run(cmd::AddAncestor, {DialogAnswer::TypeName(" Smith")});
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.dialogs[0].prompt, "Enter name for new ancestor: of John Smith");
    EXPECT_EQ(host.dialogs[0].preset, " Smith");
    EXPECT_EQ(doc.GetPersonCount(), 1u);
    EXPECT_FALSE(doc.IsModified());

    Run(cmd::AddAncestor, {DialogAnswer::TypeName("Peter Smith")});
    EXPECT_EQ(AncestorsOf("John Smith"), Names{"Peter Smith"});
    EXPECT_NE(doc.LookupPerson("Peter Smith"), nullptr);
    EXPECT_EQ(doc.m_current.m_strName, "John Smith") << "the form stays on the person";
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(CommandTest, AddAncestorOnlyWhileFewerThanTwo) {
    EXPECT_FALSE(doc.IsCommandEnabled(cmd::AddAncestor)) << "nobody current";
    Run(cmd::AddAncestor); // disabled: opens nothing
    EXPECT_TRUE(host.dialogs.empty());

    // Ancestors are held as names, so they can be listed here before the people themselves are
    // registered. Two is the limit: the command starts out disabled and is enabled again once one
    // of the two is removed.
    AddPerson(doc, "John Smith", {"Peter Smith", "Mary Brown"});
    AddPerson(doc, "Peter Smith");
    AddPerson(doc, "Mary Brown");
    Start("John Smith");
    EXPECT_FALSE(doc.IsCommandEnabled(cmd::AddAncestor));
    Run(cmd::RemoveAncestor, {DialogAnswer::PickName("Mary Brown")});
    EXPECT_TRUE(doc.IsCommandEnabled(cmd::AddAncestor));
}

TEST_F(CommandTest, CancelAtTheNameAddsNoAncestor) {
    AddPerson(doc, "John Smith");
    Start("John Smith");
    Run(cmd::AddAncestor, {kCancelName});
    EXPECT_TRUE(AncestorsOf("John Smith").empty());
    EXPECT_FALSE(doc.IsModified());
}

// --- Add Descendent ---

TEST_F(CommandTest, AddDescendentTakesTheFirstPartnerAsOtherParent) {
    AddPerson(doc, "John Smith");
    AddPerson(doc, "Ann Brown");
    AddPerson(doc, "Beth Cole");
    AddPartner(doc, "John Smith", "Ann Brown");
    // John is the second partner here and the first in the line above, so the code has to take the
    // other side of a partnership, whichever that is. The earlier partnership wins: Tom gets Ann
    // Brown, not Beth Cole.
    AddPartner(doc, "Beth Cole", "John Smith");
    Start("John Smith");
    Run(cmd::AddDescendent, {DialogAnswer::TypeName("Tom Smith")});
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.dialogs[0].prompt, "Enter name for new decendent: of John Smith");
    EXPECT_EQ(AncestorsOf("Tom Smith"), (Names{"John Smith", "Ann Brown"}));
    // The list of children on the form is refreshed although the form stays on John.
    EXPECT_EQ(NamesOf(doc.m_arrChildren), Names{"Tom Smith"});
    EXPECT_EQ(doc.m_current.m_strName, "John Smith");
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(CommandTest, AddDescendentWithoutPartnersGivesOneParent) {
    AddPerson(doc, "John Smith");
    Start("John Smith");
    Run(cmd::AddDescendent, {DialogAnswer::TypeName("ann smith")});
    // Without a partner the list holds one name; no empty second parent is stored.
    EXPECT_EQ(AncestorsOf("Ann Smith"), Names{"John Smith"});
}

TEST_F(CommandTest, AddDescendentWithThePresetUntouchedChangesNothing) {
    AddPerson(doc, "John Smith");
    Start("John Smith");
    // Same rule as for an ancestor: the untouched last name counts as no entry.
    Run(cmd::AddDescendent, {DialogAnswer::TypeName(" Smith")});
    EXPECT_EQ(doc.GetPersonCount(), 1u);
    EXPECT_FALSE(doc.IsModified());
    Run(cmd::AddDescendent, {kCancelName});
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.OnCommand(cmd::FileOpen)) << "not a document command";
}

// --- Add Partner ---

TEST_F(CommandTest, AddPartnerRecordsThePartnershipWithItsDates) {
    AddPerson(doc, "John Smith");
    Start("John Smith");
    // The answers are used in order, first the name and then the dates.
    Run(cmd::AddPartner,
        {DialogAnswer::TypeName("mary jones"), DialogAnswer::EditPartner("6/1/1920", "")});
    ASSERT_EQ(host.dialogs.size(), 2u);
    EXPECT_EQ(host.dialogs[0].prompt, "Enter name for new partner: of John Smith");
    EXPECT_EQ(host.dialogs[0].preset, "") << "no last name preset for a partner";
    EXPECT_EQ(host.dialogs[1].partner1, "John Smith");
    EXPECT_EQ(host.dialogs[1].partner2, "Mary Jones");
    EXPECT_EQ(host.dialogs[1].began, "");
    EXPECT_EQ(host.dialogs[1].ended, "");
    // Has to be an ASSERT, since front() on an empty list is undefined.
    ASSERT_EQ(doc.m_listPartners.size(), 1u);
    const CPartner& k = *doc.m_listPartners.front();
    EXPECT_EQ(k.GetPartner1(), "John Smith");
    EXPECT_EQ(k.GetPartner2(), "Mary Jones");
    EXPECT_EQ(k.m_began.m_nYear, 1920);
    EXPECT_FALSE(k.m_ended.IsKnown());
    // The line is the partner's name, a colon, the start, 'to' and the end. An unknown end leaves
    // the space after 'to' in place.
    EXPECT_EQ(doc.m_arrPartnerText, Names{"Mary Jones: 6/1/1920 to "});
}

// The two dialogs are not one transaction. The person is registered once the name is accepted, and
// cancelling the dates drops only the partnership, so the document does count as modified.
TEST_F(CommandTest, AddPartnerCancelledAtTheDatesKeepsTheNewPerson) {
    AddPerson(doc, "John Smith");
    Start("John Smith");
    Run(cmd::AddPartner,
        {DialogAnswer::TypeName("Mary Jones"), DialogAnswer::Cancel(DialogKind::editPartner)});
    EXPECT_NE(doc.LookupPerson("Mary Jones"), nullptr);
    EXPECT_TRUE(doc.m_listPartners.empty());
    EXPECT_TRUE(doc.IsModified()) << "the person was added";
    EXPECT_EQ(doc.m_current.m_strName, "John Smith");
}

// --- Add New Picture ---

TEST_F(CommandTest, AddNewPictureStoresThePathChosenAndLoadsIt) {
    AddPerson(doc, "John Smith");
    Start("John Smith");
    const std::string path = KINFOLIO_TEST_DATA "/one-pixel.bmp";
    // Clearing the flag and noting the update count beforehand ties the later values to this
    // command, since making John current may have touched both.
    doc.m_bNewPicture = false;
    const int updates = host.viewUpdates;
    Run(cmd::AddNewPicture, {DialogAnswer::FileOpen(path)});
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.dialogs[0].prompt,
              "Pictures (*.bmp *.png *.jpg *.jpeg *.gif *.webp) | "
              "*.bmp;*.png;*.jpg;*.jpeg;*.gif;*.webp |All Files (*.*) | *.* ||");
    // The path goes into the working copy at once. The registry's record stays empty until
    // StoreCurrentPerson copies it over, so code reading the record in between sees the old value.
    EXPECT_EQ(doc.m_current.m_strPicture, path);
    EXPECT_NE(doc.m_picture.GetHandle(), nullptr);
    EXPECT_TRUE(doc.m_bNewPicture);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(host.viewUpdates, updates + 1);
    EXPECT_EQ(Stored("John Smith").m_strPicture, "") << "stored at the next store";
    doc.StoreCurrentPerson();
    EXPECT_EQ(Stored("John Smith").m_strPicture, path);
    EXPECT_TRUE(doc.IsCommandEnabled(cmd::RemovePicture));
}

// A file that cannot be decoded costs one message and leaves no picture handle, yet the path is
// kept, so the path and the loaded picture must not be assumed to go together.
TEST_F(CommandTest, AnUnreadablePictureIsStillRecorded) {
    AddPerson(doc, "John Smith");
    Start("John Smith");
    TempDir dir;
    const std::string path = dir.Write("bad.bmp", "not a bitmap");
    Run(cmd::AddNewPicture, {DialogAnswer::FileOpen(path)});
    EXPECT_EQ(host.messages.size(), 1u) << "the picture's own message";
    EXPECT_EQ(doc.m_current.m_strPicture, path);
    EXPECT_EQ(doc.m_picture.GetHandle(), nullptr);

    // The first command set the modified flag, so it is cleared to show that Cancel does not set
    // it.
    doc.SetModifiedFlag(false);
    Run(cmd::AddNewPicture, {DialogAnswer::Cancel(DialogKind::fileOpen)});
    EXPECT_FALSE(doc.IsModified());
}

// --- Add Sibling ---

TEST_F(CommandTest, AddSiblingGivesTheSameAncestorsAndShowsTheNewPerson) {
    AddPerson(doc, "X Smith");
    AddPerson(doc, "Y Jones");
    AddPerson(doc, "John Smith", {"X Smith", "Y Jones"});
    Start("John Smith");
    // The new person gets John's two ancestors in the same order. Unlike adding an ancestor,
    // descendent or partner, this command moves the form to the person added.
    Run(cmd::AddSibling, {DialogAnswer::TypeName("Ann Smith")});
    EXPECT_EQ(host.dialogs[0].prompt, "Enter name for new sibling: of John Smith");
    EXPECT_EQ(host.dialogs[0].preset, " Smith");
    EXPECT_EQ(AncestorsOf("Ann Smith"), (Names{"X Smith", "Y Jones"}));
    EXPECT_EQ(doc.m_current.m_strName, "Ann Smith");
    EXPECT_TRUE(doc.IsModified());
}

// A sibling is defined only by shared ancestors, so without one there is nothing to pass on.
// Running the disabled command must not open the name dialog either.
TEST_F(CommandTest, AddSiblingNeedsAnAncestor) {
    AddPerson(doc, "John Smith");
    Start("John Smith");
    EXPECT_FALSE(doc.IsCommandEnabled(cmd::AddSibling));
    Run(cmd::AddSibling);
    EXPECT_TRUE(host.dialogs.empty());
}

TEST_F(CommandTest, TheFormButtonsObeyTheMenuRules) {
    // With nobody current a descendent would get an empty parent name.
    for (int id : {cmd::AddAncestor, cmd::AddDescendent, cmd::AddPartner, cmd::AddSibling,
                   cmd::AddNewPicture, cmd::RenamePerson, cmd::EditPartnership, cmd::RemoveAncestor,
                   cmd::RemovePartnership, cmd::RemovePerson, cmd::RemovePicture}) {
        // AddNewPerson is missing from the list because it stays enabled with nobody current.
        // Running each command as well as asking about it shows that the check also holds when a
        // command arrives without passing through a menu.
        EXPECT_FALSE(doc.IsCommandEnabled(id)) << id;
        Run(id);
    }
    EXPECT_TRUE(host.dialogs.empty());
    EXPECT_TRUE(host.messages.empty());
}
