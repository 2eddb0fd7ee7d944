// A database written as GEDCOM and read back: what the export writes comes back.
#include "GedcomTestHelpers.h"

#include "../document/DocTestHelpers.h"
#include "gedcom/GedcomNotes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>

namespace {

void FillDatabase(CKinfolioDoc& doc) {
    CPerson& john = AddPerson(doc, "John Paul Smith");
    john.SetBornText("3/12/1850");
    john.SetDiedText("1900");
    john.SetBiography("Farmer all his life. Born in Boston, Mass. Died at Chicago.");
    CPerson& mary = AddPerson(doc, "Mary Jones");
    mary.SetSex(CPerson::kFemale);
    mary.SetBornText("1855");
    mary.SetBiography("Born Salem");
    CPerson& ann = AddPerson(doc, "Ann Smith", {"John Paul Smith", "Mary Jones"});
    ann.SetSex(CPerson::kFemale);
    ann.SetBornText("5/1880");
    ann.SetPicture("c:\\pics\\ann.bmp");
    CPerson& bob = AddPerson(doc, "Bob Smith, Jr.", {"John Paul Smith", "Mary Jones"});
    std::string note = "Wrote to him@home.";
    for (int i = 0; i < 30; ++i)
        note += " A sentence of words number " + std::to_string(i) + ".";
    bob.SetBiography(note);
    bob.SetDiedText("2/29/1904");
    CPerson& asa = AddPerson(doc, "\xC3\x85sa Nystr\xC3\xB6m");
    asa.SetSex(CPerson::kFemale);
    asa.SetBiography("Born in G\xC3\xA4vle. Died M\xC3\xBCnchen.");
    AddPerson(doc, "Kid Smith", {"Bob Smith, Jr."});
    AddPerson(doc, "John Smith, (2)");
    AddPartner(doc, "John Paul Smith", "Mary Jones", "6/1/1870");
    AddPartner(doc, "\xC3\x85sa Nystr\xC3\xB6m", "Bob Smith, Jr.", "1/6/1905", "1910");
}

using Partnership = std::tuple<std::string, std::string, std::string, std::string>;

std::set<Partnership> Partnerships(const CKinfolioDoc& doc) {
    std::set<Partnership> out;
    for (const auto& p : doc.m_listPartners) {
        auto [a, b] = std::minmax(p->GetPartner1(), p->GetPartner2());
        out.emplace(a, b, p->GetBeganText(), p->GetEndedText());
    }
    return out;
}

} // namespace

TEST(GedcomRoundTrip, ADatabaseSavedAsGedcomOpensWithTheSameContent) {
    TempDir dir;
    ScriptedUiHost host;
    CKinfolioDoc original(host);
    FillDatabase(original);
    const std::string path = dir.Path("family.GeD"); // any letter case of .ged is GEDCOM
    ASSERT_TRUE(original.OnSaveDocument(path));
    ASSERT_TRUE(ReadAll(path).starts_with("0 HEAD\r\n"));

    CKinfolioDoc copy(host);
    ASSERT_TRUE(copy.OnOpenDocument(path));
    EXPECT_TRUE(host.messages.empty());
    ASSERT_EQ(copy.m_mapPersons.size(), original.m_mapPersons.size());
    for (const auto& entry : original.m_mapPersons) {
        const CPerson& was = *entry.value;
        const CPerson* now = copy.LookupPerson(entry.key());
        ASSERT_NE(now, nullptr) << entry.key();
        EXPECT_EQ(now->GetSex(), was.GetSex()) << entry.key();
        EXPECT_EQ(now->GetBorn(), was.GetBorn()) << entry.key();
        EXPECT_EQ(now->GetDied(), was.GetDied()) << entry.key();
        EXPECT_EQ(now->GetAncestors(), was.GetAncestors()) << entry.key();
        EXPECT_EQ(now->GetPicture(), was.GetPicture()) << entry.key();
        std::string bornWas, diedWas, notesWas, bornNow, diedNow, notesNow;
        SplitBiography(was.GetBiography(), bornWas, diedWas, notesWas);
        SplitBiography(now->GetBiography(), bornNow, diedNow, notesNow);
        EXPECT_EQ(bornNow, bornWas) << entry.key();
        EXPECT_EQ(diedNow, diedWas) << entry.key();
        EXPECT_TRUE(now->GetBiography().starts_with(notesWas)) << now->GetBiography();
    }
    EXPECT_EQ(Partnerships(copy), Partnerships(original));
    EXPECT_EQ(copy.GetPathName(), dir.Path("family.FAM"));
}

TEST(GedcomRoundTrip, OnlyNamesEndingInGedAreWrittenAsGedcom) {
    TempDir dir;
    ScriptedUiHost host;
    CKinfolioDoc doc(host);
    AddPerson(doc, "A B");
    for (const char* name : {"x.ged", "y.GED", "z.Ged"}) {
        ASSERT_TRUE(doc.OnSaveDocument(dir.Path(name)));
        EXPECT_TRUE(ReadAll(dir.Path(name)).starts_with("0 HEAD\r\n")) << name;
    }
    for (const char* name : {"x.fam", "x.ged.fam", "xged"}) {
        ASSERT_TRUE(doc.OnSaveDocument(dir.Path(name)));
        EXPECT_FALSE(ReadAll(dir.Path(name)).starts_with("0 HEAD")) << name;
    }
}
