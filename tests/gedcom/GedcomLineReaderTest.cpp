/*
 * Checks the two steps by which GEDCOM text is read: splitting one line into level,
 * cross-reference, tag and value, and folding the lines below a structure into one string. The
 * fold starts from a line already read and leaves the line it stopped at in the same variables, so
 * a caller carries on from there. Both steps return false once the input has run out, even though
 * the fields may still hold a last line. Tables of input and expected result fix the rules, and a
 * final loop runs both steps over junk to show that they finish.
 */
#include "gedcom/GedcomLineReader.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

namespace {

struct Line {
    int level;
    std::string xref, tag, value;
    bool operator==(const Line&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when a comparison of lines fails. The
// brackets make empty fields and stray blanks visible.
void PrintTo(const Line& l, std::ostream* os) {
    *os << l.level << " [" << l.xref << "] [" << l.tag << "] [" << l.value << "]";
}

} // namespace

TEST(ReadGedcomLine, SplitsLevelCrossReferenceTagAndValue) {
    // Runs of spaces shrink to one, but tabs do not: of two tabs after DATE, one ends the tag and
    // the other stays in the value. A level too large for an int stops at INT_MAX. A lone number
    // such as "1" comes back as level 0 with nothing else. The sharp s case is two adjacent
    // literals because its hex escape would otherwise take in the "e" that follows, and the NUL
    // case gives its length, 11, since a plain literal would end at the first NUL.
    struct Case {
        std::string input;
        Line line;
    } cases[] = {
        {"0 @I1@ INDI", {0, "I1", "INDI", ""}},
        {"0 @N1@ NOTE some text", {0, "N1", "NOTE", "some text"}},
        {"1 name  John  /Smith/", {1, "", "NAME", "John /Smith/"}},
        {"1 FAMC @F2@", {1, "F2", "FAMC", ""}},
        {"1 NOTE 5 @@ 10", {1, "", "NOTE", "5 @ 10"}},
        {"1 NOTE @N5", {1, "N5", "NOTE", ""}},            // no closing "@": the rest is the xref
        {"1 NOTE @N5@ more", {1, "N5", "NOTE", " more"}}, // everything after the closing "@"
        {"  2   DATE  1 JAN 1900", {2, "", "DATE", "1 JAN 1900"}},
        {"2\tDATE\t\t1900", {2, "", "DATE", "\t1900"}}, // one delimiter ends the tag
        {"1 NOTE ", {1, "", "NOTE", ""}},
        {"1 _uid abc", {1, "", "_UID", "abc"}},
        {"1 \xc3\xa9tat x", {1, "", "\xc3\x89TAT", "x"}},
        {"1 gro\xc3\x9f" "e x", {1, "", "GROSSE", "x"}}, // the whole tag by full case mapping
        {"99 DEEP down", {99, "", "DEEP", "down"}},
        {"1a TAG v", {1, "", "TAG", "v"}},
        {"a1 TAG v", {0, "", "TAG", "v"}}, // a digit anywhere makes it a line; the level is 0
        {"99999999999999999999 TAG v", {INT_MAX, "", "TAG", "v"}},
        {"0 @I1@", {0, "I1", "", ""}},
        {"Hello world", {0, "", "", ""}},
        {"1", {0, "", "", ""}},
        {"", {0, "", "", ""}},
        {std::string("1 NO\0TE a\0b", 11),
         {1, "", std::string("NO\0TE", 5), std::string("a\0b", 3)}},
    };
    for (const Case& c : cases) {
        ByteReader in(c.input + "\n");
        // Filled with values no case expects, so a field the reader fails to set shows up as a
        // mismatch.
        Line got{-1, "x", "x", "x"};
        EXPECT_TRUE(ReadGedcomLine(in, got.level, got.xref, got.tag, got.value));
        EXPECT_EQ(got, c.line) << testing::PrintToString(c.input);
    }
}

TEST(ReadGedcomLine, TheLastUnterminatedLineComesWithFalse) {
    ByteReader in(std::string_view("0 HEAD\r1 SOUR x\r0 TRLR"));
    Line l;
    EXPECT_TRUE(ReadGedcomLine(in, l.level, l.xref, l.tag, l.value));
    EXPECT_TRUE(ReadGedcomLine(in, l.level, l.xref, l.tag, l.value));
    EXPECT_EQ(l, (Line{1, "", "SOUR", "x"}));
    // False still delivers a line here, so a caller must use the fields before it acts on the
    // result.
    EXPECT_FALSE(ReadGedcomLine(in, l.level, l.xref, l.tag, l.value));
    EXPECT_EQ(l, (Line{0, "", "TRLR", ""}));
}

namespace {

struct Folded {
    std::string text;
    bool result;
    Line next;
};

// Reads the opening line of the input, then folds what lies below it.
Folded Fold(const std::string& input) {
    ByteReader in(input);
    Line l;
    ReadGedcomLine(in, l.level, l.xref, l.tag, l.value);
    Folded f;
    // The line variables go in as the opening line and come out as the line that ended the fold,
    // so they are copied to next only after the call.
    f.result = CollectGedcomText(in, f.text, l.level, l.xref, l.tag, l.value);
    f.next = l;
    return f;
}

} // namespace

TEST(CollectGedcomText, FoldsTheLinesBelowAStructure) {
    // Only a level at or above the opening one ends a fold; depth below it leaves no trace, so
    // levels 2, 99 and 50 under a level 1 all join one flat text. CONT and CONC add a space and
    // their value, other tags add ". TAG: value", and no separator is written while the text is
    // still empty.
    struct Case {
        std::string input;
        std::string text;
        bool result;
        Line next;
    } cases[] = {
        {"1 BIRT\n2 DATE 12 MAR 1850\n2 PLAC Boston\n3 NOTE near the harbour\n1 DEAT\n",
         "DATE: 12 MAR 1850. PLAC: Boston. NOTE: near the harbour",
         true,
         {1, "", "DEAT", ""}},
        {"1 NOTE first part\n2 CONT second line\n2 CONC third\n0 TRLR\n",
         "first part second line third",
         true,
         {0, "", "TRLR", ""}},
        {"1 ASSO @I7@\n2 RELA Godfather\n1 SEX M\n",
         "@I7@. RELA: Godfather",
         true,
         {1, "", "SEX", "M"}},
        {"1 OCCU Smith\n2 SOUR @S1@\n1 X\n", "Smith. SOUR: @S1@", true, {1, "", "X", ""}},
        {"1 NOTE x\n1 NOTE y\n", "x", true, {1, "", "NOTE", "y"}},
        {"1 NOTE\n2 CONT\n2 CONC tail\n1 X\n", "tail", true, {1, "", "X", ""}},
        {"1 BIRT\n2 DATE 1900", "DATE: 1900", false, {2, "", "DATE", "1900"}},
        {"1 BIRT\n", "", false, {0, "", "", ""}},
        {"1 BIRT\n2 NOTE a\n99 CONC b\n50 DEEP c\n1 X\n",
         "NOTE: a b. DEEP: c",
         true,
         {1, "", "X", ""}},
        // A line with no tag below the structure still folds, and a line that is not GEDCOM
        // reads as level 0 and ends it.
        {"1 BIRT\n2 @X@\njunk here\n2 DATE 1900\n", ": @X@", true, {0, "", "", ""}},
    };
    for (const Case& c : cases) {
        const Folded f = Fold(c.input);
        EXPECT_EQ(f.text, c.text) << testing::PrintToString(c.input);
        EXPECT_EQ(f.result, c.result) << testing::PrintToString(c.input);
        EXPECT_EQ(f.next, c.next) << testing::PrintToString(c.input);
    }
}

TEST(GedcomLineReader, HostileInputEndsAndNeverCrashes) {
    // Binary junk with NUL bytes and every kind of line end.
    std::string junk;
    uint32_t x = 12345;
    for (int i = 0; i < 200000; ++i) {
        // Unsigned arithmetic wraps, so the fixed seed gives the same bytes on each run. The top
        // byte is taken because the low bits of such a generator repeat quickly.
        x = x * 1103515245u + 12345u;
        junk.push_back(static_cast<char>(x >> 24));
    }
    // A megabyte line, a level-99 chain and lines with no tag.
    std::string big = "0 @I1@ INDI\n1 NOTE " + std::string(1 << 20, 'n') + "\n";
    for (int i = 0; i < 1000; ++i)
        big += "99 CONC " + std::to_string(i) + "\n2\n0 @\n";
    for (const std::string& input : {junk, big, std::string(1 << 20, '@'), std::string(5, '\0')}) {
        ByteReader in(input);
        Line l;
        std::string text;
        size_t lines = 0;
        bool more = true;
        while (more) {
            const size_t before = in.Position();
            more = ReadGedcomLine(in, l.level, l.xref, l.tag, l.value);
            // The line a fold stops at is overwritten by the next read, which does no harm here,
            // where only progress is measured.
            if (more && l.level == 1)
                more = CollectGedcomText(in, text, l.level, l.xref, l.tag, l.value);
            // The last call may consume nothing when the input ends in a line end, hence the
            // exception for false. ASSERT leaves the test at once, where EXPECT would let a stuck
            // reader loop forever.
            ASSERT_TRUE(!more || in.Position() > before) << "no progress";
            ++lines;
        }
        EXPECT_TRUE(in.AtEnd());
        EXPECT_GT(lines, 0u);
    }
}
