// The export's 5.5.1 form: what it writes beyond the 5.0 form, and where it writes otherwise.
#include "GedcomTestHelpers.h"

#include "../document/DocTestHelpers.h"
#include "gedcom/GedcomExporter.h"
#include "gedcom/GedcomNotes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The stamp is set before Run because the header carries it: {2026, 3, 7, 9, 5, 30} comes out as
// "7 MAR 2026" and "09:05:30", so the expected lines hold on whatever day the test runs.
Lines Export551(CKinfolioDoc& doc) {
    GedcomExporter exporter(doc, GedcomForm::v551);
    exporter.SetStamp({2026, 3, 7, 9, 5, 30});
    Archive ar;
    exporter.Run(ar);
    return GedcomLines(std::string(ar.Bytes().begin(), ar.Bytes().end()));
}

Lines RecordOf(const Lines& lines, const std::string& firstLine) {
    return RecordLines(lines, firstLine);
}

class Export551Test : public ::testing::Test {
protected:
    // Keep host ahead of doc: members are built in the order they are declared, and doc takes host
    // in its constructor.
    ScriptedUiHost host;
    CKinfolioDoc doc{host};
};

} // namespace

TEST_F(Export551Test, AFullHeaderWithItsSubmitter) {
    EXPECT_EQ(Export551(doc), (Lines{"0 HEAD", "1 SOUR Kinfolio", "2 VERS 1.05", "2 NAME Kinfolio",
                                     "1 DATE 7 MAR 2026", "2 TIME 09:05:30", "1 SUBM @U1@",
                                     "1 GEDC", "2 VERS 5.5.1", "2 FORM LINEAGE-LINKED",
                                     "1 CHAR UTF-8", "0 @U1@ SUBM", "1 NAME Kinfolio", "0 TRLR"}));
}

// Dates are typed month first, so "3/12/1850" becomes 12 MAR 1850, and "5/1900", which has no day,
// becomes MAY 1900. Both places are taken out of the biography, with the full stop and blank that
// follow them, while the note still carries the whole text. In the picture path the backslashes
// turn into slashes but the case of the letters stays.
TEST_F(Export551Test, APersonsRecord) {
    CPerson& ann = AddPerson(doc, "Ann Smith");
    ann.SetSex(CPerson::kFemale);
    ann.SetBornText("3/12/1850");
    ann.SetDiedText("5/1900");
    ann.SetBiography("Farmer all her life. Born in Boston, Mass. Died at Chicago. Kept\nbees.");
    ann.SetPicture("c:\\pics\\Ann.JPEG");
    EXPECT_EQ(
        RecordOf(Export551(doc), "0 @I1@ INDI"),
        (Lines{"0 @I1@ INDI", "1 NAME Ann /Smith/", "1 SEX F", "1 BIRT", "2 DATE 12 MAR 1850",
               "2 PLAC Boston, Mass. ", "1 DEAT", "2 DATE MAY 1900", "2 PLAC Chicago. ",
               "1 NOTE Farmer all her life. Born in Boston, Mass. Died at Chicago. Kept",
               "2 CONT bees.", "2 _BIOGRAPHY", "1 OBJE", "2 FILE c:/pics/Ann.JPEG", "3 FORM jpg"}));
}

TEST_F(Export551Test, FamiliesCarryStandardDates) {
    AddPerson(doc, "John Smith").SetSex(CPerson::kMale);
    AddPerson(doc, "Mary Jones").SetSex(CPerson::kFemale);
    AddPartner(doc, "John Smith", "Mary Jones", "6/1/1870", "8/1890");
    const Lines family = RecordOf(Export551(doc), "0 @F1@ FAM");
    // Skips the first three lines of the family, leaving just the two events. "8/1890" has no day,
    // so the divorce gets month and year alone.
    EXPECT_EQ(Lines(family.begin() + 3, family.end()),
              (Lines{"1 MARR", "2 DATE 1 JUN 1870", "1 DIV", "2 DATE AUG 1890"}));
}

TEST_F(Export551Test, AtSignsAreDoubledInEveryValue) {
    CPerson& p = AddPerson(doc, "Al@n Smith");
    p.SetBiography("Born in G@te. Mail al@home");
    p.SetPicture("x@y.png");
    // The lines below are picked by position, so one line more or less in the record shifts them.
    // Here no birth date is given and the place stands at index 4; in APersonsRecord a DATE line
    // comes before it and it stands at 5.
    const Lines rec = RecordOf(Export551(doc), "0 @I1@ INDI");
    EXPECT_EQ(rec[1], "1 NAME Al@@n /Smith/");
    EXPECT_EQ(rec[4], "2 PLAC G@@te. ");
    EXPECT_EQ(rec[5], "1 NOTE Born in G@@te. Mail al@@home");
    EXPECT_EQ(rec[8], "2 FILE x@@y.png");
}

TEST_F(Export551Test, PictureFormsComeFromTheExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"a.BMP", "bmp"},   {"a.jpg", "jpg"},   {"a.jpeg", "jpg"}, {"d:\\p\\a.png", "png"},
        {"a.gif", "gif"},   {"a.webp", "webp"}, {"noext", "bmp"},  {"dir.x/name", "bmp"},
        {"a.b.Tif", "bmp"}, // a kind the program does not show: as the 5.0 PHOTO line
    };
    // Each case gets a document of its own, so the person is @I1@ every time, and the picture's
    // form is the last line of the record. The extension counts without regard to case, and a dot
    // in a folder name, as in "dir.x/name", does not start one.
    for (const auto& [path, form] : cases) {
        ScriptedUiHost h;
        CKinfolioDoc d(h);
        AddPerson(d, "A B").SetPicture(path);
        EXPECT_EQ(RecordOf(Export551(d), "0 @I1@ INDI").back(), std::string("3 FORM ") + form)
            << path;
    }
}

TEST_F(Export551Test, LongNotesGoOnInPiecesThatJoinWithoutASeparator) {
    // Ends at 606 bytes: ten words of 6 bytes with their blank, then 78 of 7. A line of 253 bytes
    // has room for 246 after its tag, so two lines are too few and three are enough.
    std::string paragraph;
    for (int i = 0; paragraph.size() < 600; ++i)
        paragraph += "word" + std::to_string(i) + " ";
    AddPerson(doc, "A B").SetBiography(paragraph + "\r\nsecond line");
    const Lines rec = RecordOf(Export551(doc), "0 @I1@ INDI");
    std::string joined;
    Lines conts;
    for (size_t i = 0; i < rec.size(); ++i) {
        const std::string& l = rec[i];
        EXPECT_LE(l.size(), 253u) << l;
        if (l.starts_with("1 NOTE ") || l.starts_with("2 CONC ")) {
            // "1 NOTE " and "2 CONC " are both 7 bytes long, so one offset strips either. The
            // pieces are joined with nothing between them, as a reader would do it.
            joined += l.substr(7);
            // Only a real cut is checked, one with a CONC line after it. The last piece may end in
            // a blank, and here it does, since the paragraph itself ends in one.
            if (i + 1 < rec.size() && rec[i + 1].starts_with("2 CONC ")) {
                EXPECT_NE(l.back(), ' ') << "cut after a blank: " << l;
                EXPECT_NE(rec[i + 1][7], ' ') << "cut before a blank: " << rec[i + 1];
            }
        } else if (l.starts_with("2 CONT")) {
            conts.push_back(l);
        }
    }
    EXPECT_EQ(joined, paragraph);
    EXPECT_EQ(conts, Lines{"2 CONT second line"});
    EXPECT_EQ(rec.back(), "2 _BIOGRAPHY");
    EXPECT_GE(rec.size(), 3u + 4u); // the paragraph took three lines
}

TEST_F(Export551Test, ValuesTooLongForALineAreNeverContinued) {
    const std::string longWord(300, 'x');
    const std::string longName = "X" + std::string(299, 'x');
    CPerson& p = AddPerson(doc, "Ann " + longName);
    // The place is all that is known of the birth, so when it does not fit, the whole BIRT event
    // goes, not just its PLAC line.
    p.SetBiography("Born in " + longWord + ". Kind.");
    p.SetPicture("c:\\" + longWord + ".bmp");
    const Lines lines = Export551(doc);
    for (const std::string& l : lines)
        EXPECT_LE(l.size(), 253u) << l.substr(0, 20);
    const Lines rec = RecordOf(lines, "0 @I1@ INDI");
    // The name as much as fits; the place only in the note, which is the biography; the
    // picture path left out (the 5.0 form writes each of them whole).
    EXPECT_EQ(rec[1], "1 NAME Ann /" + longName.substr(0, 253 - 12));
    std::string note;
    for (const std::string& l : rec) {
        EXPECT_FALSE(l.starts_with("2 PLAC") || l.starts_with("1 OBJE") || l.starts_with("1 BIRT"))
            << l;
        if (l.starts_with("1 NOTE ") || l.starts_with("2 CONC "))
            note += l.substr(7);
    }
    EXPECT_EQ(note, p.GetBiography());
}

// The limit counts bytes as written, with each "@" already doubled: "ab@cd" at 3 stops after "ab",
// because "ab@@" would take 4. With "abc defgh" at 4, a cut after "abc " leaves a blank at the end
// and one after "abc" leaves a blank at the start of the next piece, so it moves back to "ab".
TEST(NextConcPiece, CutsBetweenTwoNonBlanksAndNeverInsideACharacterOrAnEscape) {
    struct Case {
        std::string text;
        size_t limit;
        std::vector<std::string> pieces;
    } cases[] = {
        {"short text", 20, {"short text"}},
        {"abc defgh", 5, {"abc d", "efgh"}},
        {"abc defgh", 4, {"ab", "c de", "fgh"}}, // not at the blank, which readers trim
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"a b c d e", 3, {"a ", "b ", "c ", "d e"}}, // no cut between two non-blanks: after one
        {"ab@cd", 3, {"ab", "@@c", "d"}},            // "@@" is never split
        {"x\xC3\xA4\xC3\xA4y", 4, {"x\xC3\xA4", "\xC3\xA4y"}},
        {"", 5, {""}},
    };
    for (const Case& c : cases) {
        std::string_view rest = c.text;
        std::vector<std::string> pieces;
        std::string piece;
        do {
            // Each call replaces piece and takes what it used off the front of rest, so the loop
            // ends only if every call makes progress. Testing at the bottom lets an empty text
            // still give its one empty piece.
            NextConcPiece(rest, c.limit, piece);
            pieces.push_back(piece);
        } while (!rest.empty());
        EXPECT_EQ(pieces, c.pieces) << c.text;
    }
}
