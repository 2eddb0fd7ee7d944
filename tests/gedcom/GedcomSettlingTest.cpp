// A database written as GEDCOM, read back and written again: what comes back is the database
// that was written, and writing it again gives the same file.
#include "GedcomTestHelpers.h"

#include "../document/DocTestHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Everything a round trip must keep, in the registry's and the partnership list's order.
std::string Contents(const CKinfolioDoc& doc) {
    std::string out = "current: " + doc.m_current.m_strName + "\n";
    for (const auto& entry : doc.m_mapPersons) {
        const CPerson& p = *entry.value;
        out += entry.key() + " | " + std::to_string(p.GetSex()) + " | " + p.GetBornText() + " | " +
               p.GetDiedText() + " | " + p.GetPicture() + " | [" + p.GetBiography() + "] |";
        for (const std::string& a : p.GetAncestors())
            out += " " + a + ";";
        out += "\n";
    }
    for (const auto& p : doc.m_listPartners)
        out += "partners: " + p->GetPartner1() + " + " + p->GetPartner2() + " | " +
               p->GetBeganText() + " | " + p->GetEndedText() + "\n";
    return out;
}

// Saves the document as `name` in the folder and opens that file into a new document.
std::unique_ptr<CKinfolioDoc> SaveAndOpen(CKinfolioDoc& doc, ScriptedUiHost& host,
                                          const TempDir& dir, const std::string& name) {
    EXPECT_TRUE(doc.OnSaveDocument(dir.Path(name))) << name;
    auto copy = std::make_unique<CKinfolioDoc>(host);
    EXPECT_TRUE(copy->OnOpenDocument(dir.Path(name))) << name;
    return copy;
}

void ExpectSettles(CKinfolioDoc& original, ScriptedUiHost& host) {
    TempDir dir;
    const std::string contents = Contents(original);
    std::unique_ptr<CKinfolioDoc> doc = SaveAndOpen(original, host, dir, "1.ged");
    const std::string firstExport = ReadAll(dir.Path("1.ged"));
    for (int cycle = 2; cycle <= 3; ++cycle) {
        EXPECT_EQ(Contents(*doc), contents) << "after GEDCOM " << cycle - 1;
        doc = SaveAndOpen(*doc, host, dir, std::to_string(cycle) + ".fam");
        EXPECT_EQ(Contents(*doc), contents) << "after .fam " << cycle - 1;
        const std::string ged = std::to_string(cycle) + ".ged";
        doc = SaveAndOpen(*doc, host, dir, ged);
        EXPECT_EQ(ReadAll(dir.Path(ged)), firstExport) << ged;
    }
    EXPECT_EQ(Contents(*doc), contents);
}

} // namespace

TEST(GedcomSettling, BiographiesPartnershipsAndTheCurrentPersonComeBack) {
    ScriptedUiHost host;
    CKinfolioDoc doc(host);
    AddPerson(doc, "Walter Pendry").SetBiography("Born at Wendle Lock. Signalman for life.");
    CPerson& ann = AddPerson(doc, "Ann Sea");
    ann.SetSex(CPerson::kFemale);
    ann.SetBiography("Died at sea. Her name is on the memorial.");
    ann.SetDiedText("4/1912");
    AddPerson(doc, "Lee Long")
        .SetBiography("See http://example.org/" + std::string(80, 'x') +
                      " for more, and mail lee@@home.");
    CPerson& ada = AddPerson(doc, "Ada Lines");
    ada.SetSex(CPerson::kFemale);
    ada.SetBiography("First line.\r\nSecond line. Born in Oxbury.\r\n\r\nLast line, " +
                     std::string(30, 'w') + " " + std::string(50, 'v') + ".");
    AddPerson(doc, "Kid Pendry", {"Walter Pendry", "Ann Sea"}).SetBiography("Known as Ted.");
    AddPerson(doc, "Bea Bee").SetSex(CPerson::kFemale);
    // Partners named wife first, a couple that is no partnership of the family's, a couple
    // married twice, and a list the family map would read in another order.
    AddPartner(doc, "Ada Lines", "Lee Long", "1901");
    AddPartner(doc, "Ann Sea", "Walter Pendry", "6/1/1890");
    AddPartner(doc, "Bea Bee", "Ada Lines");
    AddPartner(doc, "Lee Long", "Ada Lines", "1920", "1930");
    // Not the registry's first person, which the import would make current.
    std::string last;
    for (const auto& entry : doc.m_mapPersons)
        last = entry.key();
    ASSERT_NE(last, doc.m_mapPersons.begin()->key());
    doc.GoToPerson(last);
    ExpectSettles(doc, host);
}

TEST(GedcomSettling, TheSampleFamilyComesBackThroughThreeRoundTrips) {
    ScriptedUiHost host;
    CKinfolioDoc doc(host);
    ASSERT_TRUE(doc.OnOpenDocument(KINFOLIO_TEST_DATA "/../../samples/family.fam"));
    ASSERT_EQ(doc.m_current.m_strName, "Walter Pendry");
    ExpectSettles(doc, host);
}
