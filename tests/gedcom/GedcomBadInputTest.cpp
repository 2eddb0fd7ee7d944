// Files that no program should have written: the import must end, keep what the rules keep and
// never crash.
#include "GedcomTestHelpers.h"

#include "../document/DocTestHelpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

TEST(GedcomBadInput, HostileFilesEndAndKeepTheirIndividuals) {
    // The fixed seed gives the same junk on every run, so a failure can be repeated.
    std::mt19937 rng(42);
    std::string junk(1 << 16, '\0');
    for (char& c : junk)
        c = static_cast<char>(rng());
    // Only every seventh byte is random; the six after it stay zero.
    std::string nulJunk(1 << 16, '\0');
    for (size_t i = 0; i < nulJunk.size(); i += 7)
        nulJunk[i] = static_cast<char>(rng());

    // What decides acceptance is the "0 HEAD" at the start: with it even pure junk is accepted and
    // yields nobody, without it the file is refused. A person counts for each INDI record on level
    // 0, named or not, so the one on level 99 makes none, and a reference to a missing @I7@ does
    // not make one either. The NUL case passes its length because a string built from the bare
    // literal would end at the NUL.
    struct Case {
        std::string name;
        std::string text;
        bool accepted;
        size_t persons;
    } cases[] = {
        {"1 MB line",
         GedcomFile("0 @I1@ INDI\n1 NOTE " + std::string(1 << 20, 'x') + "\n1 NAME A /B/\n"), true,
         1},
        {"1 MB line of blanks and @",
         GedcomFile("0 @I1@ INDI\n1 NAME " + std::string(1 << 19, ' ') + std::string(1 << 19, '@') +
                    "\n"),
         true, 1},
        {"binary junk", junk, false, 0},
        {"junk after the header", "0 HEAD\n" + junk, true, 0},
        {"NUL bytes", nulJunk, false, 0},
        {"NUL bytes in lines", std::string("0 HEAD\n0 @I1@ INDI\n1 NAME A\0B /C/\n", 32), true, 1},
        {"only HEAD", "0 HEAD\n1 SOUR x\n", true, 0},
        {"missing TRLR", "0 HEAD\n0 @I1@ INDI\n1 NAME A /B/\n0 @I2@ INDI\n1 NAME C /D/\n", true, 2},
        {"level 99", GedcomFile("99 @I1@ INDI\n0 @I2@ INDI\n99 NAME x\n1 NAME A /B/\n"), true, 1},
        {"dangling references",
         GedcomFile("0 @I1@ INDI\n1 FAMC @F9@\n0 @F1@ FAM\n1 HUSB @I7@\n1 WIFE @@\n1 CHIL @I8\n"),
         true, 1},
        {"a huge level", GedcomFile("0 @I1@ INDI\n99999999999999999999 NAME x\n"), true, 1},
    };
    for (const Case& c : cases) {
        const ImportResult r = ImportText(c.text);
        EXPECT_EQ(r.accepted, c.accepted) << c.name;
        EXPECT_EQ(r.doc->m_mapPersons.size(), c.persons) << c.name;
    }
}

// The second family swaps husband and wife and also lists a family, @F1@, as a child. Both
// families name both parents, so each parent could reach the list twice; the result must hold A
// and B once each, A being among his own ancestors. Someone must also be current after the import,
// although nobody here is without a parent.
TEST(GedcomBadInput, FamiliesThatNameEachOtherInCircles) {
    // Each is the other's parent, one is its own, and two families share their references.
    const ImportResult r = ImportText(GedcomFile("0 @I1@ INDI\n1 NAME A /A/\n1 SEX M\n"
                                                 "0 @I2@ INDI\n1 NAME B /B/\n1 SEX F\n"
                                                 "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n"
                                                 "1 CHIL @I1@\n1 CHIL @I2@\n"
                                                 "0 @F2@ FAM\n1 HUSB @I2@\n1 WIFE @I1@\n"
                                                 "1 CHIL @I1@\n1 CHIL @I2@\n1 CHIL @F1@\n"));
    ASSERT_TRUE(r.accepted);
    EXPECT_EQ(r.doc->m_listPartners.size(), 2u);
    EXPECT_EQ(r.Person("A A")->GetAncestors(), (std::vector<std::string>{"A A", "B B"}));
    EXPECT_EQ(r.doc->m_current.m_strName.empty(), false);
}

TEST(GedcomBadInput, AChildOfVeryManyFamiliesTakesEachParentOnce) {
    // The 3000 fathers each head two families, F and G, with the same child, so the child is named
    // 6000 times but must end with 3000 parents. The number serves as the surname to keep the
    // fathers apart as persons.
    std::string records = "0 @K@ INDI\n1 NAME Kid /K/\n";
    for (int i = 0; i < 3000; ++i) {
        const std::string n = std::to_string(i);
        records += "0 @P" + n + "@ INDI\n1 NAME P /" + n + "/\n";
        records += "0 @F" + n + "@ FAM\n1 HUSB @P" + n + "@\n1 CHIL @K@\n";
        records += "0 @G" + n + "@ FAM\n1 HUSB @P" + n + "@\n1 CHIL @K@\n";
    }
    const ImportResult r = ImportText(GedcomFile(records));
    EXPECT_EQ(r.Person("Kid K")->GetAncestors().size(), 3000u);
}

TEST(GedcomBadInput, OpeningAGedcomFileNamesTheDatabaseAfterItWithFam) {
    TempDir dir;
    const std::string path =
        dir.Write("SMITH.GED", GedcomFile("0 @I1@ INDI\n1 NAME John /Smith/\n"));
    ScriptedUiHost host;
    CKinfolioDoc doc(host);
    ASSERT_TRUE(doc.OnOpenDocument(path));
    // The document takes the new name at once, so its path no longer points at the GEDCOM file it
    // was read from. It counts as converted but not as modified, and the only person in the file
    // becomes the current one.
    EXPECT_EQ(doc.GetPathName(), dir.Path("SMITH.FAM"));
    EXPECT_EQ(doc.GetFormatRead(), CKinfolioDoc::FileFormat::gedcom);
    EXPECT_TRUE(doc.m_bConverted);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.m_current.m_strName, "John Smith");
    EXPECT_TRUE(host.messages.empty());
}

TEST(GedcomBadInput, AFileWithoutAHeaderIsNoDatabase) {
    TempDir dir;
    const std::string path = dir.Write("junk.ged", "0 @I1@ INDI\n1 NAME John /Smith/\n");
    ScriptedUiHost host;
    CKinfolioDoc doc(host);
    // Opening still returns true: that the file was not understood shows only in the empty
    // document and the single message. The .ged ending does not help, since the text lacks its "0
    // HEAD" line.
    EXPECT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(doc.m_mapPersons.size(), 0u);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Not a valid Lineagebook File");
}
