// Databases whose keys are not in the normal form the program builds today: files written
// elsewhere, or before an accented first letter was capitalised. Their persons must be reachable.
#include "document/CKinfolioDoc.h"
#include "document/CommandFixture.h"
#include "document/DocTestHelpers.h"
#include "document/OldFormNamesFile.h"

#include <gtest/gtest.h>

namespace {

class OldFormNames : public CommandTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(doc.OnOpenDocument(dir.Write("old.fam", OldFormNamesFile())));
        ASSERT_NE(doc.LookupPerson("Ann ébert"), nullptr);
        ASSERT_EQ(doc.LookupPerson("Ann Ébert"), nullptr);
    }
    TempDir dir;
};

} // namespace

TEST_F(OldFormNames, TheFilesCurrentPersonIsMadeCurrentWithItsLists) {
    EXPECT_EQ(doc.m_current.m_strName, "Ann ébert");
    EXPECT_EQ(NamesOf(doc.m_arrChildren), Names{"Bo Ray"});
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(OldFormNames, GoToPersonTakesTheNameAsGivenWhenItsNormalFormIsNoKey) {
    struct Case {
        const char* given;
        const char* current; // afterwards
    };
    const Case cases[] = {
        {"Bo Ray", "Bo Ray"},    {"Ann ébert", "Ann ébert"},
        {"cy lee", "Cy Lee"},                             // its normal form is a key, and wins
        {"cy  lee", "Cy Lee"},   {"ann ébert", "Cy Lee"}, // neither form is a key: nothing changes
        {"Ann Ébert", "Cy Lee"},
    };
    for (const Case& c : cases) {
        doc.GoToPerson(c.given);
        EXPECT_EQ(doc.m_current.m_strName, c.current) << c.given;
    }
    EXPECT_EQ(doc.PersonKey("Ann ébert"), "Ann ébert");
    EXPECT_EQ(doc.PersonKey("cy lee"), "Cy Lee");
    EXPECT_EQ(doc.PersonKey("Ann Ébert"), "");
}

TEST_F(OldFormNames, FindMovesToTheMatch) {
    doc.GoToPerson("Bo Ray");
    Run(cmd::FindPerson, {DialogAnswer::Find("ÉBERT")});
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(doc.m_current.m_strName, "Ann ébert");
}

TEST_F(OldFormNames, RemoveAnAncestorRemovesTheListedName) {
    Start("Bo Ray");
    Run(cmd::RemoveAncestor, {DialogAnswer::PickName("Ann ébert")});
    EXPECT_TRUE(AncestorsOf("Bo Ray").empty());
    EXPECT_TRUE(doc.IsModified());

    // Typed in its normal form, it is the same name.
    doc.m_current.AddAncestor("Ann ébert");
    Run(cmd::RemoveAncestor, {DialogAnswer::TypeName("ann ébert")});
    EXPECT_TRUE(AncestorsOf("Bo Ray").empty());
}
