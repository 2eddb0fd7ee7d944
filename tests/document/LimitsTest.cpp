// The database file's limits: the object count that a save refuses with a clear message, and
// texts too long for the archive string's 16-bit length.
#include "document/CKinfolioDoc.h"
#include "document/DocTestHelpers.h"
#include "support/ScriptedUiHost.h"

#include <gtest/gtest.h>

namespace {

std::string Le32(uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

} // namespace

TEST(DatabaseLimits, ASaveOverTheObjectLimitSaysWhyAndChangesNothing) {
    TempDir dir;
    ScriptedUiHost host;
    CKinfolioDoc doc(host);
    for (int i = 0; i < 16000; ++i)
        AddPerson(doc, "Person Number" + std::to_string(i));
    for (int i = 0; i < 400; ++i)
        AddPartner(doc, "Person Number" + std::to_string(2 * i),
                   "Person Number" + std::to_string(2 * i + 1));
    doc.GoToPerson("Person Number7");
    doc.SetModifiedFlag();
    const std::string path = dir.Write("family.fam", "the old file");
    const std::vector<std::string> keys = RegistryKeys(doc);

    EXPECT_FALSE(doc.OnSaveDocument(path));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Unexpected file format.\nA Kinfolio database file holds "
                                     "about 16,000 persons and partnerships together; a GEDCOM "
                                     "file (.ged) has no such limit.");
    EXPECT_EQ(host.messages[0].icon, MsgIcon::exclamation);
    EXPECT_EQ(ReadAll(path), "the old file");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(RegistryKeys(doc), keys);
    EXPECT_EQ(doc.GetPartnershipCount(), 400u);
    EXPECT_EQ(doc.m_current.m_strName, "Person Number7");
}

TEST(DatabaseLimits, OtherSaveAndOpenFailuresKeepTheirOwnMessage) {
    TempDir dir;
    ScriptedUiHost host;
    CKinfolioDoc doc(host);
    AddPerson(doc, "Al Ray");
    EXPECT_FALSE(doc.OnSaveDocument(dir.Path("no/such/folder/x.fam")));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text.find(CKinfolioDoc::kObjectLimitLine), std::string::npos);
}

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
        for (size_t i = 0; bio.size() < c.length; ++i)
            bio += i % 80 == 79 ? "\r\n" : std::string(1, static_cast<char>('a' + i % 26));
        bio.resize(c.length);
        AddPerson(doc, "Long Story").m_strBiography = bio;
        AddPerson(doc, "Next Person").m_strBiography = "short";
        const std::string path = dir.Path("long.fam");
        ASSERT_TRUE(doc.OnSaveDocument(path)) << c.length;

        const std::string bytes = ReadAll(path);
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
