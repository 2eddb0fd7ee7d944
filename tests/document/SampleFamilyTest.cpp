// The committed sample family opens as a new user gets it from a fresh clone: every person,
// partnership and picture is there, also when the sample folder has been copied elsewhere.
#include "document/CKinfolioDoc.h"
#include "document/DocTestHelpers.h"
#include "support/ScriptedUiHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kSamples = KINFOLIO_TEST_DATA "/../../samples";

// The picture paths are relative, and are first tried from the current folder; an empty one
// makes sure that the search below the database's folder is what finds them.
class InEmptyFolder {
public:
    InEmptyFolder() : m_saved(fs::current_path()) { fs::current_path(m_dir.path()); }
    ~InEmptyFolder() { fs::current_path(m_saved); }
    InEmptyFolder(const InEmptyFolder&) = delete;
    InEmptyFolder& operator=(const InEmptyFolder&) = delete;

private:
    TempDir m_dir;
    fs::path m_saved;
};

void ExpectFamily(CKinfolioDoc& doc, const ScriptedUiHost& host) {
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(doc.GetPersonCount(), 21u);
    EXPECT_EQ(doc.GetPartnershipCount(), 7u);
    EXPECT_EQ(doc.GetAncestorLinkCount(), 25u);
    EXPECT_EQ(doc.GetPictureCount(), 6u);
    EXPECT_EQ(doc.m_current.m_strName, "Walter Pendry");
    EXPECT_FALSE(doc.IsModified());

    // Dates known only in part, a line break in a biography, a partnership that ended.
    const CPerson* clara = doc.LookupPerson("Clara Marsh");
    ASSERT_NE(clara, nullptr);
    EXPECT_EQ(clara->GetSex(), CPerson::kFemale);
    EXPECT_EQ(clara->GetBornText(), "5/1885");
    EXPECT_EQ(clara->GetDiedText(), "11/2/1960");
    const CPerson* margaret = doc.LookupPerson("Margaret Fenwright");
    ASSERT_NE(margaret, nullptr);
    EXPECT_NE(margaret->GetBiography().find("Cross.\r\nKept"), std::string::npos);
    const CPerson* zoe = doc.LookupPerson("Zoë Pendry");
    ASSERT_NE(zoe, nullptr);
    EXPECT_EQ(zoe->GetBornText(), "2/29/1964");
    auto ended = doc.FindPartnership("Rose Pendry", "Samuel Quill");
    ASSERT_TRUE(doc.IsPartnership(ended));
    EXPECT_EQ((*ended)->GetBeganText(), "1931");
    EXPECT_EQ((*ended)->GetEndedText(), "1938");
}

// Every picture named in the database is found beside it and loads.
void ExpectPicturesLoad(CKinfolioDoc& doc, ScriptedUiHost& host, const std::string& folder) {
    std::vector<std::string> withPicture;
    for (const auto& entry : doc.m_mapPersons)
        if (!entry.value->m_strPicture.empty())
            withPicture.push_back(entry.key());
    ASSERT_EQ(withPicture.size(), 6u);
    for (const std::string& name : withPicture) {
        SCOPED_TRACE(name);
        doc.GoToPerson(name);
        const std::string resolved = doc.ResolvePicturePath(doc.m_current.m_strPicture);
        EXPECT_EQ(fs::path(resolved).parent_path(), fs::path(folder) / "pictures");
        EXPECT_NE(doc.m_picture.GetHandle(), nullptr);
    }
    EXPECT_TRUE(host.messages.empty());
}

TEST(SampleFamilyTest, OpensWithEveryPersonAndPicture) {
    InEmptyFolder cwd;
    ScriptedUiHost host;
    CKinfolioDoc doc(host);
    ASSERT_TRUE(doc.OnOpenDocument(kSamples + "/family.fam"));
    EXPECT_EQ(doc.GetFormatRead(), CKinfolioDoc::FileFormat::v1002);
    ExpectFamily(doc, host);
    ExpectPicturesLoad(doc, host, kSamples);
}

TEST(SampleFamilyTest, PicturesAreFoundWhenTheSampleFolderIsCopiedElsewhere) {
    InEmptyFolder cwd;
    TempDir dir;
    const fs::path copy = dir.path() / "my family";
    fs::create_directories(copy);
    fs::copy(kSamples + "/family.fam", copy / "family.fam");
    fs::copy(kSamples + "/pictures", copy / "pictures");

    ScriptedUiHost host;
    CKinfolioDoc doc(host);
    ASSERT_TRUE(doc.OnOpenDocument((copy / "family.fam").string()));
    ExpectFamily(doc, host);
    ExpectPicturesLoad(doc, host, copy.string());
}

// The GEDCOM export of the sample carries every person, parent link, partnership date and
// picture, the biographies word for word, the order of the partnerships and the current person.
TEST(SampleFamilyTest, TheGedcomExportHoldsTheSameFamily) {
    InEmptyFolder cwd;
    ScriptedUiHost famHost;
    CKinfolioDoc fam(famHost);
    ASSERT_TRUE(fam.OnOpenDocument(kSamples + "/family.fam"));
    ScriptedUiHost gedHost;
    CKinfolioDoc ged(gedHost);
    ASSERT_TRUE(ged.OnOpenDocument(kSamples + "/family.ged"));
    EXPECT_EQ(ged.GetFormatRead(), CKinfolioDoc::FileFormat::gedcom);
    EXPECT_TRUE(gedHost.messages.empty());
    ASSERT_EQ(ged.GetPersonCount(), fam.GetPersonCount());
    for (const auto& entry : fam.m_mapPersons) {
        const CPerson& want = *entry.value;
        SCOPED_TRACE(want.m_strName);
        const CPerson* got = ged.LookupPerson(want.m_strName);
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->m_nSex, want.m_nSex);
        EXPECT_EQ(got->m_born, want.m_born);
        EXPECT_EQ(got->m_died, want.m_died);
        EXPECT_EQ(got->m_strPicture, want.m_strPicture);
        EXPECT_EQ(got->m_strBiography, want.m_strBiography);
        auto sorted = [](std::vector<std::string> v) {
            std::sort(v.begin(), v.end());
            return v;
        };
        EXPECT_EQ(sorted(got->m_ancestors), sorted(want.m_ancestors));
    }
    ASSERT_EQ(ged.GetPartnershipCount(), fam.GetPartnershipCount());
    for (const auto& p : fam.m_listPartners) {
        SCOPED_TRACE(p->GetPartner1() + " & " + p->GetPartner2());
        auto found = ged.FindPartnership(p->GetPartner1(), p->GetPartner2());
        ASSERT_TRUE(ged.IsPartnership(found));
        EXPECT_EQ((*found)->m_began, p->m_began);
        EXPECT_EQ((*found)->m_ended, p->m_ended);
    }
    auto partners = [](const CKinfolioDoc& doc) {
        std::vector<std::string> out;
        for (const auto& p : doc.m_listPartners)
            out.push_back(p->GetPartner1() + " & " + p->GetPartner2());
        return out;
    };
    EXPECT_EQ(partners(ged), partners(fam));
    EXPECT_EQ(ged.m_current.m_strName, fam.m_current.m_strName);
    ExpectPicturesLoad(ged, gedHost, kSamples);
}

} // namespace
