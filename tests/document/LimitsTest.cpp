// The database file's limits: the object count that a save refuses with a clear message, and
// texts too long for the archive string's 16-bit length.
#include "document/CKinfolioDoc.h"
#include "document/DocTestHelpers.h"
#include "platform/Archive.h"
#include "support/ScriptedUiHost.h"

#include <gtest/gtest.h>

namespace {

// The low byte comes first, as in the file: 70000 is 0x00011170 and gives 70 11 01 00.
std::string Le32(uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

// 100,000 persons as another program writes them: couples of neighbours, four children each.
std::string HundredThousandPersons() {
    constexpr int kPersons = 100000;
    std::string g = "0 HEAD\n1 CHAR UTF-8\n";
    for (int i = 0; i < kPersons; ++i) {
        // The number goes into both the id and the given name. Persons are looked up by name, and
        // the family names repeat after 997, so the given name is what keeps them apart.
        const std::string n = std::to_string(i);
        g += "0 @I" + n + "@ INDI\n1 NAME Given" + n + " /Family" + std::to_string(i % 997) +
             "/\n1 SEX " + (i % 2 ? "F" : "M") + "\n1 BIRT\n2 DATE " + std::to_string(1 + i % 28) +
             " MAR " + std::to_string(1700 + i % 300) + "\n";
    }
    // Couple k is persons 2k and 2k + 1, with the children 4k + 2 to 4k + 5: couple 0 has 2, 3, 4
    // and 5, couple 1 has 6 to 9. So each person but 0 and 1 is the child of just one couple. The
    // bound on c cuts couple 24999 to the children 99998 and 99999, and later couples have none.
    for (int k = 0; k < kPersons / 2; ++k) {
        g += "0 @F" + std::to_string(k) + "@ FAM\n1 HUSB @I" + std::to_string(2 * k) +
             "@\n1 WIFE @I" + std::to_string(2 * k + 1) + "@\n1 MARR\n2 DATE " +
             std::to_string(1720 + k % 250) + "\n";
        for (int c = 4 * k + 2; c < 4 * k + 6 && c < kPersons; ++c)
            g += "1 CHIL @I" + std::to_string(c) + "@\n";
    }
    return g + "0 TRLR\n";
}

// The limit is now past any database that fits in memory; were it reached, the message would
// still say what to do.
class MessageOfDoc : public CKinfolioDoc {
public:
    using CKinfolioDoc::CKinfolioDoc;
    using CKinfolioDoc::SaveLoadMessageFor;
};

} // namespace

TEST(DatabaseLimits, AHundredThousandPersonsImportedSaveAsADatabaseAndOpenAgain) {
    TempDir dir;
    ScriptedUiHost host;
    CKinfolioDoc doc(host);
    ASSERT_TRUE(doc.OnOpenDocument(dir.Write("big.ged", HundredThousandPersons())));
    ASSERT_EQ(doc.GetPersonCount(), 100000u);
    ASSERT_EQ(doc.GetPartnershipCount(), 50000u);
    // The imported document is given a database name beside the source, so saving does not write
    // over the GEDCOM file.
    ASSERT_EQ(doc.GetPathName(), dir.Path("big.FAM"));
    ASSERT_TRUE(doc.DoSave(doc.GetPathName()));
    EXPECT_TRUE(host.messages.empty());

    CKinfolioDoc back(host);
    ASSERT_TRUE(back.OnOpenDocument(dir.Path("big.FAM")));
    EXPECT_EQ(back.GetFormatRead(), CKinfolioDoc::FileFormat::v1002);
    EXPECT_TRUE(host.messages.empty());
    // From here on the checks are fatal, so one fault shared by all the records gives a single
    // failure and not a hundred thousand.
    ASSERT_EQ(RegistryKeys(back), RegistryKeys(doc));
    for (const auto& e : doc.m_mapPersons) {
        const CPerson* p = back.LookupPerson(e.key());
        ASSERT_NE(p, nullptr);
        ASSERT_FALSE(p->Differs(*e.value)) << e.key();
    }
    ASSERT_EQ(back.m_listPartners.size(), doc.m_listPartners.size());
    // Both lists have the same length by the check above, so this iterator can move in step with
    // the loop.
    auto it = back.m_listPartners.begin();
    for (const auto& k : doc.m_listPartners) {
        const CPartner& q = **it++;
        ASSERT_EQ(q.GetPartner1(), k->GetPartner1());
        ASSERT_EQ(q.GetPartner2(), k->GetPartner2());
        ASSERT_EQ(q.m_began, k->m_began);
        ASSERT_EQ(q.m_ended, k->m_ended);
    }
    EXPECT_EQ(back.m_current.m_strName, doc.m_current.m_strName);
}

TEST(DatabaseLimits, ASaveOverTheObjectLimitSaysWhy) {
    ScriptedUiHost host;
    MessageOfDoc doc(host);
    // The exception is made by hand, so the message can be tested without building a database that
    // large.
    const auto tooMany = std::make_exception_ptr(
        ArchiveException(ArchiveException::tooManyObjects, "too many objects"));
    EXPECT_EQ(doc.SaveLoadMessageFor(tooMany, true, "x.fam"),
              "Unexpected file format.\n" + std::string(CKinfolioDoc::kObjectLimitLine));
    // The same failure while opening gets only the first line, since the second belongs to saving.
    EXPECT_EQ(doc.SaveLoadMessageFor(tooMany, false, "x.fam"), "Unexpected file format.");
}

TEST(DatabaseLimits, OtherSaveAndOpenFailuresKeepTheirOwnMessage) {
    TempDir dir;
    ScriptedUiHost host;
    CKinfolioDoc doc(host);
    AddPerson(doc, "Al Ray");
    // The folders do not exist, so the save fails for a reason that has nothing to do with the
    // number of objects.
    EXPECT_FALSE(doc.OnSaveDocument(dir.Path("no/such/folder/x.fam")));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text.find(CKinfolioDoc::kObjectLimitLine), std::string::npos);
}

// The lengths sit on both sides of each change of form. 254 is the last in one byte and 65534 (FF
// FE FF) the last in a word, because the word 0xFFFF announces a four-byte length: 65535 is FF FF
// FF and then FF FF 00 00.
TEST(DatabaseLimits, BiographiesOfAnyLengthRoundTrip) {
    struct Case {
        size_t length;
        std::string prefix; // the archive string's length bytes
    } cases[] = {
        {254, "\xFE"},
        {255, std::string("\xFF\xFF\x00", 3)},
        {65534, "\xFF\xFE\xFF"},
        {65535, "\xFF\xFF\xFF" + Le32(65535)},
        {70000, "\xFF\xFF\xFF" + Le32(70000)},
        {300000, "\xFF\xFF\xFF" + Le32(300000)},
    };
    for (const Case& c : cases) {
        TempDir dir;
        ScriptedUiHost host;
        CKinfolioDoc doc(host);
        std::string bio;
        // Each step adds one letter, or a line break of two bytes at every 80th, so the text can
        // end up one byte too long. The resize below cuts it to the exact length.
        for (size_t i = 0; bio.size() < c.length; ++i)
            bio += i % 80 == 79 ? "\r\n" : std::string(1, static_cast<char>('a' + i % 26));
        bio.resize(c.length);
        AddPerson(doc, "Long Story").m_strBiography = bio;
        // A length read wrongly would shift whatever comes after the long text in the file, so a
        // second person with a short text is checked as well.
        AddPerson(doc, "Next Person").m_strBiography = "short";
        const std::string path = dir.Path("long.fam");
        ASSERT_TRUE(doc.OnSaveDocument(path)) << c.length;

        const std::string bytes = ReadAll(path);
        // The first 16 characters are searched together with the prefix, so the length bytes found
        // are those of this biography and not a chance match elsewhere.
        EXPECT_NE(bytes.find(c.prefix + bio.substr(0, 16)), std::string::npos) << c.length;
        CKinfolioDoc back(host);
        ASSERT_TRUE(back.OnOpenDocument(path)) << c.length;
        ASSERT_NE(back.LookupPerson("Long Story"), nullptr);
        EXPECT_EQ(back.LookupPerson("Long Story")->m_strBiography, bio) << c.length;
        ASSERT_NE(back.LookupPerson("Next Person"), nullptr);
        EXPECT_EQ(back.LookupPerson("Next Person")->m_strBiography, "short") << c.length;
        EXPECT_TRUE(host.messages.empty()) << c.length;
    }
}
