/*
 * Tests the document through its public methods and members, without going through commands. A
 * test fills the registry and the partnership list with AddPerson and AddPartner, which write to
 * them directly, and then calls a method under test. GoToPerson does much of the work: it stores
 * the working copy if that was edited, copies the named person into m_current, and refills the
 * lists of children, siblings and partner lines and the picture. The scripted host takes the place
 * of the window; it counts view updates and collects messages.
 */
#include "document/CKinfolioDoc.h"
#include "document/DocTestHelpers.h"
#include "platform/DeferredFree.h"
#include "support/ScriptedUiHost.h"

#include <gtest/gtest.h>

namespace {

class DocTest : public ::testing::Test {
protected:
    // Must stay above doc, which is constructed from it: members are built in this order and
    // destroyed in reverse, so the host outlives the document.
    ScriptedUiHost host;
    CKinfolioDoc doc{host};
};

} // namespace

TEST_F(DocTest, NewDocumentHasNobodyCurrentAndStoresNothing) {
    AddPerson(doc, "John Smith");
    doc.SetModifiedFlag();
    doc.OnNewDocument();
    EXPECT_FALSE(doc.IsModified());
    // Moving to the empty name with nobody current must not file the blank working copy as a
    // person, so the count below stays 0 and the flag stays clear.
    doc.GoToPerson("");
    EXPECT_TRUE(doc.m_current.m_strName.empty());
    EXPECT_TRUE(doc.m_arrChildren.empty());
    EXPECT_TRUE(doc.m_arrSiblings.empty());
    EXPECT_TRUE(doc.m_arrPartnerText.empty());
    EXPECT_EQ(doc.GetPersonCount(), 0u);
    EXPECT_FALSE(doc.IsModified());
    // The total for the whole sequence, so one repaint too many in any step fails here.
    EXPECT_EQ(host.viewUpdates, 2);
    EXPECT_EQ(host.waitCursorDepth, 0);
}

TEST_F(DocTest, GoToAnUnknownNameChangesNothing) {
    AddPerson(doc, "John Smith");
    AddPerson(doc, "Ann Smith", {"John Smith"});
    doc.GoToPerson("John Smith");
    // Makes the working copy differ from the registry. The unknown name has to be refused before
    // the working copy is stored, or the modified flag would be set below.
    doc.m_current.m_strBiography = "edited";
    // The first move has already updated the view, so the later count is compared with this one
    // and not with zero.
    const int updates = host.viewUpdates;
    doc.GoToPerson("Nobody Here");
    EXPECT_EQ(doc.m_current.m_strName, "John Smith");
    EXPECT_EQ(doc.m_current.m_strBiography, "edited");
    EXPECT_EQ(NamesOf(doc.m_arrChildren), std::vector<std::string>{"Ann Smith"});
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(host.viewUpdates, updates);
}

TEST_F(DocTest, GoingElsewhereStoresTheWorkingCopyOnlyWhenItDiffers) {
    AddPerson(doc, "John Smith");
    AddPerson(doc, "Ann Smith");
    doc.GoToPerson("John Smith");
    // Leaves John Smith with nothing edited: the working copy equals the stored person, so the
    // flag stays clear.
    doc.GoToPerson("Ann Smith");
    EXPECT_FALSE(doc.IsModified());

    // Ann Smith is current here. This changes only m_current; the registry gets the year 1850 when
    // the next move stores the working copy.
    doc.m_current.SetBornText("1850");
    doc.GoToPerson("  john   smith "); // normalised before the lookup
    EXPECT_TRUE(doc.IsModified());
    ASSERT_NE(doc.LookupPerson("Ann Smith"), nullptr);
    EXPECT_EQ(doc.LookupPerson("Ann Smith")->m_born.m_nYear, 1850);
    EXPECT_EQ(doc.m_current.m_strName, "John Smith");
}

TEST_F(DocTest, ChildrenAndSiblingsInRegistryOrder) {
    // Registry order of these keys: Ann Smith, Bob Smith, Cid Smith (checked below).
    AddPerson(doc, "John Smith");
    AddPerson(doc, "Mary Jones");
    AddPerson(doc, "Ann Smith", {"John Smith", "Mary Jones"});
    AddPerson(doc, "Bob Smith", {"Mary Jones"});
    AddPerson(doc, "Cid Smith", {"Someone Else"});
    // The expected order is taken from the registry's own walk, because FindRelatives collects
    // persons in that order and does not sort them.
    std::vector<std::string> order;
    for (const std::string& key : RegistryKeys(doc))
        if (key == "Ann Smith" || key == "Bob Smith")
            order.push_back(key);

    std::vector<CPerson*> children, siblings;
    // Ann and Bob both name Mary Jones as an ancestor, Cid does not. Mary has no ancestors
    // herself, so she gets no siblings, not even herself.
    doc.FindRelatives("Mary Jones", &children, &siblings);
    EXPECT_EQ(NamesOf(children), order);
    EXPECT_TRUE(siblings.empty()) << "no ancestors, no siblings";

    // One shared ancestor is enough: Bob has only Mary Jones in common with Ann. Cid shares none
    // and stays out.
    doc.FindRelatives("Ann Smith", &children, &siblings);
    EXPECT_TRUE(children.empty());
    EXPECT_EQ(NamesOf(siblings), order) << "a person with ancestors is its own sibling";

    // The siblings pointer may be null when only the children are wanted, here with a name the
    // registry does not hold.
    doc.FindRelatives("Not There", &children, nullptr);
    EXPECT_TRUE(children.empty());
}

TEST_F(DocTest, PartnershipLinesAndLookups) {
    AddPerson(doc, "John Smith");
    AddPerson(doc, "Mary Jones");
    AddPartner(doc, "John Smith", "Mary Jones", "1920");
    AddPartner(doc, "Kate Brown", "John Smith");
    // John Smith has no part in this one, so it must not show among his lines.
    AddPartner(doc, "Mary Jones", "Tom Green");

    std::vector<std::string> lines;
    doc.FillPartnerText("John Smith", lines);
    // A line names the other partner, whichever side the person is on: John comes second in the
    // partnership with Kate Brown. Missing dates leave their places empty, which gives the two
    // blanks before "to".
    EXPECT_EQ(lines, (std::vector<std::string>{"Mary Jones: 1920 to ", "Kate Brown:  to "}));
    // The vector still holds John's two lines, so an empty result shows that the call clears it
    // first.
    doc.FillPartnerText("Kate Brown", lines); // not in the registry
    EXPECT_TRUE(lines.empty());

    // Stored as John and Mary but asked for the other way round: the order of the names does not
    // matter.
    EXPECT_EQ(doc.FindPartnership("Mary Jones", "John Smith"), doc.m_listPartners.begin());
    EXPECT_FALSE(doc.IsPartnership(doc.FindPartnership("", "John Smith")));
    EXPECT_FALSE(doc.IsPartnership(doc.FindPartnership("John Smith", "Tom Green")));

    doc.GoToPerson("John Smith");
    EXPECT_EQ(doc.m_arrPartnerText.size(), 2u);
    // The text is looked up among the partnerships of the current person, John Smith. Tom Green's
    // partnership is with Mary Jones, so his line is not found below.
    auto pos = doc.FindPartnershipByText("Kate Brown:  to ");
    ASSERT_TRUE(doc.IsPartnership(pos));
    EXPECT_EQ((*pos)->GetPartner1(), "Kate Brown");
    EXPECT_FALSE(doc.IsPartnership(doc.FindPartnershipByText("")));
    EXPECT_FALSE(doc.IsPartnership(doc.FindPartnershipByText("Tom Green:  to ")));
}

TEST_F(DocTest, FindNameContainingStepsThroughTheRegistry) {
    AddPerson(doc, "John Smith");
    AddPerson(doc, "Ann Mitchell");
    AddPerson(doc, "Karl Müller");
    const std::vector<std::string> keys = RegistryKeys(doc);
    std::vector<std::string> mit;
    for (const std::string& k : keys)
        if (k != "Karl Müller")
            mit.push_back(k);

    // An empty second argument starts at the front of the registry; otherwise the search begins
    // after the given key. "mit" occurs in Smith and, with case ignored, in Mitchell.
    CPerson* first = doc.FindNameContaining("mit", "");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_strName, mit[0]);
    CPerson* second = doc.FindNameContaining("mit", first->m_strName);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_strName, mit[1]);
    // The search does not wrap round: after the last match the result is null.
    EXPECT_EQ(doc.FindNameContaining("mit", second->m_strName), nullptr);

    // Case is ignored for letters outside ASCII too.
    EXPECT_EQ(doc.FindNameContaining("MÜLL", "")->m_strName, "Karl Müller");
    // An empty fragment matches any name, so this gives the first key; a start key the registry
    // lacks gives null and does not begin again at the front.
    EXPECT_EQ(doc.FindNameContaining("", "")->m_strName, keys[0]);
    EXPECT_EQ(doc.FindNameContaining("", "Unknown Key"), nullptr);
}

TEST_F(DocTest, FindNameContainingStepsThroughManyKeys) {
    for (int i = 0; i < 40; ++i)
        AddPerson(doc, "Person Number" + std::to_string(i) + " Of The Long Family");
    AddPerson(doc, "Karl Müller");
    const std::vector<std::string> keys = RegistryKeys(doc);
    // Every key in turn, and fragments in either case and script.
    for (size_t i = 1; i < keys.size(); ++i)
        EXPECT_EQ(doc.FindNameContaining("", keys[i - 1])->m_strName, keys[i]);
    // The fragment runs across the blank between two words, and only the name with 39 contains it.
    EXPECT_EQ(doc.FindNameContaining("number39 of", "")->m_strName,
              "Person Number39 Of The Long Family");
    EXPECT_EQ(doc.FindNameContaining("müll", "")->m_strName, "Karl Müller");
    // The keys end in "family", so a match must not run past the end of one key. In the next
    // check, ä does not count as a.
    EXPECT_EQ(doc.FindNameContaining("familyx", ""), nullptr);
    EXPECT_EQ(doc.FindNameContaining("fämily", ""), nullptr);
}

TEST_F(DocTest, CountsAndDeleteContents) {
    AddPerson(doc, "John Smith").m_strPicture = "john.bmp";
    AddPerson(doc, "Ann Smith", {"John Smith", "Mary Jones"});
    AddPartner(doc, "John Smith", "Mary Jones");
    EXPECT_EQ(doc.GetPersonCount(), 2u);
    EXPECT_EQ(doc.GetPartnershipCount(), 1u);
    // Names are counted, not persons: Mary Jones is not in the registry, yet her link makes the
    // second.
    EXPECT_EQ(doc.GetAncestorLinkCount(), 2u);
    EXPECT_EQ(doc.GetPictureCount(), 1u);
    // A person taken out leaves an empty entry in the registry until another takes it.
    AddPerson(doc, "Gone Smith", {"John Smith"}).m_strPicture = "gone.bmp";
    doc.m_mapPersons.RemoveKey("Gone Smith");
    // Gone Smith had raised the links to 3 and the pictures to 2; both must drop back with the
    // person gone.
    EXPECT_EQ(doc.GetAncestorLinkCount(), 2u);
    EXPECT_EQ(doc.GetPictureCount(), 1u);

    doc.GoToPerson("Ann Smith");
    // The GEDCOM limit and the search text are not part of the database, so they must survive
    // DeleteContents.
    doc.m_bLimitGedcom = true;
    doc.m_strFindText = "smi";
    doc.DeleteContents();
    EXPECT_EQ(doc.GetPersonCount(), 0u);
    EXPECT_EQ(doc.GetPartnershipCount(), 0u);
    EXPECT_TRUE(doc.m_current.m_strName.empty());
    EXPECT_TRUE(doc.m_arrSiblings.empty());
    EXPECT_TRUE(doc.m_arrPartnerText.empty());
    EXPECT_TRUE(doc.m_bLimitGedcom);
    EXPECT_EQ(doc.m_strFindText, "smi");
}

TEST_F(DocTest, PicturePathFollowsADatabaseMovedWithItsPictures) {
    TempDir dir;
    // ANN.BMP exists both deep in the tree and beside the database, so the results show which tail
    // is tried first: the longest one that exists wins.
    const std::string picture = dir.Write("trees/PICS/OLD/ANN.BMP", "BM");
    dir.Write("trees/ANN.BMP", "BM");
    doc.SetPathName(dir.Path("trees/SMITH.FAM"), false);

    // Stored on another machine, with either separator: the tail below the database's folder.
    EXPECT_EQ(doc.ResolvePicturePath("C:\\PICS\\OLD\\ANN.BMP"), picture);
    EXPECT_EQ(doc.ResolvePicturePath("/old/disk/PICS/OLD/ANN.BMP"), picture);
    // There is no OTHER folder here, so the search shortens the tail to ANN.BMP, beside the
    // database.
    EXPECT_EQ(doc.ResolvePicturePath("C:\\OTHER\\ANN.BMP"), dir.Path("trees/ANN.BMP"));
    // Found where it is stored: unchanged.
    EXPECT_EQ(doc.ResolvePicturePath(picture), picture);
    // Nothing found: the search ends at the folder itself, which no picture load accepts.
    EXPECT_EQ(doc.ResolvePicturePath("C:\\NONE\\X.BMP"), dir.Path("trees") + "/");
    // No separator: only tried as stored.
    EXPECT_EQ(doc.ResolvePicturePath("X.BMP"), dir.Path("trees") + "/");
    // A person without a picture gets the empty path back, not the folder.
    EXPECT_EQ(doc.ResolvePicturePath(""), "");
}

TEST_F(DocTest, GoToPersonLoadsThePictureOrClearsIt) {
    TempDir dir;
    const std::string picture =
        dir.Write("PICS/ANN.BMP", ReadAll(KINFOLIO_TEST_DATA "/one-pixel.bmp"));
    doc.SetPathName(dir.Path("SMITH.FAM"), false);
    // Resolves by its tail PICS/ANN.BMP below the database's folder; the FAMILY part has no match
    // there.
    AddPerson(doc, "Ann Smith").m_strPicture = "C:\\FAMILY\\PICS\\ANN.BMP";
    AddPerson(doc, "John Smith").m_strPicture = "C:\\FAMILY\\PICS\\MISSING.BMP";

    doc.GoToPerson("Ann Smith");
    ASSERT_NE(doc.m_picture.GetHandle(), nullptr);
    EXPECT_EQ(doc.m_picture.GetRect().right, 1);
    EXPECT_TRUE(doc.m_bNewPicture);
    EXPECT_EQ(doc.m_current.m_strPicture, "C:\\FAMILY\\PICS\\ANN.BMP") << "the stored path stays";

    // Cleared by hand, so that the check below proves that the second move raised it again, even
    // with no picture to show.
    doc.m_bNewPicture = false;
    doc.GoToPerson("John Smith");
    // Ann's picture must be let go, or it would be shown with John.
    EXPECT_EQ(doc.m_picture.GetHandle(), nullptr);
    EXPECT_TRUE(doc.m_bNewPicture);
    EXPECT_TRUE(host.messages.empty()) << "a missing picture is passed over silently";
}

// A database past the size whose objects are freed on the freeing thread: nothing of it may be
// left behind in the registry, the partnerships or the indexes built on them.
TEST(LargeDatabaseTest, EmptiedAndFilledAgainFindsOnlyTheNewPersons) {
    ScriptedUiHost host;
    CKinfolioDoc doc{host};
    AddPerson(doc, "Person 0");
    for (int i = 1; i < 12000; ++i)
        AddPerson(doc, "Person " + std::to_string(i), {"Person 0"});
    AddPartner(doc, "Person 1", "Person 2");
    doc.GoToPerson("Person 0");
    EXPECT_EQ(doc.m_arrChildren.size(), 11999u);
    // The children, the name search and the partner lines are used once before the emptying, so
    // that whatever is built on the old persons exists and would show if it were kept.
    ASSERT_NE(doc.FindNameContaining("person 1199", ""), nullptr);
    doc.GoToPerson("Person 1");
    EXPECT_EQ(doc.m_arrPartnerText.size(), 1u);

    doc.OnNewDocument();
    EXPECT_EQ(doc.GetPersonCount(), 0u);
    EXPECT_EQ(doc.GetPartnershipCount(), 0u);
    EXPECT_EQ(doc.FindNameContaining("person", ""), nullptr);

    AddPerson(doc, "Ann Ray");
    AddPerson(doc, "Bo Ray", {"Ann Ray"});
    // Takes up an old name with a new ancestor and no partner: an entry kept from before would
    // bring back Person 0 or the line for Person 2.
    AddPerson(doc, "Person 1", {"Ann Ray"});
    AddPartner(doc, "Ann Ray", "Cy Ray");
    doc.GoToPerson("Ann Ray");
    EXPECT_EQ(NamesOf(doc.m_arrChildren), (std::vector<std::string>{"Bo Ray", "Person 1"}));
    EXPECT_EQ(doc.m_arrPartnerText.size(), 1u);
    EXPECT_EQ(doc.FindNameContaining("person", "")->m_strName, "Person 1");
    doc.GoToPerson("Person 1");
    EXPECT_TRUE(doc.m_arrPartnerText.empty());
    // Lets the deferred freeing finish before the test ends, so that none of it runs on into
    // another test.
    DeferredFree::Wait();
}
