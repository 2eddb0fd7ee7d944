/*
 * Checks the GEDCOM text a document is exported as, and the helpers that split biographies and cut
 * notes. Most tests fill a CKinfolioDoc in memory, pass it to Export and compare the lines of
 * single records with literal ones. The export numbers persons and families as it runs, so a test
 * asks GetGedcomRef or GetOrder only after Export and finds the records by what they return.
 * Family records follow the walk of a hash map, not the order of their numbers, so they are looked
 * up by first line. The tests of SplitBiography and NextNoteChunk at the end need no document.
 */
#include "GedcomTestHelpers.h"

#include "../document/DocTestHelpers.h"
#include "gedcom/GedcomExporter.h"
#include "gedcom/GedcomNotes.h"
#include "platform/BucketMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The same output in two forms: the bytes show what cutting into lines hides, such as the CR LF
// line ends and raw UTF-8 sequences, while the lines make whole records easy to compare.
struct Exported {
    std::string bytes;
    Lines lines;
    std::vector<std::string> progress;
};

// The document is not const because the export leaves its numbers in the persons. GetGedcomRef and
// GetOrder therefore give the values of this run, and a test that looks up a reference must call
// this first.
Exported Export(CKinfolioDoc& doc) {
    Archive ar;
    doc.ExportGedcom(ar);
    Exported e;
    e.bytes.assign(ar.Bytes().begin(), ar.Bytes().end());
    e.lines = GedcomLines(e.bytes);
    return e;
}

// A document with text beyond ASCII gets a seventh line, "1 CHAR UTF-8", directly after these six.
const Lines kHeader = {"0 HEAD",          "1 SOUR Kinfolio", "2 VERS 1.05",
                       "1 DEST Kinfolio", "1 GEDC",          "2 VERS 5.0"};

// The first list is taken by value, so the copy can be extended and returned while kHeader stays
// as it is for the other tests.
Lines Concat(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The lines of one person's record, from its INDI line to the next level-0 line.
Lines RecordOf(const Exported& e, const std::string& firstLine) {
    // A first line that does not occur gives an empty list. Tests use that to show that a family
    // was not written, so a misspelt first line looks the same as a missing record.
    return RecordLines(e.lines, firstLine);
}

// The document is built on the host, so host has to stay declared before doc: members are
// constructed in this order and destroyed in the reverse one.
class ExportTest : public ::testing::Test {
protected:
    ScriptedUiHost host;
    CKinfolioDoc doc{host};
};

} // namespace

TEST_F(ExportTest, AnEmptyDocumentIsTheHeaderAndTheTrailer) {
    const Exported e = Export(doc);
    EXPECT_EQ(e.lines, Concat(kHeader, {"0 TRLR"}));
    // The line ends are checked on the bytes, since the compared lines no longer have them.
    EXPECT_TRUE(e.bytes.ends_with("0 TRLR\r\n"));
}

// One person with every kind of line: no sex is set, so the default M is written, and the two PLAC
// values are taken out of the biography, which still appears whole as the note.
TEST_F(ExportTest, APersonsRecord) {
    CPerson& p = AddPerson(doc, "John Paul Smith");
    // Dates are held month first: 3/12/1850 is written as 12 Mar 1850, not as 3 Dec.
    p.SetBornText("3/12/1850");
    p.SetDiedText("1900");
    // The place of birth runs from the word after "Born in" through "Mass.". Each word of a place
    // is written with a blank after it, hence the blank at the end of "Boston, Mass. ".
    p.SetBiography("Farmer all his life. Born in Boston, Mass. Died at Chicago.");
    p.SetPicture("c:\\pics\\john.bmp");
    const Exported e = Export(doc);
    EXPECT_EQ(e.lines,
              Concat(kHeader, {"0 @I1@ INDI", "1 NAME John Paul /Smith/", "1 SEX M", "1 BIRT ",
                               "2 DATE 12 Mar 1850", "2 PLAC Boston, Mass. ", "1 DEAT ",
                               "2 DATE 1900", "2 PLAC Chicago. ",
                               // the note is the whole biography, and says so
                               "1 NOTE Farmer all his life. Born in Boston, Mass. Died at Chicago.",
                               "2 _BIOGRAPHY", "1 PHOTO @#Ac:\\pics\\john.bmp BMP @", "0 TRLR"}));
}

// The format word comes from the file's extension, whatever its case, and both jpg and jpeg give
// JPEG. In the last case the dot belongs to a directory, so "photos.png\ann" counts as having no
// extension and falls back to BMP.
TEST_F(ExportTest, ThePhotoLineNamesThePicturesFormat) {
    struct Case {
        const char* picture;
        const char* line;
    } cases[] = {
        {"c:\\pics\\john.bmp", "1 PHOTO @#Ac:\\pics\\john.bmp BMP @"},
        {"c:\\pics\\john.png", "1 PHOTO @#Ac:\\pics\\john.png PNG @"},
        {"/home/ann/IMG_0001.JPG", "1 PHOTO @#A/home/ann/IMG_0001.JPG JPEG @"},
        {"ann.jpeg", "1 PHOTO @#Aann.jpeg JPEG @"},
        {"ann.Gif", "1 PHOTO @#Aann.Gif GIF @"},
        {"ann.webp", "1 PHOTO @#Aann.webp WEBP @"},
        // Anything else keeps the line it always had.
        {"ann.pcx", "1 PHOTO @#Aann.pcx BMP @"},
        {"ann", "1 PHOTO @#Aann BMP @"},
        {"photos.png\\ann", "1 PHOTO @#Aphotos.png\\ann BMP @"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        ScriptedUiHost h;
        CKinfolioDoc d{h};
        AddPerson(d, "Ann Smith").SetPicture(c.picture);
        const Exported e = Export(d);
        // Counting the line, rather than searching for it, also fails when a photo is written
        // twice.
        EXPECT_EQ(std::count(e.lines.begin(), e.lines.end(), std::string(c.line)), 1);
    }
}

// An event needs a date or a place: "Born at" names neither, so it stays a note without a BIRT. In
// "Birth Rome Died" the closing keyword has no place after it and gives no DEAT. The _BIOGRAPHY
// line follows a note from which a place was taken; plain notes such as "a@b" go without it, and a
// biography of blanks gives no note.
TEST_F(ExportTest, EventsAppearWhenTheyHaveADateOrAPlace) {
    struct Case {
        std::string born, died, biography;
        Lines lines; // after SEX
    } cases[] = {
        {"3/1850", "", "", {"1 BIRT ", "2 DATE Mar 1850"}},
        {"", "5/1/1901", "", {"1 DEAT ", "2 DATE 1 May 1901"}},
        {"",
         "",
         "Born at Boston.",
         {"1 BIRT ", "2 PLAC Boston. ", "1 NOTE Born at Boston.", "2 _BIOGRAPHY"}},
        {"",
         "",
         "Birth Rome Died",
         {"1 BIRT ", "2 PLAC Rome ", "1 NOTE Birth Rome Died", "2 _BIOGRAPHY"}},
        {"", "", "Born at", {"1 NOTE Born at"}},
        {"",
         "",
         "BORN in in X. born Y",
         {"1 BIRT ", "2 PLAC X. ", "1 NOTE BORN in in X. born Y", "2 _BIOGRAPHY"}},
        {"", "", "a@b", {"1 NOTE a@@b"}},
        {"", "", "   ", {}},
    };
    for (const Case& c : cases) {
        // The document is reused, and emptying it makes the next person @I1@ again, the reference
        // the expected records start with.
        doc.DeleteContents();
        CPerson& p = AddPerson(doc, "A B");
        p.SetSex(CPerson::kFemale);
        p.SetBornText(c.born);
        p.SetDiedText(c.died);
        p.SetBiography(c.biography);
        EXPECT_EQ(RecordOf(Export(doc), "0 @I1@ INDI"),
                  Concat({"0 @I1@ INDI", "1 NAME A /B/", "1 SEX F"}, c.lines))
            << c.biography;
    }
}

// Three sources name the same couple in different orders: Ann's ancestors, Bob's ancestors and the
// partnership. They have to meet in one family, with the slots given by sex.
TEST_F(ExportTest, ParentsBecomeOneFamilyWhateverTheirOrder) {
    AddPerson(doc, "John Smith").SetSex(CPerson::kMale);
    AddPerson(doc, "Mary Jones").SetSex(CPerson::kFemale);
    AddPerson(doc, "Ann Smith", {"Mary Jones", "John Smith"});
    AddPerson(doc, "Bob Smith", {"John Smith", "Mary Jones"});
    // Mary is named first here but fills the WIFE slot, so the family must say WIFE in its
    // _PARTNERSHIP line or the partners would change places when read back.
    AddPartner(doc, "Mary Jones", "John Smith", "6/1/1870", "1890");
    const Exported e = Export(doc);
    // References exist only after the export above; the lambda looks them up by name because their
    // numbers are not fixed by the order of adding.
    auto ref = [&](const char* name) { return doc.LookupPerson(name)->GetGedcomRef(); };

    // The children in the registry's order, each under its own reference.
    std::vector<std::string> children;
    // The registry walks its hash buckets, so whether Ann or Bob comes first is read from it here
    // instead of being written into the expectation.
    for (const auto& entry : doc.m_mapPersons)
        if (entry.key() == "Ann Smith" || entry.key() == "Bob Smith")
            children.push_back(entry.key());
    // The expected record below indexes both children, so the test has to stop here if one was not
    // found.
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(RecordOf(e, "0 @F1@ FAM"),
              (Lines{"0 @F1@ FAM", "1 HUSB " + ref("John Smith"), "1 WIFE " + ref("Mary Jones"),
                     "1 MARR", "2 DATE 1 Jun 1870", "1 DIV", "2 DATE 1890",
                     "1 CHIL " + ref(children[0].c_str()), "1 CHIL " + ref(children[1].c_str()),
                     // read back, the husband would come first
                     "1 _PARTNERSHIP 1 WIFE"}));
    EXPECT_EQ(RecordOf(e, "0 @F2@ FAM"), Lines{}); // the partnership is the same family
    for (const char* child : {"Ann Smith", "Bob Smith"}) {
        const Lines rec = RecordOf(e, "0 " + ref(child) + " INDI");
        // FAMC is the last line of these records, as the persons have no further families.
        EXPECT_EQ(rec.back(), "1 FAMC @F1@") << child;
    }
    for (const char* parent : {"John Smith", "Mary Jones"})
        EXPECT_EQ(RecordOf(e, "0 " + ref(parent) + " INDI").back(), "1 FAMS @F1@") << parent;
}

// Families made by partnerships alone, numbered in the order of the partnerships: two women, a
// woman named before a man, and a partner who is not in the document.
TEST_F(ExportTest, PartnershipsWithoutChildrenAreFamiliesOfTheirOwn) {
    AddPerson(doc, "Eve A").SetSex(CPerson::kFemale);
    AddPerson(doc, "Ada B").SetSex(CPerson::kFemale);
    AddPerson(doc, "Cy C").SetSex(CPerson::kMale);
    AddPartner(doc, "Eve A", "Ada B");
    AddPartner(doc, "Eve A", "Cy C", "1900");
    // No person has this name, so the third family has only Eve in its WIFE slot. It carries no
    // _PARTNERSHIP number, as the import makes a partnership only where both partners are known.
    AddPartner(doc, "Eve A", "Nobody Known");
    const Exported e = Export(doc);
    auto ref = [&](const char* name) { return doc.LookupPerson(name)->GetGedcomRef(); };
    // Two women: the partnership's order gives the husband's and the wife's slot.
    EXPECT_EQ(RecordOf(e, "0 @F1@ FAM"), (Lines{"0 @F1@ FAM", "1 HUSB " + ref("Eve A"),
                                                "1 WIFE " + ref("Ada B"), "1 _PARTNERSHIP 1"}));
    // Cy is named second but is the man, so he takes HUSB, and WIFE after the number restores Eve
    // as the first partner. F1 needs its number too: unmarked partnerships are read back after the
    // marked ones, which would put it second.
    EXPECT_EQ(RecordOf(e, "0 @F2@ FAM"),
              (Lines{"0 @F2@ FAM", "1 HUSB " + ref("Cy C"), "1 WIFE " + ref("Eve A"), "1 MARR",
                     "2 DATE 1900", "1 _PARTNERSHIP 2 WIFE"}));
    EXPECT_EQ(RecordOf(e, "0 @F3@ FAM"), (Lines{"0 @F3@ FAM", "1 WIFE " + ref("Eve A")}));
    Lines fams;
    for (const std::string& l : RecordOf(e, "0 " + ref("Eve A") + " INDI"))
        if (l.starts_with("1 FAMS"))
            fams.push_back(l);
    // The family with the unknown partner is linked from Eve's record as well, so she has three
    // FAMS lines.
    EXPECT_EQ(fams.size(), 3u);
}

// Where sex cannot decide the slots, the order of the names does: the first named takes HUSB and
// the second WIFE, for two men as for two women.
TEST_F(ExportTest, PartnersAndParentsOfTheSameSexKeepTheirOrder) {
    // The family field holds the names expected in the HUSB and WIFE slots, in that order. Where
    // partnership and ancestors disagree, as in {"Ann A", "Bea B"} against {"Bea B", "Ann A"}, the
    // child's order fills the slots and wifeFirst is set.
    struct Case {
        int sex;
        std::vector<const char*> partnership, ancestors;
        Lines family;           // of the names, for the references
        bool wifeFirst = false; // the partnership says it names the WIFE first
    } cases[] = {
        {CPerson::kFemale, {"Ann A", "Bea B"}, {"Ann A", "Bea B"}, {"Ann A", "Bea B"}},
        {CPerson::kFemale, {"Bea B", "Ann A"}, {"Bea B", "Ann A"}, {"Bea B", "Ann A"}},
        {CPerson::kMale, {"Bea B", "Ann A"}, {"Bea B", "Ann A"}, {"Bea B", "Ann A"}},
        // Parents keep their child's order, in which the import gives them back.
        {CPerson::kFemale, {"Ann A", "Bea B"}, {"Bea B", "Ann A"}, {"Bea B", "Ann A"}, true},
        {CPerson::kMale, {"Ann A", "Bea B"}, {"Bea B", "Ann A"}, {"Bea B", "Ann A"}, true},
        {CPerson::kFemale, {}, {"Bea B", "Ann A"}, {"Bea B", "Ann A"}},
        {CPerson::kMale, {}, {"Bea B", "Ann A"}, {"Bea B", "Ann A"}},
    };
    for (const Case& c : cases) {
        // A new document for each case makes the couple's family F1 again.
        ScriptedUiHost h;
        CKinfolioDoc d(h);
        AddPerson(d, "Ann A").SetSex(static_cast<int16_t>(c.sex));
        AddPerson(d, "Bea B").SetSex(static_cast<int16_t>(c.sex));
        CPerson& kid = AddPerson(d, "Kid K");
        for (const char* a : c.ancestors)
            kid.AddAncestor(a);
        // Two cases have no partnership, and indexing their empty vectors would be undefined.
        if (!c.partnership.empty())
            AddPartner(d, c.partnership[0], c.partnership[1], "1990");
        const Exported e = Export(d);
        auto ref = [&](const std::string& name) { return d.LookupPerson(name)->GetGedcomRef(); };
        Lines expected{"0 @F1@ FAM", "1 HUSB " + ref(c.family[0]), "1 WIFE " + ref(c.family[1])};
        if (!c.partnership.empty())
            expected.insert(expected.end(), {"1 MARR", "2 DATE 1990"});
        // The order of the lines matters: events come before the children, and the _PARTNERSHIP
        // line closes the record.
        expected.push_back("1 CHIL " + ref("Kid K"));
        if (c.wifeFirst)
            expected.push_back("1 _PARTNERSHIP 1 WIFE");
        EXPECT_EQ(RecordOf(e, "0 @F1@ FAM"), expected) << c.family[0] << " " << c.sex;
    }
}

// A second partnership of the same couple must not vanish into the first family. The child goes to
// the first one only, so that it does not get its parents twice.
TEST_F(ExportTest, ACoupleMarriedTwiceHasAFamilyForEachPartnership) {
    AddPerson(doc, "John Smith").SetSex(CPerson::kMale);
    AddPerson(doc, "Mary Jones").SetSex(CPerson::kFemale);
    AddPerson(doc, "Ann Smith", {"John Smith", "Mary Jones"});
    AddPartner(doc, "John Smith", "Mary Jones", "1870", "1880");
    // Named the other way round from the first partnership, so the second family says WIFE
    // although both have the same HUSB and WIFE lines.
    AddPartner(doc, "Mary Jones", "John Smith", "1890");
    const Exported e = Export(doc);
    auto ref = [&](const char* name) { return doc.LookupPerson(name)->GetGedcomRef(); };
    const std::string husb = "1 HUSB " + ref("John Smith"), wife = "1 WIFE " + ref("Mary Jones");
    EXPECT_EQ(RecordOf(e, "0 @F1@ FAM"),
              (Lines{"0 @F1@ FAM", husb, wife, "1 MARR", "2 DATE 1870", "1 DIV", "2 DATE 1880",
                     "1 CHIL " + ref("Ann Smith"), "1 _PARTNERSHIP 1"}));
    EXPECT_EQ(RecordOf(e, "0 @F2@ FAM"),
              (Lines{"0 @F2@ FAM", husb, wife, "1 MARR", "2 DATE 1890", "1 _PARTNERSHIP 2 WIFE"}));
    // Each partner's own record has to point at both families, or a reader going from person to
    // family would miss one.
    for (const char* partner : {"John Smith", "Mary Jones"}) {
        Lines fams;
        for (const std::string& l : RecordOf(e, "0 " + ref(partner) + " INDI"))
            if (l.starts_with("1 FAMS"))
                fams.push_back(l);
        EXPECT_EQ(fams.size(), 2u) << partner;
    }
}

TEST_F(ExportTest, PartnershipsAreMarkedWhenParentsWithoutOneWouldComeBackAsOne) {
    // The import makes a partnership of every family with a husband and a wife: the couple of
    // the first family is one, the second couple are only parents, so the first says it is.
    AddPerson(doc, "Al A").SetSex(CPerson::kMale);
    AddPerson(doc, "Bea B").SetSex(CPerson::kFemale);
    AddPerson(doc, "Cy C").SetSex(CPerson::kMale);
    AddPerson(doc, "Di D").SetSex(CPerson::kFemale);
    // Four ancestors make two families, taken in pairs: Al with Bea, then Cy with Di. The only
    // partnership added is that of the first pair.
    AddPerson(doc, "Kid K", {"Al A", "Bea B", "Cy C", "Di D"});
    AddPartner(doc, "Al A", "Bea B");
    const Exported e = Export(doc);
    auto ref = [&](const char* name) { return doc.LookupPerson(name)->GetGedcomRef(); };
    EXPECT_EQ(RecordOf(e, "0 @F1@ FAM"),
              (Lines{"0 @F1@ FAM", "1 HUSB " + ref("Al A"), "1 WIFE " + ref("Bea B"),
                     "1 CHIL " + ref("Kid K"), "1 _PARTNERSHIP 1"}));
    EXPECT_EQ(RecordOf(e, "0 @F2@ FAM"),
              (Lines{"0 @F2@ FAM", "1 HUSB " + ref("Cy C"), "1 WIFE " + ref("Di D"),
                     "1 CHIL " + ref("Kid K")}));
}

// Ancestors are taken in pairs from the front. Kid K's three give (Dad, Mum) and (Step), while Kid
// L's five give (Mum, Dad), (Step, Other) and (Gone), so only the first family is shared.
TEST_F(ExportTest, FurtherAncestorsAreFurtherFamiliesOfTheChildTwoByTwo) {
    AddPerson(doc, "Dad D").SetSex(CPerson::kMale);
    AddPerson(doc, "Mum M").SetSex(CPerson::kFemale);
    AddPerson(doc, "Step S").SetSex(CPerson::kFemale);
    AddPerson(doc, "Other O").SetSex(CPerson::kMale);
    AddPerson(doc, "Kid K", {"Dad D", "Mum M", "Step S"});
    AddPerson(doc, "Kid L", {"Mum M", "Dad D", "Step S", "Other O", "Gone G"});
    const Exported e = Export(doc);
    auto ref = [&](const char* name) { return doc.LookupPerson(name)->GetGedcomRef(); };
    // Collects the family references of a child in the order of its FAMC lines. The prefix "1 FAMC
    // " has seven characters, so substr(7) leaves just "@F1@" or the like.
    auto famc = [&](const char* name) {
        Lines out;
        for (const std::string& l : RecordOf(e, "0 " + ref(name) + " INDI"))
            if (l.starts_with("1 FAMC"))
                out.push_back(l.substr(7));
        return out;
    };
    const Lines k = famc("Kid K"), l = famc("Kid L");
    // Both sizes are checked before the indexing below, which would otherwise run past the end.
    ASSERT_EQ(k.size(), 2u);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0], k[0]); // the parents' family, whichever of them the child names first
    auto family = [&](const std::string& famRef) { return RecordOf(e, "0 " + famRef + " FAM"); };
    EXPECT_EQ(family(k[0]),
              (Lines{"0 " + k[0] + " FAM", "1 HUSB " + ref("Dad D"), "1 WIFE " + ref("Mum M"),
                     "1 CHIL " + ref("Kid K"), "1 CHIL " + ref("Kid L")}));
    EXPECT_EQ(family(k[1]),
              (Lines{"0 " + k[1] + " FAM", "1 WIFE " + ref("Step S"), "1 CHIL " + ref("Kid K")}));
    // Step is alone in Kid K's second family and paired with Other here, so the two stay separate
    // families. Other is the man and takes HUSB although he is named second.
    EXPECT_EQ(family(l[1]), (Lines{"0 " + l[1] + " FAM", "1 HUSB " + ref("Other O"),
                                   "1 WIFE " + ref("Step S"), "1 CHIL " + ref("Kid L")}));
    // The fifth ancestor is not in the document. The family is still written, with the child as
    // its only member.
    EXPECT_EQ(family(l[2]), (Lines{"0 " + l[2] + " FAM", "1 CHIL " + ref("Kid L")}));
}

// Unknown parents leave their slots out but do not remove the family: one known mother gives WIFE
// and CHIL, two unknown names give CHIL alone.
TEST_F(ExportTest, ChildrenOfOneKnownParentAndOfUnknownOnes) {
    AddPerson(doc, "Mum X").SetSex(CPerson::kFemale);
    AddPerson(doc, "Kid X", {"Mum X"});
    AddPerson(doc, "Orphan Y", {"Gone Away", "Also Gone"});
    const Exported e = Export(doc);
    const std::string kid = doc.LookupPerson("Kid X")->GetGedcomRef();
    const std::string orphan = doc.LookupPerson("Orphan Y")->GetGedcomRef();
    const std::string mum = doc.LookupPerson("Mum X")->GetGedcomRef();
    // After the export the child's order is the number of its family, which is how the record is
    // found without relying on the order of the registry.
    const int kidFamily = doc.LookupPerson("Kid X")->GetOrder();
    const int orphanFamily = doc.LookupPerson("Orphan Y")->GetOrder();
    EXPECT_EQ(
        RecordOf(e, "0 @F" + std::to_string(kidFamily) + "@ FAM"),
        (Lines{"0 @F" + std::to_string(kidFamily) + "@ FAM", "1 WIFE " + mum, "1 CHIL " + kid}));
    EXPECT_EQ(RecordOf(e, "0 @F" + std::to_string(orphanFamily) + "@ FAM"),
              (Lines{"0 @F" + std::to_string(orphanFamily) + "@ FAM", "1 CHIL " + orphan}));
}

// A note with line breaks uses CONC for a cut and CONT for a new line, and an empty line becomes a
// bare CONT. The note is thirty times "word ", 150 characters, and is cut at the blanks at
// positions 69 and 134, which gives pieces of 70, 65 and 15 characters.
TEST_F(ExportTest, NotesAreCutIntoLinesAndLineBreaksStartNewOnes) {
    std::string note;
    while (note.size() < 150)
        note += "word ";
    AddPerson(doc, "A B").SetBiography(note + "\r\nSecond line.\r\n\r\n" + "x@y");
    const Lines rec = RecordOf(Export(doc), "0 @I1@ INDI");
    const Lines expected = {"0 @I1@ INDI", "1 NAME A /B/", "1 SEX M",
                            // each piece ends with the blank at which the text was cut
                            "1 NOTE " + note.substr(0, 70), "2 CONC " + note.substr(70, 65),
                            "2 CONC " + note.substr(135), "2 CONT Second line.", "2 CONT",
                            "2 CONT x@@y", "2 _BIOGRAPHY"};
    EXPECT_EQ(rec, expected);

    // A note of one line long enough to be cut keeps the plain form: CONT joins with a blank.
    doc.DeleteContents();
    // The cuts fall at the same two blanks, but here each blank starts the next piece instead of
    // ending the one before, so the pieces have 69, 65 and 16 characters. With neither a line
    // break nor a place, no _BIOGRAPHY line follows.
    AddPerson(doc, "A B").SetBiography(note);
    EXPECT_EQ(RecordOf(Export(doc), "0 @I1@ INDI"),
              (Lines{"0 @I1@ INDI", "1 NAME A /B/", "1 SEX M", "1 NOTE " + note.substr(0, 69),
                     "2 CONT " + note.substr(69, 65), "2 CONT " + note.substr(134)}));
}

// A suffix after the comma stays with the surname between the slashes.
TEST_F(ExportTest, NamesWithSuffixes) {
    AddPerson(doc, "John Smith, (2)");
    EXPECT_EQ(RecordOf(Export(doc), "0 @I1@ INDI")[1], "1 NAME John /Smith, (2)/");
}

// The name and the place hold two-byte characters, which must reach the file byte for byte, and
// the header must declare them.
TEST_F(ExportTest, TextBeyondAsciiIsUtf8AndSaysSo) {
    AddPerson(doc, "\xC3\x85sa Nystr\xC3\xB6m").SetBiography("Born G\xC3\xA4vle");
    const Exported e = Export(doc);
    EXPECT_EQ(Lines(e.lines.begin(), e.lines.begin() + 7), Concat(kHeader, {"1 CHAR UTF-8"}));
    EXPECT_NE(e.bytes.find("1 NAME \xC3\x85sa /Nystr\xC3\xB6m/\r\n"), std::string::npos);
    EXPECT_NE(e.bytes.find("2 PLAC G\xC3\xA4vle \r\n"), std::string::npos);
}

// CR LF, a lone CR and a lone LF each count as one break, so this biography becomes four note
// lines. In the place the break turns into a blank, as PLAC has a single line: "Old Town. ".
TEST_F(ExportTest, NoRawLineBreakEverReachesAValue) {
    AddPerson(doc, "A B").SetBiography("Born in Old\r\nTown. Note\rone\ntwo");
    const Exported e = Export(doc);
    for (const std::string& l : e.lines)
        EXPECT_EQ(l.find_first_of("\r\n"), std::string::npos) << l;
    EXPECT_EQ(RecordOf(e, "0 @I1@ INDI"),
              (Lines{"0 @I1@ INDI", "1 NAME A /B/", "1 SEX M", "1 BIRT ", "2 PLAC Old Town. ",
                     "1 NOTE Born in Old", "2 CONT Town. Note", "2 CONT one", "2 CONT two",
                     "2 _BIOGRAPHY"}));
}

// Compares the whole list, so the wording, the order and the number of messages are all fixed. The
// stages for ancestors, partners and families report even though this document has none.
TEST_F(ExportTest, EachStageShowsItsProgressMessage) {
    AddPerson(doc, "A B");
    Export(doc);
    EXPECT_EQ(
        host.progressMessages,
        (Lines{"Exporting GEDCOM file...", "Exporting GEDCOM (1)--assign IDs to people",
               "Exporting GEDCOM (2)--assign IDs to anscestors",
               "Exporting GEDCOM (3)--assign IDs to partners", "Exporting GEDCOM (4)--write people",
               "Exporting GEDCOM (5)--write families", "Exporting GEDCOM (6)--clean up"}));
}

// Each person is an ancestor of the other and of itself, so an export that followed the links
// without an end would hang here.
TEST_F(ExportTest, AncestorLinksInALoopAreWrittenAndEnd) {
    AddPerson(doc, "A A", {"B B", "A A"});
    AddPerson(doc, "B B", {"A A", "B B"});
    const Exported e = Export(doc);
    EXPECT_EQ(e.lines.back(), "0 TRLR");
    EXPECT_NE(RecordOf(e, "0 @F1@ FAM"), Lines{});
}

// Both pairs join to "AnnBob Lee", so a family found by the joined names alone would be shared by
// two unrelated children. None of the four parents is in the document; the names are enough to
// keep the couples apart.
TEST_F(ExportTest, DifferentCouplesWhoseNamesJoinAlikeStayApart) {
    AddPerson(doc, "Kid One", {"Ann", "Bob Lee"});
    AddPerson(doc, "Kid Two", {"AnnBob", " Lee"});
    Export(doc);
    EXPECT_NE(doc.LookupPerson("Kid One")->GetOrder(), doc.LookupPerson("Kid Two")->GetOrder());
}

TEST_F(ExportTest, FamiliesWhoseKeysSpellAlikeTakeTheFirstFreeSuffixInTheFamilyMap) {
    // A family's key, its two names with the one that sorts first in front, gives its place in
    // the family map, whose walk is the order of the family records: a key that a family made
    // before has takes the first suffix that none made before has, and a couple's second
    // partnership starts from its own number. One child names the couples in the order made.
    const std::string s = "\x1F";
    // In the second case the first couple's own names spell "AnnBob" with suffix 1, so the third
    // couple, whose plain key is taken, has to go on to suffix 2. In the third case the repeated
    // couples are the partnerships numbered 2 and 4, hence "#2" and "#4".
    struct Case {
        const char* what;
        std::vector<std::string> ancestors; // two by two
        std::vector<std::pair<const char*, const char*>> partnerships;
        std::vector<std::string> keys; // of the families in the order made
    } cases[] = {
        {"couples that join alike",
         {"Ann", "Bo", "AnnB", "o", "An", "nBo", "A", "nnBo"},
         {},
         {"AnnBo", "AnnBo" + s + "1", "AnnBo" + s + "2", "AnnBo" + s + "3"}},
        {"a name that spells a suffix",
         {"Ann", "Bob" + s + "1", "Bob", "Ann", "ob", "AnnB"},
         {},
         {"AnnBob" + s + "1", "AnnBob", "AnnBob" + s + "2"}},
        {"partnerships",
         {"Bob", "Ann"},
         {{"Ann", "Bob"}, {"Bob", "Ann"}, {"AnnB", "ob"}, {"Ann", "Bob"}},
         {"AnnBob", "AnnBob" + s + "#2", "AnnBob" + s + "1", "AnnBob" + s + "#4"}},
    };
    for (const Case& c : cases)
        for (size_t perRun : {size_t{0}, size_t{1}}) {
            SCOPED_TRACE(std::string(c.what) + (perRun ? ", on threads" : ""));
            ScriptedUiHost h;
            CKinfolioDoc d(h);
            CPerson& kid = AddPerson(d, "Kid K");
            for (const std::string& a : c.ancestors)
                kid.m_ancestors.push_back(a);
            // These take no part in the families; they give the export several persons to divide
            // when a run holds one.
            for (const char* name : {"P One", "P Two", "P Three", "P Four", "P Five"})
                AddPerson(d, name);
            for (const auto& [a, b] : c.partnerships)
                AddPartner(d, a, b);
            // The families must get the same numbers and keys however the persons are divided into
            // runs, so each case is exported with both settings.
            GedcomExporter::SetPersonsPerRun(perRun);
            const Exported e = Export(d);
            // The setting belongs to the class and outlives this document, so it is put back
            // before anything else exports.
            GedcomExporter::SetPersonsPerRun(0);
            Lines expected;
            // Filled from the highest number down, because within a bucket the key added last is
            // walked first.
            for (size_t n = c.keys.size(); n > 0; --n)
                expected.push_back("0 @F" + std::to_string(n) + "@ FAM");
            // The sort has to be stable: it orders by bucket alone and must keep the falling
            // numbers of families that share one.
            std::stable_sort(expected.begin(), expected.end(), [&](auto& x, auto& y) {
                auto bucket = [&](const std::string& line) {
                    // The number starts after the four characters "0 @F", and stoul stops at the
                    // "@" behind it. Family numbers count from 1 and the keys from 0, so F3 uses
                    // keys[2].
                    return BucketMapHash(c.keys[std::stoul(line.substr(4)) - 1]) %
                           BucketMap<int>::kBuckets;
                };
                return bucket(x) < bucket(y);
            });
            Lines families;
            for (const std::string& l : e.lines)
                if (l.starts_with("0 @F"))
                    families.push_back(l);
            EXPECT_EQ(families, expected);
        }
}

// Words are written out with one blank after each, so runs of blanks shrink. A place ends after a
// word with a full stop or before a tag such as "OCCU:". Thus "Born Paris. Born Lyon" keeps
// "Paris. " as the place, and "Lyon " goes to the notes because a place was already found.
TEST(SplitBiography, TakesPlacesAfterTheirKeywords) {
    struct Case {
        std::string biography, born, died, notes;
    } cases[] = {
        {"Farmer all his life. Born in Boston, Mass. Died at Chicago.", "Boston, Mass. ",
         "Chicago. ", "Farmer all his life. "},
        {"Born Boston", "Boston ", "", ""},
        {"born  at   Rome", "Rome ", "", ""},
        {"Born Paris Born Lyon", "Paris Lyon ", "", ""}, // a second keyword goes nowhere
        {"Born Paris. Born Lyon", "Paris. ", "", "Lyon "},
        {"Born Paris OCCU: Smith", "Paris ", "", "OCCU: Smith "},
        {"Died in", "", "", ""},
        {"Died in in x", "", "x ", ""},
        {"", "", "", ""},
        {"Born\r\nLondon", "", "", "Born\r\nLondon "}, // a line break stays inside the word
    };
    for (const Case& c : cases) {
        // The outputs start with text in them to show that they are replaced, also when the result
        // is empty, and not appended to.
        std::string born = "x", died = "x", notes = "x";
        SplitBiography(c.biography, born, died, notes);
        EXPECT_EQ(born, c.born) << c.biography;
        EXPECT_EQ(died, c.died) << c.biography;
        EXPECT_EQ(notes, c.notes) << c.biography;
        // The places alone are the same.
        born = died = "x";
        SplitPlaces(c.biography, born, died);
        EXPECT_EQ(born, c.born) << c.biography;
        EXPECT_EQ(died, c.died) << c.biography;
    }
}

// The limit counts characters after escaping, not bytes: two two-byte letters fill a limit of 2,
// and an "@" takes up two. A cut leaves the blank at the front of the rest, so a blank in front
// must not be a place to cut, or the next chunk would be empty and a caller's loop would not
// advance. "aaaa bbbbb" fills its limit of 10 exactly and is still cut at the blank.
TEST(NextNoteChunk, CutsAtTheLastBlankAndNeverSplitsAnEscapeOrACharacter) {
    struct Case {
        std::string rest;
        size_t limit;
        std::string chunk, left;
    } cases[] = {
        {"short", 70, "short", ""},
        {"aaaa bbbb cccc", 10, "aaaa bbbb", " cccc"},
        {"aaaa bbbbbbbbb", 10, "aaaa", " bbbbbbbbb"},
        {" bbbb cccc", 10, " bbbb", " cccc"}, // the blank at the start does not count
        {"abcdefghijkl", 10, "abcdefghij", "kl"},
        {"abcdefghi@kl", 10, "abcdefghi", "@kl"}, // no half of a doubled "@"
        {"abcdefgh@kl", 10, "abcdefgh", "@kl"},   // also when the pair would just fit
        {"@@@@@@", 5, "@@@@", "@@@@"},
        {"a@b", 70, "a@@b", ""},
        {"\xC3\xA5\xC3\xA5\xC3\xA5", 2, "\xC3\xA5\xC3\xA5", "\xC3\xA5"},
        // Plain text that just fills the limit, with an "@" or a longer character after it.
        {"aaaa bbbbb", 10, "aaaa", " bbbbb"},
        {" bbbbbbbbb", 10, " bbbbbbbbb", ""},
        {"abcdefghij@", 10, "abcdefghij", "@"},
        {"abcde fghij\xC3\xA5", 10, "abcde", " fghij\xC3\xA5"},
        {"abcdefghi", 10, "abcdefghi", ""},
        {"", 10, "", ""},
    };
    for (const Case& c : cases) {
        // The view is passed by reference and moved past the chunk, which is how a caller gets the
        // whole text piece by piece.
        std::string_view rest = c.rest;
        std::string chunk = "left over from before";
        NextNoteChunk(rest, c.limit, chunk);
        EXPECT_EQ(chunk, c.chunk) << c.rest;
        EXPECT_EQ(rest, c.left) << c.rest;
    }
}
