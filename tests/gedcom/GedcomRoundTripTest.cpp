// A database written as GEDCOM and read back: what the export writes comes back.
#include "GedcomTestHelpers.h"

#include "../document/DocTestHelpers.h"
#include "gedcom/GedcomNotes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <tuple>

namespace {

// Two tests run on this data. A551FileReadsBackAsThe50FileDoesWithItsPictures looks up "Kid Smith"
// and "John Smith, (2)" and uses the results without a null check, so both names must stay.
void FillDatabase(CKinfolioDoc& doc) {
    CPerson& john = AddPerson(doc, "John Paul Smith");
    // The dates come in three precisions, which have to stay apart: a full date here, a bare year
    // in "1900" and a month with a year in "5/1880".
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
    // The 18 characters above grow by ten sentences of 30 and twenty of 31, to 938 in all. GEDCOM
    // allows 255 characters in a line, so this note has to be divided and joined again without
    // gaining or losing a space. The @ in it is a character that GEDCOM text writes doubled.
    for (int i = 0; i < 30; ++i)
        note += " A sentence of words number " + std::to_string(i) + ".";
    bob.SetBiography(note);
    // 1904 is a leap year, so this is a real day at the edge of the calendar.
    bob.SetDiedText("2/29/1904");
    // The names are spelled as UTF-8 bytes. A \x escape takes in every hex digit after it, so a
    // letter from a to f directly behind one would need the literal split in two.
    CPerson& asa = AddPerson(doc, "\xC3\x85sa Nystr\xC3\xB6m");
    asa.SetSex(CPerson::kFemale);
    asa.SetBiography("Born in G\xC3\xA4vle. Died M\xC3\xBCnchen.");
    AddPerson(doc, "Kid Smith", {"Bob Smith, Jr."});
    // There is no plain "John Smith" here, so the number must come back as part of the name and
    // not be dropped or counted anew.
    AddPerson(doc, "John Smith, (2)");
    AddPartner(doc, "John Paul Smith", "Mary Jones", "6/1/1870");
    // 1/6 and 6/1 are both valid dates, so a mix-up of day and month would give no error and show
    // only in the comparison.
    AddPartner(doc, "\xC3\x85sa Nystr\xC3\xB6m", "Bob Smith, Jr.", "1/6/1905", "1910");
}

using Partnership = std::tuple<std::string, std::string, std::string, std::string>;

// Each partnership, whichever partner it names first; a couple married twice is there twice.
std::multiset<Partnership> Partnerships(const CKinfolioDoc& doc) {
    std::multiset<Partnership> out;
    for (const auto& p : doc.m_listPartners) {
        // Sorting the two names makes "Dot D" with "Cat C" equal to "Cat C" with "Dot D". An
        // exchange of partners therefore goes unnoticed here, while a changed date does not.
        auto [a, b] = std::minmax(p->GetPartner1(), p->GetPartner2());
        out.emplace(a, b, p->GetBeganText(), p->GetEndedText());
    }
    return out;
}

// The document written as GEDCOM and read into a new one.
std::unique_ptr<CKinfolioDoc> ExportAndImport(CKinfolioDoc& doc, ScriptedUiHost& host,
                                              GedcomForm form = GedcomForm::v50) {
    Archive out;
    // The form stays set on the caller's document after the return, so a later export from it uses
    // the same form unless it is set again.
    doc.SetGedcomForm(form);
    doc.ExportGedcom(out);
    auto copy = std::make_unique<CKinfolioDoc>(host);
    Archive in(std::vector<uint8_t>(out.Bytes().begin(), out.Bytes().end()));
    // A fatal ASSERT would need a function returning void. After a failed import the copy is still
    // returned, and the caller's comparisons run on whatever it holds.
    EXPECT_TRUE(copy->ImportGedcom(in));
    return copy;
}

} // namespace

TEST(GedcomRoundTrip, EveryPartnershipAndParentLinkComesBack) {
    struct Person {
        const char* name;
        int sex;
        std::vector<std::string> ancestors;
    };
    // A GEDCOM family has one husband and one wife at most, so a child with three ancestors needs
    // at least two families and one with five needs three. That is why such children are in the
    // table. Each partnership must list four strings, as they are read by index without a check;
    // an unknown date is "".
    struct Case {
        const char* what;
        std::vector<Person> persons;
        std::vector<std::vector<std::string>> partnerships; // two names, began, ended
    } cases[] = {
        {"two women as a couple",
         {{"Ann A", CPerson::kFemale, {}},
          {"Bea B", CPerson::kFemale, {}},
          {"Kid K", CPerson::kMale, {"Ann A", "Bea B"}},
          {"Kid L", CPerson::kFemale, {"Cat C", "Dot D"}},
          {"Cat C", CPerson::kFemale, {}},
          {"Dot D", CPerson::kFemale, {}}},
         {{"Ann A", "Bea B", "5/1/2001", ""}, {"Dot D", "Cat C", "", "2010"}}},
        {"a couple married twice",
         {{"John J", CPerson::kMale, {}},
          {"Mary M", CPerson::kFemale, {}},
          {"Kid K", CPerson::kMale, {"John J", "Mary M"}}},
         {{"John J", "Mary M", "1870", "1880"},
          {"Mary M", "John J", "6/1890", ""},
          {"John J", "Mary M", "1900", "1901"}}},
        {"a child with three ancestors and one with five",
         {{"Dad D", CPerson::kMale, {}},
          {"Mum M", CPerson::kFemale, {}},
          {"Step S", CPerson::kFemale, {}},
          {"Other O", CPerson::kMale, {}},
          {"Gran G", CPerson::kFemale, {}},
          {"Kid K", CPerson::kMale, {"Dad D", "Mum M", "Step S"}},
          {"Kid L", CPerson::kMale, {"Dad D", "Mum M", "Other O", "Step S", "Gran G"}},
          {"Kid N", CPerson::kMale, {"Step S", "Gran G", "Dad D", "Mum M"}}},
         {{"Dad D", "Mum M", "1950", ""},
          {"Other O", "Step S", "1960", ""},
          {"Gran G", "Step S", "1970", ""}}},
    };
    for (GedcomForm form : {GedcomForm::v50, GedcomForm::v551})
        for (const Case& c : cases) {
            ScriptedUiHost host;
            CKinfolioDoc original(host);
            for (const Person& p : c.persons) {
                CPerson& person = AddPerson(original, p.name);
                person.SetSex(static_cast<int16_t>(p.sex));
                // An ancestor may be named before that person is added: Kid L gets Cat C and Dot
                // D, who come later in the table.
                for (const std::string& a : p.ancestors)
                    person.AddAncestor(a);
            }
            for (const auto& p : c.partnerships)
                AddPartner(original, p[0], p[1], p[2], p[3]);

            const std::unique_ptr<CKinfolioDoc> copy = ExportAndImport(original, host, form);
            const std::string what =
                c.what + std::string(" in ") + std::string(GedcomFormName(form));
            // With equal counts, and each name of the table found below, the copy can hold no
            // additional person.
            EXPECT_EQ(RegistryKeys(*copy).size(), RegistryKeys(original).size()) << what;
            for (const Person& p : c.persons) {
                const CPerson* now = copy->LookupPerson(p.name);
                ASSERT_NE(now, nullptr) << what << ": " << p.name;
                EXPECT_EQ(now->GetAncestors(), original.LookupPerson(p.name)->GetAncestors())
                    << what << ": " << p.name;
            }
            EXPECT_EQ(Partnerships(*copy), Partnerships(original)) << what;
        }
}

TEST(GedcomRoundTrip, ADatabaseSavedAsGedcomOpensWithTheSameContent) {
    TempDir dir;
    ScriptedUiHost host;
    CKinfolioDoc original(host);
    FillDatabase(original);
    const std::string path = dir.Path("family.GeD"); // any letter case of .ged is GEDCOM
    ASSERT_TRUE(original.OnSaveDocument(path));
    // Without this check the test could pass on a file in the program's own format, with no GEDCOM
    // written at all.
    ASSERT_TRUE(ReadAll(path).starts_with("0 HEAD\r\n"));

    CKinfolioDoc copy(host);
    ASSERT_TRUE(copy.OnOpenDocument(path));
    // Both documents report to the same host, so this covers the save as well as the opening.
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
        // The whole biography is compared below; these two parts come first so that a failure
        // shows whether the birth or the death text changed.
        EXPECT_EQ(bornNow, bornWas) << entry.key();
        EXPECT_EQ(diedNow, diedWas) << entry.key();
        EXPECT_EQ(now->GetBiography(), was.GetBiography()) << entry.key();
    }
    EXPECT_EQ(Partnerships(copy), Partnerships(original));
    // The opened document takes a path that no longer ends in .ged, so saving it there does not
    // write GEDCOM over the imported file.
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
    // Only the last extension counts, as "x.ged.fam" shows, and the dot is part of it, as "xged"
    // shows. The check leaves out the line end, so a GEDCOM header with any line end would fail
    // it.
    for (const char* name : {"x.fam", "x.ged.fam", "xged"}) {
        ASSERT_TRUE(doc.OnSaveDocument(dir.Path(name)));
        EXPECT_FALSE(ReadAll(dir.Path(name)).starts_with("0 HEAD")) << name;
    }
}

TEST(GedcomRoundTrip, A551FileReadsBackAsThe50FileDoesWithItsPictures) {
    ScriptedUiHost host;
    CKinfolioDoc original(host);
    FillDatabase(original);
    // This adds a line break inside a biography, which FillDatabase does not have, together with
    // another @.
    original.LookupPerson("Kid Smith")->SetBiography("Line one.\r\nLine two with a@b.");
    original.LookupPerson("John Smith, (2)")->SetPicture("pics/john two.PNG");
    const std::unique_ptr<CKinfolioDoc> old = ExportAndImport(original, host, GedcomForm::v50);
    const std::unique_ptr<CKinfolioDoc> now = ExportAndImport(original, host, GedcomForm::v551);
    EXPECT_TRUE(host.messages.empty());
    ASSERT_EQ(RegistryKeys(*now), RegistryKeys(*old));
    for (const auto& entry : original.m_mapPersons) {
        const CPerson& was = *entry.value;
        const CPerson* a = old->LookupPerson(entry.key());
        const CPerson* b = now->LookupPerson(entry.key());
        ASSERT_TRUE(a && b) << entry.key();
        EXPECT_EQ(b->GetSex(), a->GetSex()) << entry.key();
        EXPECT_EQ(b->GetBorn(), was.GetBorn()) << entry.key();
        EXPECT_EQ(b->GetDied(), was.GetDied()) << entry.key();
        EXPECT_EQ(b->GetAncestors(), was.GetAncestors()) << entry.key();
        EXPECT_EQ(b->GetBiography(), a->GetBiography()) << entry.key();
        // With the line above, this holds the 5.0 copy to the original text too.
        EXPECT_EQ(b->GetBiography(), was.GetBiography()) << entry.key();
        // The path as stored, with the separators the standard asks for.
        std::string picture = was.GetPicture();
        // "c:\pics\ann.bmp" is expected back as "c:/pics/ann.bmp", while "pics/john two.PNG" keeps
        // its space and capitals. The change is made on a local copy, so the original keeps its
        // backslashes.
        std::replace(picture.begin(), picture.end(), '\\', '/');
        EXPECT_EQ(b->GetPicture(), picture) << entry.key();
    }
    EXPECT_EQ(Partnerships(*now), Partnerships(original));
}
