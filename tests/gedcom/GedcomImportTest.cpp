/*
 * Checks what reading GEDCOM text makes of persons, partnerships, ancestors and messages. Each
 * test writes a small file as a string, mostly with GedcomFile around its records, hands it to
 * ImportText and inspects the result, which holds the document, the host with its messages and
 * whether the text was accepted. Persons are found by their rebuilt names, as the references serve
 * to link records within the file. Many expectations depend on order: that of the registry's hash
 * buckets, of the family map, or of the numbers and FAMC lines a file carries to override them.
 */
#include "GedcomTestHelpers.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

using Names = std::vector<std::string>;

// Words of the name get a capital and small letters, so "JOHN /SMITH/" becomes "John Smith" and
// "van" becomes "Van". A title follows after a comma and has only its first letter raised: "JR"
// stays. An empty surname between slashes becomes "?", and a record without a usable name is "No
// Name".
TEST(GedcomImport, NamesAreRebuiltFromTheNameAndTitleLines) {
    struct Case {
        std::string lines; // the individual's level-1 lines
        std::string name;
    } cases[] = {
        {"1 NAME JOHN /SMITH/\n", "John Smith"},
        {"1 NAME John /van Dyke/\n", "John Van Dyke"},
        {"1 NAME John //\n", "John ?"},
        {"1 NAME /Smith/\n", "Smith"},
        {"1 NAME \xC3\x85SA /NYSTR\xC3\x96M/\n", "\xC3\x85sa Nystr\xC3\xB6m"},
        {"1 NAME \xC3\xA9mile /zola/\n", "\xC3\x89mile Zola"},
        {"1 NAME John /Smith/\n1 TITL Dr.\n", "John Smith, Dr."},
        {"1 NAME John /Smith/\n1 TITL JR\n", "John Smith, JR"},
        {"1 NAME JOHN /SMITH/\n1 TITL \xC3\xA4ltere\n", "John Smith, \xC3\x84ltere"},
        {"1 NAME JOHN /SMITH/\n1 TITL \xC3\xA4LTERE\n", "John Smith, \xC3\x84LTERE"},
        {"1 NAME John /Smith/ Jr.\n", "John Smith Jr."},
        {"1 NAME JOHN /SMITH/ (2)\n", "John Smith, (2)"},
        // The lines below a NAME never become part of the name.
        {"1 NAME John /Smith/\n2 GIVN John\n2 SURN SMITH\n2 NSFX III\n", "John Smith"},
        {"1 NAME Sif /Odin/\n2 SOUR @S1@\n3 PAGE 12\n2 NOTE An old\n3 CONT name\n", "Sif Odin"},
        {"1 NAME John Paul\n2 CONC /Smith/\n", "John Paul Smith"},
        {"1 TITL Dr.\n1 NAME John /Smith/\n", "John Smith, Dr."},
        {"1 NAME First\n1 NAME Second /One/\n", "Second One"}, // the last NAME counts
        {"1 SEX M\n", "No Name"},
        {"1 NAME\n", "No Name"},
        {"1 NAME ,\n", "No Name"},
        {"1 NAME //\n", "?"},
    };
    for (const Case& c : cases) {
        // Each file has one individual, so comparing the whole list of names also shows that no
        // line made a second person.
        const ImportResult r = ImportText(GedcomFile("0 @I1@ INDI\n" + c.lines));
        EXPECT_EQ(r.Names(), Names{c.name}) << c.lines;
    }
}

// Names are compared after their case is repaired, so the second record clashes with the first. A
// plain name gets ", (2)" for the second bearer, while a name that already has a suffix gets "(1)"
// put directly behind it. Nameless records clash over "No Name" in the same way.
TEST(GedcomImport, NamesakesGetNumberedSuffixes) {
    const ImportResult r = ImportText(GedcomFile("0 @I1@ INDI\n1 NAME John /Smith/\n"
                                                 "0 @I2@ INDI\n1 NAME JOHN /SMITH/\n"
                                                 "0 @I3@ INDI\n1 NAME John /Smith/\n"
                                                 "0 @I4@ INDI\n1 NAME John /Smith/\n1 TITL Dr.\n"
                                                 "0 @I5@ INDI\n1 NAME John /Smith/\n1 TITL Dr.\n"
                                                 "0 @I6@ INDI\n1 NAME John /Smith/\n1 TITL Dr.\n"
                                                 "0 @I7@ INDI\n"
                                                 "0 @I8@ INDI\n"));
    for (const char* name : {"John Smith", "John Smith, (2)", "John Smith, (3)", "John Smith, Dr.",
                             "John Smith, Dr.(1)", "John Smith, Dr.(2)", "No Name", "No Name, (2)"})
        EXPECT_NE(r.Person(name), nullptr) << name;
    // The eight records must give eight persons: a clash that was missed would replace an entry
    // and make the registry smaller.
    EXPECT_EQ(r.doc->m_mapPersons.size(), 8u);
}

TEST(GedcomImport, AThousandNamesakesStayUniqueAlsoWhereTheChainWouldStandStill) {
    // The chain runs ", (9)(9)...(9)(1)" towards the 255-character limit of names, where the
    // appended "(1)" would be cut off again and the next name be the same.
    std::string records;
    // Each suffix counts to nine before another is added, so a thousand nameless records need some
    // 110 of them at three characters each, well beyond the limit of 255.
    for (int i = 0; i < 1000; ++i)
        records += "0 @I" + std::to_string(i) + "@ INDI\n";
    // With 250 characters, ", (2)" fills the name to exactly 255. The nine names up to ", (9)"
    // still fit, and the other eleven of the twenty need another way to differ.
    const std::string longName(250, 'x');
    for (int i = 0; i < 20; ++i)
        records += "0 @L" + std::to_string(i) + "@ INDI\n1 NAME " + longName + "\n";
    const ImportResult r = ImportText(GedcomFile(records));
    EXPECT_EQ(r.doc->m_mapPersons.size(), 1020u);
    EXPECT_NE(r.Person("No Name, (9)(9)(1)"), nullptr);
    for (const auto& e : r.doc->m_mapPersons) {
        // A name shortened to fit must be shortened in the key and in the person alike, or looking
        // the person up by its own name would fail.
        EXPECT_EQ(e.key(), e.value->m_strName);
        EXPECT_LE(e.key().size(), 255u);
    }
}

namespace {

// One individual "A B" with the given level-1 lines, and what it becomes.
struct EventCase {
    // Lines are put below the NAME line, so they begin at level 1. The limit flag goes to
    // ImportText, where it leaves out facts such as OCCU.
    std::string lines;
    std::string born, died, biography;
    bool limit = false;
};

// The span lets each test pass an array of its own length. The ASSERT in the loop leaves this
// helper only, so a missing person skips the remaining cases but not the rest of the calling test.
void ExpectEvents(std::span<const EventCase> cases) {
    for (const EventCase& c : cases) {
        const ImportResult r =
            ImportText(GedcomFile("0 @I1@ INDI\n1 NAME A /B/\n" + c.lines), c.limit);
        const CPerson* p = r.Person("A B");
        ASSERT_NE(p, nullptr) << c.lines;
        EXPECT_EQ(p->GetBornText(), c.born) << c.lines;
        EXPECT_EQ(p->GetDiedText(), c.died) << c.lines;
        EXPECT_EQ(p->GetBiography(), c.biography) << c.lines;
    }
}

} // namespace

TEST(GedcomImport, EventsNotesAndFactsBecomeDatesAndBiography) {
    // The biography has a fixed order, whatever the file's: notes, then "Born", "Died" and the
    // other facts as "TAG: value. ". Parts are joined with ". ", also behind a full stop, hence
    // "life.. Born Boston". Of two BIRT records the later gives the date, and an impossible date
    // such as 2/30/1900 gives none.
    const EventCase cases[] = {
        {"1 BIRT\n2 DATE ABT 1850\n2 PLAC Boston\n", "1850", "", "Born Boston"},
        {"1 BIRT\n2 DATE 12 MAR 1850\n", "3/12/1850", "", ""},
        {"1 BIRT\n2 PLAC 5th Street\n2 DATE 1850\n", "1850", "", "Born 5th Street. "},
        {"1 DEAT\n2 DATE 1 JAN 1900\n2 PLAC Rome\n", "", "1/1/1900", "Died Rome"},
        {"1 NOTE Farmer all his life.\n1 BIRT\n2 PLAC Boston\n", "", "",
         "Farmer all his life.. Born Boston"},
        {"1 NOTE one\n2 CONT two\n2 CONC three\n1 NOTE four\n", "", "", "one two three four"},
        {"1 OCCU Farmer\n", "", "", "OCCU: Farmer. "},
        {"1 OCCU Farmer\n", "", "", "", true},
        {"1 OCCU Farmer.\n2 PLAC X\n1 RESI\n", "", "", "OCCU: Farmer.. PLAC: X. RESI: . "},
        {"1 NOTE @N1@\n", "", "", "@N1@"},
        {"1 BIRT\n2 PLAC Boston\n2 SOUR @S1@\n", "", "", "Born Boston. SOUR: @S1@"},
        {"1 BIRT\n2 PLAC Boston\n1 DEAT\n2 PLAC Rome\n1 OCCU Smith\n1 NOTE n\n", "", "",
         "n. Born Boston. Died Rome. OCCU: Smith. "},
        {"1 BIRT\n2 PLAC\n", "", "", "Born"},
        {"1 BIRT\n2 DATE 1850\n1 BIRT\n2 DATE 1860\n", "1860", "", ""},
        {"1 BIRT\n2 DATE not a date 2/30/1900\n", "", "", ""},
        {"1 FAMC @F1@\n1 FAMS @F2@\n", "", "", ""},
    };
    ExpectEvents(cases);
}

TEST(GedcomImport, DatesComeFromTheEventsOwnDateLine) {
    // The date is that of the event's own level-2 DATE line, the first if there are two, wherever
    // it stands among the others. Words before the date are skipped and the first date is kept, so
    // "BET 1850 AND 1860" gives 1850.
    const EventCase cases[] = {
        // Places, sources and their numbers and slashes are no part of the date.
        {"1 BIRT\n2 PLAC Hoya/Jona/Hoia, Sweden\n2 DATE 1850\n", "1850", "",
         "Born Hoya/Jona/Hoia, Sweden. "},
        {"1 BIRT\n2 DATE 12 MAR 1850\n2 PLAC Hoya/Jona\n", "3/12/1850", "", "Born Hoya/Jona"},
        {"1 BIRT\n2 DATE 1850\n2 SOUR http://example.org/a/b\n", "1850", "", ""},
        {"1 DEAT\n2 PLAC 5th Street\n2 DATE 1 JAN 1900\n", "", "1/1/1900", "Died 5th Street. "},
        {"1 BIRT Y\n2 PLAC 5th Street\n", "", "", "Born 5th Street"},
        // A DATE deeper down is the source's, not the event's.
        {"1 BIRT\n2 SOUR @S1@\n3 DATE 1 JAN 1700\n2 DATE 1850\n", "1850", "", ""},
        {"1 BIRT\n2 SOUR @S1@\n3 DATE 1 JAN 1700\n", "", "", ""},
        // Qualifiers are words the date's word form passes over.
        {"1 BIRT\n2 DATE BEF 12 MAR 1850\n", "3/12/1850", "", ""},
        {"1 BIRT\n2 DATE BET 1850 AND 1860\n", "1850", "", ""},
        {"1 BIRT\n2 DATE abt mar 1850\n1 DEAT\n2 DATE AFT 1900\n", "3/1850", "1900", ""},
        // Without a DATE line, the event line's own value is the date text.
        {"1 BIRT 12 MAR 1850\n", "3/12/1850", "", ""},
        {"1 BIRT\n2 DATE 1850\n2 DATE 1860\n", "1850", "", ""},
    };
    ExpectEvents(cases);

    // Families read their dates by the same rules; MARR gives the beginning, and DIV or ANUL the
    // end.
    struct FamilyCase {
        std::string lines;
        std::string began, ended;
    } families[] = {
        {"1 MARR\n2 PLAC 5th Street\n2 DATE 1870\n1 DIV\n2 PLAC A/B/C\n2 DATE 1890\n", "1870",
         "1890"},
        {"1 MARR\n2 PLAC 5th Street\n", "", ""},
        {"1 MARR\n2 DATE ABT JUN 1870\n1 ANUL\n2 DATE 1880\n", "6/1870", "1880"},
    };
    for (const FamilyCase& c : families) {
        const ImportResult r = ImportText(GedcomFile("0 @I1@ INDI\n1 NAME A /A/\n"
                                                     "0 @I2@ INDI\n1 NAME B /B/\n"
                                                     "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n" +
                                                     c.lines));
        // Also checks that a couple without any date still becomes a partnership, and protects the
        // calls of front() below.
        ASSERT_EQ(r.doc->m_listPartners.size(), 1u) << c.lines;
        EXPECT_EQ(r.doc->m_listPartners.front()->GetBeganText(), c.began) << c.lines;
        EXPECT_EQ(r.doc->m_listPartners.front()->GetEndedText(), c.ended) << c.lines;
    }
}

TEST(GedcomImport, ANoteThatIsTheWholeBiographyIsTakenAsItWasWritten) {
    // With the _BIOGRAPHY line, CONC joins without a blank and CONT starts a new line, so "Died at
    // " and "sea." meet with the one blank that was written. The PLAC repeats the place that is
    // already in the note and must not add a second "Born".
    const std::string whole = "1 BIRT\n2 PLAC Wendle Lock. \n1 NOTE Born at Wendle Lock. "
                              "Died at \n2 CONC sea.\n2 CONT \n2 CONT Next\n2 _BIOGRAPHY\n";
    // A marked note is compared with the event's place. Equal places leave the note alone, while a
    // different one, such as Oxbury against Wendle Lock, is added behind it in the usual form.
    const EventCase cases[] = {
        {whole, "", "", "Born at Wendle Lock. Died at sea.\r\n\r\nNext"},
        // The place was changed elsewhere: the file's place is told as well.
        {"1 BIRT\n2 PLAC Oxbury\n1 NOTE Born at Wendle Lock.\n2 _BIOGRAPHY\n", "", "",
         "Born at Wendle Lock.. Born Oxbury"},
        // A place with a line break is written with a blank in its place.
        {"1 BIRT\n2 PLAC Old Town.\n1 NOTE Born in Old\n2 CONT Town.\n2 _BIOGRAPHY\n", "", "",
         "Born in Old\r\nTown."},
        // Without the mark, or with other lines below it, a note is folded as any other.
        {"1 NOTE a\n2 CONC b\n2 CONT c\n", "", "", "a b c"},
        {"1 NOTE a\n2 CONT c\n2 SOUR @S1@\n2 _BIOGRAPHY\n", "", "", "a c. SOUR: @S1@"},
        {"1 NOTE @N1@\n2 _BIOGRAPHY\n", "", "", "@N1@"},
    };
    ExpectEvents(cases);
}

// The letter for the sex is read with its case: "m" does not count as M and gives female, while a
// missing or empty line gives male. A PHOTO line needs the opening "@#A" and one of the known
// format words in capitals; the path between them keeps its own case.
TEST(GedcomImport, SexAndPicture) {
    struct Case {
        std::string lines;
        int16_t sex;
        std::string picture;
    } cases[] = {
        {"", CPerson::kMale, ""},
        {"1 SEX F\n", CPerson::kFemale, ""},
        {"1 SEX m\n", CPerson::kFemale, ""},
        {"1 SEX M\n", CPerson::kMale, ""},
        {"1 SEX\n", CPerson::kMale, ""},
        {"1 PHOTO @#AC:\\PICS\\JOHN.BMP BMP @\n", CPerson::kMale, "C:\\PICS\\JOHN.BMP"},
        {"1 PHOTO @#ac:\\pics\\john.bmp BMP @\n", CPerson::kMale, "c:\\pics\\john.bmp"},
        {"1 PHOTO @#AC:\\PICS\\JOHN.GIF GIF @\n", CPerson::kMale, "C:\\PICS\\JOHN.GIF"},
        {"1 PHOTO @#AC:\\PICS\\JOHN.JPG JPEG @\n", CPerson::kMale, "C:\\PICS\\JOHN.JPG"},
        {"1 PHOTO @#Aann.png PNG @\n", CPerson::kMale, "ann.png"},
        {"1 PHOTO @#Aann.webp WEBP @\n", CPerson::kMale, "ann.webp"},
        {"1 PHOTO @#AC:\\PICS\\JOHN.PCX PCX @\n", CPerson::kMale, ""},
        {"1 PHOTO @#AC:\\PICS\\JOHN.GIF gif @\n", CPerson::kMale, ""},
        {"1 PHOTO C:\\PICS\\JOHN.BMP BMP\n", CPerson::kMale, ""},
        // Later files link a photo as a multimedia object: its file, told a picture by its
        // form or else by its extension.
        {"1 OBJE\n2 FILE c:\\pics\\ann.jpg\n", CPerson::kMale, "c:\\pics\\ann.jpg"},
        {"1 OBJE\n2 FORM jpeg\n2 FILE photos/ann\n", CPerson::kMale, "photos/ann"},
        {"1 OBJE\n2 FILE photos/ann.2. jpg.PNG\n3 FORM png\n3 TITL Ann\n", CPerson::kMale,
         "photos/ann.2. jpg.PNG"},
        {"1 OBJE\n2 FILE Ann. TITL: at home.gif\n", CPerson::kMale, ""},
        {"1 OBJE\n2 FILE letters/ann.pdf\n2 FORM pdf\n", CPerson::kMale, ""},
        {"1 OBJE\n2 FILE letters/ann.txt\n", CPerson::kMale, ""},
        {"1 OBJE\n2 TITL Ann.jpg\n", CPerson::kMale, ""},
        {"1 OBJE @M1@\n", CPerson::kMale, ""},
        // A PHOTO line comes first; of several objects the first picture counts.
        {"1 OBJE\n2 FILE b.jpg\n1 PHOTO @#Aa.bmp BMP @\n", CPerson::kMale, "a.bmp"},
        {"1 OBJE\n2 FILE a.txt\n1 OBJE\n2 FILE b.gif\n1 OBJE\n2 FILE c.png\n", CPerson::kMale,
         "b.gif"},
    };
    // The sex is checked in the picture cases too, so that a PHOTO or OBJE line cannot change it
    // unnoticed.
    for (const Case& c : cases) {
        const ImportResult r = ImportText(GedcomFile("0 @I1@ INDI\n1 NAME A /B/\n" + c.lines));
        const CPerson* p = r.Person("A B");
        ASSERT_NE(p, nullptr) << c.lines;
        EXPECT_EQ(p->GetSex(), c.sex) << c.lines;
        EXPECT_EQ(p->GetPicture(), c.picture) << c.lines;
    }
}

// The picture is taken from the link without using it up: the lines below OBJE are also folded
// into one fact, each as "TAG: value. ".
TEST(GedcomImport, AMultimediaLinkStaysAmongTheFacts) {
    const ImportResult r = ImportText(
        GedcomFile("0 @I1@ INDI\n1 NAME A /B/\n1 OBJE\n2 FILE c:\\ann.jpg\n2 FORM jpeg\n"));
    const CPerson* p = r.Person("A B");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetBiography(), "OBJE: FILE: c:\\ann.jpg. FORM: jpeg. ");
}

// A program that reads its own file back should not find the picture told a second time in the
// biography. This holds only for the link that gave the picture, and only if the header's own
// level-1 SOUR line names this program.
TEST(GedcomImport, InAFileOfThisProgramTheLinkThatGivesThePictureIsNoFact) {
    struct Case {
        std::string source, lines;
        // The expected picture is the same for own and foreign files; the difference shows in the
        // biography.
        std::string picture, biography;
    } cases[] = {
        {"1 SOUR Kinfolio\n", "1 OBJE\n2 FILE c:/pics/ann.bmp\n3 FORM bmp\n", "c:/pics/ann.bmp",
         ""},
        // Only the first picture is the person's; a further link stays a fact.
        {"1 SOUR Kinfolio\n", "1 OBJE\n2 FILE a.png\n1 OBJE\n2 FILE b.gif\n", "a.png",
         "OBJE: FILE: b.gif. "},
        {"1 SOUR Kinfolio\n", "1 OBJE\n2 FILE a.txt\n", "", "OBJE: FILE: a.txt. "},
        // Any other source, or a SOUR line that is not the header's own, keeps the fact.
        {"1 SOUR other\n", "1 OBJE\n2 FILE a.png\n", "a.png", "OBJE: FILE: a.png. "},
        {"1 SOUR other\n2 NAME Kinfolio\n", "1 OBJE\n2 FILE a.png\n", "a.png",
         "OBJE: FILE: a.png. "},
        {"0 @S1@ SOUR\n1 SOUR Kinfolio\n", "1 OBJE\n2 FILE a.png\n", "a.png",
         "OBJE: FILE: a.png. "},
    };
    for (const Case& c : cases) {
        // The header is written by hand here, since the SOUR line in it is what the cases vary.
        const ImportResult r = ImportText("0 HEAD\n" + c.source + "0 @I1@ INDI\n1 NAME A /B/\n" +
                                          c.lines + "0 TRLR\n");
        const CPerson* p = r.Person("A B");
        ASSERT_NE(p, nullptr) << c.source << c.lines;
        EXPECT_EQ(p->GetPicture(), c.picture) << c.source << c.lines;
        EXPECT_EQ(p->GetBiography(), c.biography) << c.source << c.lines;
    }
}

// The WIFE line stands before HUSB, yet the husband must become the first partner and the first
// ancestor of both children.
TEST(GedcomImport, FamiliesGivePartnershipsAndAncestors) {
    const ImportResult r = ImportText(GedcomFile("0 @I1@ INDI\n1 NAME John /Smith/\n1 SEX M\n"
                                                 "0 @I2@ INDI\n1 NAME Mary /Jones/\n1 SEX F\n"
                                                 "0 @I3@ INDI\n1 NAME Ann /Smith/\n"
                                                 "0 @I4@ INDI\n1 NAME Bob /Smith/\n"
                                                 "0 @F1@ FAM\n1 WIFE @I2@\n1 HUSB @I1@\n"
                                                 "1 MARR\n2 DATE 1870\n2 PLAC Boston\n"
                                                 "1 DIV\n2 DATE 5 JUN 1890\n"
                                                 "1 CHIL @I3@\n1 CHIL @I4@\n"));
    ASSERT_EQ(r.doc->m_listPartners.size(), 1u);
    const CPartner& p = *r.doc->m_listPartners.front();
    EXPECT_EQ(p.GetPartner1(), "John Smith");
    EXPECT_EQ(p.GetPartner2(), "Mary Jones");
    EXPECT_EQ(p.GetBeganText(), "1870");
    // The day stands first in the file and second in the document: 5 JUN 1890 becomes 6/5/1890.
    EXPECT_EQ(p.GetEndedText(), "6/5/1890");
    EXPECT_EQ(r.Person("Ann Smith")->GetAncestors(), (Names{"John Smith", "Mary Jones"}));
    EXPECT_EQ(r.Person("Bob Smith")->GetAncestors(), (Names{"John Smith", "Mary Jones"}));
    // Being named as a partner adds no ancestors; only a CHIL line does.
    EXPECT_TRUE(r.Person("John Smith")->GetAncestors().empty());
    EXPECT_TRUE(r.Messages().empty());
}

// A family with one known partner makes no partnership but still gives that partner to its
// children. A HUSB or CHIL line without a value, or with a reference that no record has, is passed
// over without spoiling the rest of the family.
TEST(GedcomImport, UnknownAndMissingPartnersAreIgnored) {
    const ImportResult r = ImportText(GedcomFile("0 @I1@ INDI\n1 NAME Mary /Jones/\n"
                                                 "0 @I3@ INDI\n1 NAME Ann /Smith/\n"
                                                 "0 @F1@ FAM\n1 HUSB @I99@\n1 WIFE @I1@\n"
                                                 "1 CHIL @I3@\n1 CHIL @I77@\n1 CHIL\n"
                                                 "0 @F2@ FAM\n1 HUSB\n1 CHIL @I1@\n"));
    EXPECT_TRUE(r.doc->m_listPartners.empty());
    EXPECT_EQ(r.Person("Ann Smith")->GetAncestors(), Names{"Mary Jones"});
    EXPECT_TRUE(r.Person("Mary Jones")->GetAncestors().empty());
}

// The second I4 takes over the reference, so the links lead to "Second One", though the first
// person stays in the document. The two F1 records act as one family instead: the husband comes
// from the first and the child from the second.
TEST(GedcomImport, DuplicateReferencesAreReportedAndTheLaterRecordWins) {
    const ImportResult r = ImportText(GedcomFile("0 @I4@ INDI\n1 NAME First /One/\n"
                                                 "0 @I4@ INDI\n1 NAME Second /One/\n"
                                                 "0 @I5@ INDI\n1 NAME Kid /One/\n"
                                                 "0 @F1@ FAM\n1 HUSB @I4@\n"
                                                 "0 @F1@ FAM\n1 CHIL @I5@\n"
                                                 "0 FAM\n1 HUSB @I4@\n1 CHIL @I4@\n"));
    EXPECT_EQ(r.Messages(), Names{"GEDCOM errors in this file:\n"
                                  "1 reference assigned to two individuals: \"I4\"\n"
                                  "1 reference assigned to two families: \"F1\"\n"
                                  "1 FAM record with blank x-ref"});
    // All faults are gathered into one message with an OK button, so the user has nothing to
    // decide.
    EXPECT_EQ(r.host->messages[0].buttons, MsgButtons::ok);
    EXPECT_EQ(r.Person("Kid One")->GetAncestors(), Names{"Second One"});
    EXPECT_TRUE(r.Person("Second One")->GetAncestors().empty()); // the blank family links nothing
    EXPECT_NE(r.Person("First One"), nullptr);
}

// Shows how faults are counted: by reference, not by occurrence. I3 is given three times and X1 is
// used in two families, but each counts once.
TEST(GedcomImport, ReferenceFaultsAreToldInOneMessageAtTheEnd) {
    // Seven references given twice (one of them three times), two families twice, two without
    // a reference, and families naming individuals the file does not have.
    std::string records;
    for (int i = 1; i <= 7; ++i) {
        const std::string n = std::to_string(i);
        // The first record of each pair has a name and the second has none, so the repeats also
        // become persons, under numbered forms of "No Name".
        records += "0 @I" + n + "@ INDI\n1 NAME A /" + n + "/\n0 @I" + n + "@ INDI\n";
    }
    records += "0 @I3@ INDI\n";
    // X9 is named only by a family without a reference. Such a family links nothing, so X9 is not
    // reported, and neither are the HUSB and CHIL lines without a value.
    records += "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @X1@\n0 @F1@ FAM\n1 CHIL @X2@\n"
               "0 @F2@ FAM\n1 HUSB @X1@\n1 CHIL @X2@\n1 HUSB\n1 CHIL\n0 @F2@ FAM\n"
               "0 FAM\n1 HUSB @X9@\n0 FAM\n";
    const ImportResult r = ImportText(GedcomFile(records));
    ASSERT_TRUE(r.accepted);
    // At most five references are spelt out and the rest are given as a number: seven repeated
    // individuals show I1 to I5 "and 2 more".
    EXPECT_EQ(r.Messages(),
              Names{"GEDCOM errors in this file:\n"
                    "7 references assigned to two individuals: \"I1\", \"I2\", \"I3\", \"I4\", "
                    "\"I5\" and 2 more\n"
                    "2 references assigned to two families: \"F1\", \"F2\"\n"
                    "2 FAM records with blank x-ref\n"
                    "2 references to individuals that are not in the file: \"X1\", \"X2\""});
    // Seven pairs and the third I3 make 15.
    EXPECT_EQ(r.doc->m_mapPersons.size(), 15u); // every record is kept

    // A file without faults shows none.
    EXPECT_TRUE(
        ImportText(GedcomFile("0 @I1@ INDI\n0 @F1@ FAM\n1 HUSB @I1@\n")).Messages().empty());
}

// When the child has no FAMC lines, its ancestors come in the order in which the families are
// walked, so the file's order of F3, F1, F2 must not show.
TEST(GedcomImport, FamiliesAreLinkedInTheFamilyMapsOrder) {
    // "F1".."F3" fall into buckets 3, 4 and 5 of the 17: the map's order, not the file's.
    const ImportResult r = ImportText(GedcomFile("0 @A@ INDI\n1 NAME A /A/\n"
                                                 "0 @B@ INDI\n1 NAME B /B/\n"
                                                 "0 @C@ INDI\n1 NAME C /C/\n"
                                                 "0 @K@ INDI\n1 NAME K /K/\n"
                                                 "0 @F3@ FAM\n1 HUSB @C@\n1 CHIL @K@\n"
                                                 "0 @F1@ FAM\n1 HUSB @A@\n1 CHIL @K@\n"
                                                 "0 @F2@ FAM\n1 HUSB @B@\n1 CHIL @K@\n"));
    Names expected;
    // A map of the same type, filled in the file's order, supplies the expected walk, so the test
    // follows the map if its hashing changes.
    BucketMap<int> order;
    for (const char* ref : {"F3", "F1", "F2"})
        order.SetAt(ref, 0);
    for (const auto& e : order)
        expected.push_back(e.key() == "F1" ? "A A" : e.key() == "F2" ? "B B" : "C C");
    EXPECT_EQ(r.Person("K K")->GetAncestors(), expected);
}

// The child's FAMC lines overrule the order of the family map, so that a child of several families
// gets its parents back in the order it had.
TEST(GedcomImport, AChildOfSeveralFamiliesTakesTheirParentsInTheOrderOfItsFamcLines) {
    struct Case {
        // In the last case F4 is named but does not list the child, so its husband C gives nothing
        // at that place; C comes last, through F3, and only once. F9 has no record at all.
        std::string famc; // the child's own lines
        Names ancestors;
    } cases[] = {
        {"1 FAMC @F3@\n1 FAMC @F1@\n1 FAMC @F2@\n", {"C C", "A A", "B B"}},
        {"1 FAMC @F2@\n1 FAMC @F3@\n1 FAMC @F1@\n", {"B B", "C C", "A A"}},
        // A family that lists the child without being named comes after the named ones.
        {"1 FAMC @F3@\n1 FAMC @F2@\n", {"C C", "B B", "A A"}},
        // A named family that does not list the child gives nothing; nor does an unknown one.
        {"1 FAMC @F9@\n1 FAMC @F2@\n1 FAMC @F4@\n1 FAMC @F1@\n1 FAMC @F3@\n",
         {"B B", "A A", "C C"}},
    };
    for (const Case& c : cases) {
        const ImportResult r = ImportText(GedcomFile("0 @A@ INDI\n1 NAME A /A/\n"
                                                     "0 @B@ INDI\n1 NAME B /B/\n"
                                                     "0 @C@ INDI\n1 NAME C /C/\n"
                                                     "0 @K@ INDI\n1 NAME K /K/\n" +
                                                     c.famc +
                                                     "0 @F1@ FAM\n1 HUSB @A@\n1 CHIL @K@\n"
                                                     "0 @F2@ FAM\n1 HUSB @B@\n1 CHIL @K@\n"
                                                     "0 @F3@ FAM\n1 WIFE @C@\n1 CHIL @K@\n"
                                                     "0 @F4@ FAM\n1 HUSB @C@\n"));
        EXPECT_EQ(r.Person("K K")->GetAncestors(), c.ancestors) << c.famc;
    }
}

// Filling the document during an import is not a change by the user, so nothing may ask to save it
// afterwards.
TEST(GedcomImport, TheFirstPersonOfTheRegistryIsCurrentAndTheDocumentUnmodified) {
    const ImportResult r = ImportText(GedcomFile("0 @I1@ INDI\n1 NAME John /Smith/\n"
                                                 "0 @I2@ INDI\n1 NAME Mary /Jones/\n"));
    ASSERT_TRUE(r.accepted);
    // With no _CURRENT line the first person in the registry's walk is chosen, which need not be
    // the first in the file.
    EXPECT_EQ(r.doc->m_current.m_strName, r.doc->m_mapPersons.begin()->key());
    EXPECT_FALSE(r.doc->IsModified());
    // front() below needs at least one message.
    ASSERT_FALSE(r.host->progressMessages.empty());
    EXPECT_EQ(r.host->progressMessages.front(), "Importing GEDCOM file...");
}

TEST(GedcomImport, AFileOfThisProgramComesBackInItsOrderWithItsCurrentPerson) {
    // Forty names share the registry's seventeen buckets, so that the order within a bucket
    // shows: the key added last comes first.
    std::vector<std::string> names;
    std::string records;
    for (int i = 0; i < 40; ++i) {
        names.push_back("P" + std::to_string(i) + " Q");
        records += "0 @I" + std::to_string(i) + "@ INDI\n1 NAME " + names.back() + "\n";
    }
    // Adds the names to a map of the registry's kind in the given order and returns its walk. It
    // takes iterators so that the same list can be added forwards and backwards.
    auto orderAfterAdding = [](auto first, auto last) {
        BucketMap<int> map;
        for (auto it = first; it != last; ++it)
            map.SetAt(*it, 0);
        Names order;
        for (const auto& e : map)
            order.push_back(e.key());
        return order;
    };
    const Names asAdded = orderAfterAdding(names.begin(), names.end());
    // An exported file lists persons in the registry's walk, newest first within a bucket. Adding
    // them in that order would turn each bucket round, so a file of this program is added from its
    // last record to its first, which restores the walk.
    const Names asWritten = orderAfterAdding(names.rbegin(), names.rend());
    // Forty names in seventeen buckets are bound to share some. If both orders were equal all the
    // same, the cases below could not tell them apart.
    ASSERT_NE(asAdded, asWritten);

    struct Case {
        // The SOUR line alone decides the order, and _CURRENT alone decides the person: the fourth
        // case has _CURRENT without SOUR and still selects P7. A reference without a record, such
        // as I99, falls back to the first person.
        std::string header; // lines of the HEAD record
        Names order;
        std::string current;
    } cases[] = {
        {"1 SOUR other\n", asAdded, asAdded.front()},
        {"1 SOUR Kinfolio\n2 VERS 1.05\n", asWritten, asWritten.front()},
        {"1 SOUR Kinfolio\n1 _CURRENT @I7@\n", asWritten, "P7 Q"},
        {"1 _CURRENT @I7@\n", asAdded, "P7 Q"},
        {"1 SOUR Kinfolio\n1 _CURRENT @I99@\n", asWritten, asWritten.front()},
    };
    for (const Case& c : cases) {
        const ImportResult r = ImportText("0 HEAD\n" + c.header + records + "0 TRLR\n");
        EXPECT_EQ(r.Names(), c.order) << c.header;
        EXPECT_EQ(r.doc->m_current.m_strName, c.current) << c.header;
    }
}

// The number in a _PARTNERSHIP line is a place in the list, and WIFE behind it says that the wife
// is the first partner. Together they bring back what the HUSB and WIFE slots cannot hold.
TEST(GedcomImport, PartnershipsThatSayTheirPlaceTakeIt) {
    const std::string persons = "0 @A@ INDI\n1 NAME A /A/\n1 SEX M\n"
                                "0 @B@ INDI\n1 NAME B /B/\n1 SEX F\n"
                                "0 @C@ INDI\n1 NAME C /C/\n1 SEX M\n";
    struct Case {
        // The numbers only sort and may have gaps: 5 comes first when nothing lower is usable. In
        // the last case "x" is not a number, so the whole mark is ignored and its WIFE with it.
        std::string families;
        Names partnerships;
    } cases[] = {
        {"0 @F1@ FAM\n1 HUSB @A@\n1 WIFE @B@\n0 @F2@ FAM\n1 HUSB @C@\n1 WIFE @B@\n",
         {"A A + B B", "C C + B B"}},
        {"0 @F1@ FAM\n1 HUSB @A@\n1 WIFE @B@\n1 _PARTNERSHIP 2\n"
         "0 @F2@ FAM\n1 HUSB @C@\n1 WIFE @B@\n1 _PARTNERSHIP 1 WIFE\n",
         {"B B + C C", "A A + B B"}},
        // Unmarked ones follow the marked; a mark without both partners makes nothing.
        {"0 @F1@ FAM\n1 HUSB @A@\n1 WIFE @B@\n"
         "0 @F2@ FAM\n1 HUSB @C@\n1 WIFE @B@\n1 _PARTNERSHIP 5\n"
         "0 @F3@ FAM\n1 HUSB @C@\n1 _PARTNERSHIP 1\n",
         {"C C + B B", "A A + B B"}},
        {"0 @F1@ FAM\n1 HUSB @A@\n1 WIFE @B@\n1 _PARTNERSHIP x WIFE\n", {"A A + B B"}},
    };
    for (const Case& c : cases) {
        const ImportResult r = ImportText(GedcomFile(persons + c.families));
        Names got;
        // The list is read front to back as "first + second", so one comparison covers both the
        // order of the partnerships and the order within each.
        for (const auto& p : r.doc->m_listPartners)
            got.push_back(p->GetPartner1() + " + " + p->GetPartner2());
        EXPECT_EQ(got, c.partnerships) << c.families;
    }
}

// The HEAD line must have level 0, but may be in small letters and may follow other text. A
// refused file leaves the document without persons, even if it has complete individual records.
// Reading stops at the trailer, and a last line without a line end still counts.
TEST(GedcomImport, OnlyAFileWithAHeadLineIsAccepted) {
    struct Case {
        std::string text;
        bool accepted;
        size_t persons;
    } cases[] = {
        {"", false, 0},
        {"0 @I1@ INDI\n1 NAME A /B/\n0 TRLR\n", false, 0},
        {"1 HEAD\n0 @I1@ INDI\n", false, 0},
        {"0 HEAD", true, 0},
        {"0 HEAD\n", true, 0},
        {"junk\n0 head\n0 @I1@ INDI\n", true, 1},
        {"0 HEAD\n0 @I1@ INDI\n1 NAME A /B/", true, 1}, // no trailer, no last line end
        {"0 HEAD\r0 @I1@ INDI\r1 NAME A /B/\r0 @I2@ INDI\r0 TRLR\r", true, 2}, // CR line ends
        {"0 HEAD\n0 TRLR\n0 @I1@ INDI\n", true, 0}, // nothing after the trailer
        {"0 HEAD\n0 @I1@ INDI", true, 1},
    };
    for (const Case& c : cases) {
        const ImportResult r = ImportText(c.text);
        // PrintToString shows the line ends as escapes, which is the only visible difference
        // between some of the cases.
        EXPECT_EQ(r.accepted, c.accepted) << testing::PrintToString(c.text);
        EXPECT_EQ(r.doc->m_mapPersons.size(), c.persons) << testing::PrintToString(c.text);
    }
}

// An extra CR must not be taken for an empty line that ends a record: the SEX and NOTE lines after
// the name would then be lost.
TEST(GedcomImport, StrayCarriageReturnsLeaveTheRecordsWhole) {
    const std::string records = GedcomFile("0 @I1@ INDI\n1 NAME John /Smith/\n1 SEX F\n1 NOTE ab\n"
                                           "0 @I2@ INDI\n1 NAME Ann /Smith/\n");
    // Each line end is tried on the same records: a doubled CR, the three usual forms, and a CR
    // that stands behind the LF.
    for (const std::string lineEnd : {"\r\r\n", "\r\n", "\n", "\r", "\n\r"}) {
        std::string file;
        // Rewrites the LF file character by character, so nothing but the line ends differs.
        for (char ch : records)
            file += ch == '\n' ? lineEnd : std::string(1, ch);
        const ImportResult r = ImportText(file);
        const CPerson* john = r.Person("John Smith");
        ASSERT_NE(john, nullptr) << testing::PrintToString(lineEnd);
        EXPECT_EQ(john->GetSex(), CPerson::kFemale) << testing::PrintToString(lineEnd);
        EXPECT_EQ(john->GetBiography(), "ab") << testing::PrintToString(lineEnd);
        EXPECT_EQ(r.doc->m_mapPersons.size(), 2u) << testing::PrintToString(lineEnd);
    }

    // A CR inside a line of an LF file is dropped, and the rest of the record is kept.
    const ImportResult r =
        ImportText(GedcomFile("0 @I1@ INDI\n1 NOTE a\rb\n1 NAME John /Smith/\n1 SEX F\n"));
    // The name and the sex stand after the line with the stray CR, so finding them shows that the
    // record went on. A CR by itself ends lines only in a file that uses it throughout, as in the
    // loop above.
    ASSERT_NE(r.Person("John Smith"), nullptr);
    EXPECT_EQ(r.Person("John Smith")->GetBiography(), "ab");
    EXPECT_EQ(r.Person("John Smith")->GetSex(), CPerson::kFemale);
}

TEST(GedcomImport, ReferencesOnLinesThatReadingChangedLinkAsAnyOther) {
    // Runs of blanks become one in reading, so these lines are read into a buffer of their own
    // that the next such line overwrites; the references must be kept apart from it.
    const ImportResult r = ImportText(GedcomFile("0  @I1@  INDI\n1 NAME John /Smith/\n1 SEX M\n"
                                                 "0 @I2@ INDI\n1 NAME Mary /Jones/\n1 SEX F\n"
                                                 "0 @I3@   INDI\n1  NAME  Ann /Smith/\n"
                                                 "0  @F1@  FAM\n1 HUSB  @I1@\n1 WIFE @I2@\n"
                                                 "1  CHIL @I3@\n0  @F2@ FAM\n1 CHIL @I2@\n"
                                                 "1 HUSB @I1@\n"));
    // F2 has a husband and a child but no wife, so the one partnership is that of F1.
    ASSERT_EQ(r.doc->m_listPartners.size(), 1u);
    EXPECT_EQ(r.doc->m_listPartners.front()->GetPartner1(), "John Smith");
    EXPECT_EQ(r.doc->m_listPartners.front()->GetPartner2(), "Mary Jones");
    EXPECT_EQ(r.Person("Ann Smith")->GetAncestors(), (Names{"John Smith", "Mary Jones"}));
    // In F2 the CHIL line comes before HUSB: the child still gets the father, so linking has to
    // wait until the family has been read whole.
    EXPECT_EQ(r.Person("Mary Jones")->GetAncestors(), Names{"John Smith"});
    EXPECT_TRUE(r.Messages().empty());
}

// Records of other kinds are skipped with the lines below them. A level that jumps directly below
// INDI ends that individual, while the same jump below a level-1 line is taken as one of its lower
// lines.
TEST(GedcomImport, SkippedRecordsAndStrayLevelsAreSteppedOver) {
    const ImportResult r =
        ImportText(GedcomFile("0 @N1@ NOTE a note\n1 CONT more\n"
                              "0 @S1@ SOUR\n1 TITL Book\n"
                              "0 @I1@ INDI\n99 NAME Deep\n1 NAME A /B/\n"
                              "0 @I2@ INDI\n1 NAME C /D/\n1 NOTE x\n99 DEEP y\n1 SEX F\n"
                              "3 X\n"));
    EXPECT_NE(r.Person("No Name"), nullptr); // the level-99 line ended the first individual
    // The name after the level-99 line is lost with the rest of that record, so nobody called "A
    // B" appears.
    EXPECT_EQ(r.Person("No Name")->GetBiography(), "");
    ASSERT_NE(r.Person("C D"), nullptr);
    EXPECT_EQ(r.Person("C D")->GetBiography(), "x. DEEP: y"); // any deeper level folds alike
    EXPECT_EQ(r.Person("C D")->GetSex(), CPerson::kFemale);
    EXPECT_EQ(r.doc->m_mapPersons.size(), 2u);
}

// The bytes have to be converted before the case is repaired, or "\xD6" in the surname could not
// become a small letter.
TEST(GedcomImport, CharacterSetsOfTheFileReachTheNames) {
    // ANSI (Windows-1252) and ANSEL bytes for 'Åsa Nyström'.
    const std::string ansi =
        "0 HEAD\r\n1 CHAR ANSI\r\n0 @I1@ INDI\r\n1 NAME \xC5SA /NYSTR\xD6M/\r\n";
    // ANSEL puts the accent before its letter: EA is the ring over the A and E8 the two dots over
    // the O. The literal is split after \xEA because the A that follows is a hexadecimal digit and
    // would be read as part of the escape.
    const std::string ansel = "0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME \xEA"
                              "ASA /NYSTR\xE8OM/\n";
    for (const std::string& text : {ansi, ansel}) {
        const ImportResult r = ImportText(text);
        // Both files must give the same composed UTF-8 letters, so a name does not depend on the
        // character set it came in.
        EXPECT_EQ(r.Names(), Names{"\xC3\x85sa Nystr\xC3\xB6m"});
    }
}
