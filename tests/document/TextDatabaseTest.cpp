/*
 * Opens databases in the old line-by-line text format and checks what arrives in the document. The
 * count parser is tried alone; the other tests write text into a temporary folder, open it with
 * OnOpenDocument and look at the persons, the partnerships and the working copy. The format is
 * recognised by content, since the same bytes open under quite different file names. Date order is
 * shared program state, so the tests that check day against month set it through a guard before
 * opening.
 */
#include "document/TextDatabase.h"
#include "document/CKinfolioDoc.h"
#include "document/DocTestHelpers.h"
#include "records/RecordsGuards.h"
#include "support/ScriptedUiHost.h"

#include <gtest/gtest.h>

namespace {

const std::string kOldFile = KINFOLIO_TEST_DATA "/old-text-1000.fam";

} // namespace

TEST(TextDatabase, CountsReadAsTheOldRuntimeReadThem) {
    struct Case {
        const char* line;
        // Leading blanks and a sign are accepted, reading stops at the first character that is no
        // digit, and the result is cut to 16 bits: 70000 - 65536 = 4464, and -1 becomes 65535.
        uint16_t count;
    } cases[] = {
        {"12", 12}, {" 7", 7},     {"\t+5", 5},  {"3 persons", 3}, {"abc", 0},
        {"", 0},    {"-1", 65535}, {"65536", 0}, {"70000", 4464},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text_database::ParseCount(c.line), c.count) << c.line;
}

TEST(TextDatabase, OpensAnOldDatabaseAndTakesTheFamName) {
    // False means month first, so 3/12/1850 in the file is read as the twelfth of March.
    DateOrderGuard order(false);
    TempDir dir;
    ScriptedUiHost host;
    CKinfolioDoc doc(host);
    // Its first byte, "=", read as an archive string length would announce 61 bytes.
    const std::string path = dir.Write("SMITH.OLD", ReadAll(kOldFile));
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(doc.m_bConverted);
    EXPECT_EQ(doc.GetFormatRead(), CKinfolioDoc::FileFormat::v1000);
    // Opening only changes the name the document will be saved under. Nothing is written yet, and
    // the conversion alone does not mark the document as modified.
    EXPECT_EQ(doc.GetPathName(), dir.Path("SMITH.FAM"));
    EXPECT_FALSE(doc.IsModified());

    const CPerson* john = doc.LookupPerson("John Smith"); // two blanks became one
    ASSERT_NE(john, nullptr);
    EXPECT_EQ(john->m_nSex, CPerson::kMale);
    EXPECT_EQ(john->m_born, (CGenDate{"3/12/1850"}));
    EXPECT_EQ(john->m_born.m_nMonth, 3);
    EXPECT_EQ(john->m_died.m_nYear, 1910);
    EXPECT_EQ(john->m_strPicture, "C:\\PICS\\JOHN.BMP");
    EXPECT_EQ(john->m_strBiography, "Farmer. Moved to town.");
    EXPECT_EQ(john->m_ancestors, (std::vector<std::string>{"Old Smith", "Mary Müller"}));
    ASSERT_NE(doc.LookupPerson("Mary Müller"), nullptr);
    EXPECT_EQ(doc.GetPersonCount(), 3u);

    ASSERT_EQ(doc.m_listPartners.size(), 1u);
    const CPartner& p = *doc.m_listPartners.front();
    EXPECT_EQ(p.GetPartner1(), "John Smith");
    EXPECT_EQ(p.GetPartner2(), "Mary Müller");
    EXPECT_EQ(p.m_began.m_nYear, 1875);
    // An end date left empty in the file is an unknown date, not a zero one.
    EXPECT_FALSE(p.m_ended.IsKnown());

    EXPECT_EQ(doc.m_current.m_strName, "Ann Smith");
    EXPECT_EQ(doc.m_current.m_born.m_nMonth, 12);
    EXPECT_EQ(host.progressMessages,
              (std::vector<std::string>{"Loading People...", "Loading Partners..."}));

    // The next Save writes the new name; the old file stays as it was.
    ASSERT_TRUE(doc.DoSave(doc.GetPathName()));
    EXPECT_EQ(ReadAll(path), ReadAll(kOldFile));
    // A second document reads the saved file, so the comparison with john, who belongs to the
    // first, covers what really went through the disk.
    CKinfolioDoc back(host);
    ASSERT_TRUE(back.OnOpenDocument(dir.Path("SMITH.FAM")));
    EXPECT_FALSE(back.m_bConverted);
    ASSERT_NE(back.LookupPerson("John Smith"), nullptr);
    EXPECT_EQ(back.LookupPerson("John Smith")->m_ancestors, john->m_ancestors);
}

TEST(TextDatabase, DatesAsTextFollowTheDateOrder) {
    DateOrderGuard order(true);
    ScriptedUiHost host;
    CKinfolioDoc doc(host);
    TempDir dir;
    // The same bytes as in the test above, now with the day first: 3/12/1850 becomes the third of
    // December.
    ASSERT_TRUE(doc.OnOpenDocument(dir.Write("old.fam", ReadAll(kOldFile))));
    const CPerson* john = doc.LookupPerson("John Smith");
    ASSERT_NE(john, nullptr);
    EXPECT_EQ(john->m_born.m_nDay, 3);
    EXPECT_EQ(john->m_born.m_nMonth, 12);
}

TEST(TextDatabase, RunningOutOfLinesReadsEmptyLines) {
    TempDir dir;
    ScriptedUiHost host;
    CKinfolioDoc doc(host);
    // Two persons announced, one and a half given; no line ends at the end.
    const std::string text = "===== Lineagebook Version 1.000 =====\n2\nAnn   Smith\n1900\n\n\n"
                             "Bio\n0\nBob Smith\n1901";
    ASSERT_TRUE(doc.OnOpenDocument(dir.Write("short.fam", text)));
    EXPECT_TRUE(host.messages.empty());
    // Bob's record stops after the birth year, yet he is kept, with his remaining fields read as
    // empty lines.
    EXPECT_EQ(RegistryKeys(doc).size(), 2u);
    ASSERT_NE(doc.LookupPerson("Ann Smith"), nullptr);
    ASSERT_NE(doc.LookupPerson("Bob Smith"), nullptr);
    EXPECT_EQ(doc.LookupPerson("Ann Smith")->m_strBiography, "Bio");
    EXPECT_EQ(doc.LookupPerson("Bob Smith")->m_born.m_nYear, 1901);
    // The line for the number of partnerships is missing too. It reads as empty, which counts as
    // 0.
    EXPECT_EQ(doc.GetPartnershipCount(), 0u);
    EXPECT_TRUE(doc.m_current.m_strName.empty());
}

// Only the last extension is replaced, so "smith.tar.ged" keeps its ".tar". A name without one
// becomes UNTITLED.FAM in the same folder.
TEST(TextDatabase, ConvertedNames) {
    struct Case {
        const char* file;
        const char* name;
    } cases[] = {
        {"SMITH.GED", "SMITH.FAM"},
        {"smith.tar.ged", "smith.tar.FAM"},
        {"family", "UNTITLED.FAM"},
        {"my.trees/family", "my.trees/UNTITLED.FAM"}, // a dot in a folder is no extension
    };
    for (const Case& c : cases) {
        TempDir dir;
        ScriptedUiHost host;
        CKinfolioDoc doc(host);
        // The .GED names hold the old text format as well, so the extension must not decide how
        // the file is read.
        ASSERT_TRUE(doc.OnOpenDocument(dir.Write(c.file, ReadAll(kOldFile)))) << c.file;
        EXPECT_EQ(doc.GetPathName(), dir.Path(c.name)) << c.file;
        // The title is the file name without its folder: UNTITLED.FAM for the last case.
        EXPECT_EQ(doc.GetTitle(), std::filesystem::path(c.name).filename().string());
    }
}
