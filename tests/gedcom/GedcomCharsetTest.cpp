/*
 * Checks how the bytes of a GEDCOM file become UTF-8 text, in two steps: detection settles on a
 * character set, and decoding then reads the bytes by it. A byte order mark decides first, then
 * the zero bytes of UTF-16, then the set the header names, unless the content contradicts it. The
 * helpers build a small file in raw bytes and the same file as the UTF-8 text it should give. Most
 * tests go through both steps by way of Decode; a few hand the decoder a set directly, so that
 * detection plays no part.
 */
#include "gedcom/GedcomCharset.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Takes ints so that letters and byte codes can stand side by side in one list; each is cut down
// to a byte.
Bytes B(std::initializer_list<int> bytes) {
    Bytes out;
    for (int b : bytes)
        out.push_back(static_cast<uint8_t>(b));
    return out;
}

// The left side is taken by value and extended, so the caller's own bytes stay as they were.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes Ascii(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

// An 8-bit file: a header naming the set (none when empty), then one individual whose name line
// carries the given bytes.
Bytes EightBitFile(std::string_view charValue, const Bytes& name) {
    Bytes out = Ascii("0 HEAD\r\n1 SOUR test\r\n");
    if (!charValue.empty())
        out = out + Ascii("1 CHAR ") + Ascii(charValue) + Ascii("\r\n");
    return out + Ascii("0 @I1@ INDI\r\n1 NAME ") + name + Ascii("\r\n0 TRLR\r\n");
}

// Must match EightBitFile line for line, down to the "\r\n" ends and the missing CHAR line when no
// set is named, since decoding leaves everything but the name as it was.
std::string Expected(std::string_view charValue, std::string_view name) {
    std::string out = "0 HEAD\r\n1 SOUR test\r\n";
    if (!charValue.empty())
        out.append("1 CHAR ").append(charValue).append("\r\n");
    return out.append("0 @I1@ INDI\r\n1 NAME ").append(name).append("\r\n0 TRLR\r\n");
}

// Writes no byte order mark; a test that wants one puts it in front. U+00C5 becomes C5 00 in
// little-endian order and 00 C5 in big-endian, and a character beyond U+FFFF is already two units
// in the string, each written by itself.
Bytes Utf16(std::u16string_view s, bool bigEndian) {
    Bytes out;
    for (char16_t u : s) {
        const uint8_t hi = static_cast<uint8_t>(u >> 8), lo = static_cast<uint8_t>(u & 0xFF);
        if (bigEndian)
            out.insert(out.end(), {hi, lo});
        else
            out.insert(out.end(), {lo, hi});
    }
    return out;
}

std::string Decode(const Bytes& bytes, GedcomCharset* used = nullptr) {
    // The decoder gets the whole result of the detection, not just the set that is handed back
    // through used.
    const GedcomEncoding enc = DetectGedcomEncoding(bytes);
    if (used)
        *used = enc.charset;
    return DecodeGedcomText(bytes, enc);
}

// "Åsa Nyström" in UTF-8.
const std::string kAsa = "\xC3\x85sa /Nystr\xC3\xB6m/";

} // namespace

// The same name is spelled in the codes of each set: its first letter is C5 in Windows-1252, 8F in
// code page 437, 81 in Mac Roman, and in ANSEL a ring EA ahead of a plain A. Plain ASCII is
// reported as UTF-8, which reads it the same way, and the header value may be in small letters.
TEST(GedcomCharset, EachSetOfTheHeaderDecodesItsLetters) {
    struct Case {
        std::string charValue;
        Bytes name;
        GedcomCharset charset;
        std::string expected;
    } cases[] = {
        {"UTF-8", Ascii(kAsa), GedcomCharset::utf8, kAsa},
        {"ANSI", B({0xC5, 's', 'a', ' ', '/', 'N', 'y', 's', 't', 'r', 0xF6, 'm', '/'}),
         GedcomCharset::windows1252, kAsa},
        {"IBM WINDOWS", B({0x80, ' ', 0x8A, 0xE9}), GedcomCharset::windows1252,
         "\xE2\x82\xAC \xC5\xA0\xC3\xA9"}, // € Š é
        {"ascii", Ascii("John /Smith/"), GedcomCharset::utf8, "John /Smith/"},
        {"IBMPC", B({0x8F, 's', 'a', ' ', '/', 'N', 'y', 's', 't', 'r', 0x94, 'm', '/'}),
         GedcomCharset::cp437, kAsa},
        {"MACINTOSH", B({0x81, 's', 'a', ' ', '/', 'N', 'y', 's', 't', 'r', 0x9A, 'm', '/'}),
         GedcomCharset::macRoman, kAsa},
        // ANSEL: ring above before A, diaeresis before o
        {"ANSEL", B({0xEA, 'A', 's', 'a', ' ', '/', 'N', 'y', 's', 't', 'r', 0xE8, 'o', 'm', '/'}),
         GedcomCharset::ansel, kAsa},
    };
    for (const Case& c : cases) {
        GedcomCharset used{};
        EXPECT_EQ(Decode(EightBitFile(c.charValue, c.name), &used),
                  Expected(c.charValue, c.expected))
            << c.charValue;
        EXPECT_EQ(used, c.charset) << c.charValue;
    }
}

// ANSEL puts marks before their letter, Unicode after it, so marks must be held until the letter
// comes. E8 E5 'a' joins the diaeresis first and then the macron, giving U+01DF. Where no joined
// letter exists the mark follows the plain one, and with no letter left on the line it sits on a
// no-break space. EB and EC are the two halves of a ligature: the first gives the double-width
// mark U+0361 and the second adds nothing.
TEST(GedcomCharset, AnselComposesMarksWithTheFollowingCharacter) {
    struct Case {
        Bytes ansel;
        std::string utf8;
    } cases[] = {
        {B({0xE2, 'e'}), "\xC3\xA9"},                    // é
        {B({0xF0, 'c'}), "\xC3\xA7"},                    // ç (cedilla)
        {B({0xE9, 'S', 0xE9, 'c'}), "\xC5\xA0\xC4\x8D"}, // Šč (caron)
        {B({0xE8, 0xE5, 'a'}), "\xC7\x9F"},              // ǟ: diaeresis and macron, in order
        {B({0xE2, 'q'}), "q\xCC\x81"},                   // no precomposed q with acute
        {B({0xA2, 0xB1, 0xA5, 0xC7}), "\xC3\x98\xC5\x82\xC3\x86\xC3\x9F"}, // Ø ł Æ ß
        {B({0xEB, 't', 0xEC, 's'}), "t\xCD\xA1s"},     // ligature: one double-width mark
        {B({'a', 0xE2}), "a\xC2\xA0\xCC\x81"},         // a mark with nothing after it
        {B({0xE2, '\n', 'e'}), "\xC2\xA0\xCC\x81\ne"}, // never crosses a line end
        {B({0xAF, 0xE9 - 0x20}), "\xC2\xAF\xC3\x89"},  // undefined bytes read as Latin-1
    };
    for (const Case& c : cases) {
        const Bytes file = EightBitFile("ANSEL", c.ansel);
        EXPECT_EQ(DecodeGedcomText(file, {GedcomCharset::ansel, 0}), Expected("ANSEL", c.utf8))
            << testing::PrintToString(c.utf8);
    }
}

// The header names another set each time, ANSEL over UTF-8 and ANSI over UTF-16, and loses to the
// mark. The mark itself must not show up in the decoded text.
TEST(GedcomCharset, AByteOrderMarkWinsOverTheHeader) {
    GedcomCharset used{};
    const Bytes utf8 = B({0xEF, 0xBB, 0xBF}) + EightBitFile("ANSEL", Ascii(kAsa));
    EXPECT_EQ(Decode(utf8, &used), Expected("ANSEL", kAsa));
    EXPECT_EQ(used, GedcomCharset::utf8);

    const std::u16string text = u"0 HEAD\r\n1 CHAR ANSI\r\n1 NAME \u00C5sa /Nystr\u00F6m/\r\n";
    const std::string expected = "0 HEAD\r\n1 CHAR ANSI\r\n1 NAME " + kAsa + "\r\n";
    EXPECT_EQ(Decode(B({0xFF, 0xFE}) + Utf16(text, false), &used), expected);
    EXPECT_EQ(used, GedcomCharset::utf16le);
    EXPECT_EQ(Decode(B({0xFE, 0xFF}) + Utf16(text, true), &used), expected);
    EXPECT_EQ(used, GedcomCharset::utf16be);
}

// The leading "0" is 30 00 in little-endian order and 00 30 in big-endian, so the side the zeros
// fall on gives the order. U+1D400 is stored as the pair D835 DC00 and must come out as one
// four-byte sequence, not as two characters.
TEST(GedcomCharset, Utf16WithoutAMarkIsToldByItsZeroBytes) {
    const std::u16string text = u"0 HEAD\n1 CHAR UNICODE\n1 NAME \u00C5sa /\U0001D400/\n";
    const std::string expected = "0 HEAD\n1 CHAR UNICODE\n1 NAME \xC3\x85sa /\xF0\x9D\x90\x80/\n";
    GedcomCharset used{};
    EXPECT_EQ(Decode(Utf16(text, false), &used), expected);
    EXPECT_EQ(used, GedcomCharset::utf16le);
    EXPECT_EQ(Decode(Utf16(text, true), &used), expected);
    EXPECT_EQ(used, GedcomCharset::utf16be);
}

TEST(GedcomCharset, BrokenUtf16GivesReplacementCharacters) {
    // A lone low surrogate, a high surrogate before an ordinary unit, and an odd last byte.
    const Bytes bytes = B({0xFF, 0xFE, '0', 0, 0x00, 0xDC, 0x00, 0xD8, 'x', 0, 'y'});
    // After the mark the units are "0", DC00, D800 and "x", then a single byte. Each broken part
    // gives one U+FFFD, and the "x" survives: a high surrogate without its partner does not
    // swallow the unit after it.
    EXPECT_EQ(Decode(bytes), "0\xEF\xBF\xBD\xEF\xBF\xBDx\xEF\xBF\xBD");
}

// Content that is valid UTF-8 with letters beyond ASCII beats whichever 8-bit set is named,
// because text in such a set seldom forms valid sequences by chance. C5 followed by 's' is not
// valid, since C5 needs a continuation byte after it, so that name falls back to Windows-1252
// under the headers tried with it.
TEST(GedcomCharset, AContradictedOrMissingSetFallsBackOnTheContent) {
    const Bytes latin1Name = B({0xC5, 's', 'a'});
    struct Case {
        std::string charValue;
        Bytes name;
        GedcomCharset charset;
    } cases[] = {
        {"", Ascii(kAsa), GedcomCharset::utf8},
        {"", latin1Name, GedcomCharset::windows1252},
        {"UTF-8", latin1Name, GedcomCharset::windows1252}, // not UTF-8 after all
        {"ASCII", latin1Name, GedcomCharset::windows1252}, // not ASCII after all
        {"ASCII", Ascii(kAsa), GedcomCharset::utf8},
        {"UNICODE", latin1Name, GedcomCharset::windows1252}, // no zero bytes: not UTF-16
        {"ANSEL", Ascii(kAsa), GedcomCharset::utf8},         // an old header over UTF-8
        {"ANSI", Ascii(kAsa), GedcomCharset::utf8},
        {"IBMPC", Ascii(kAsa), GedcomCharset::utf8},
        {"ANSEL", Ascii("John"), GedcomCharset::ansel},     // pure ASCII contradicts nothing
        {"EBCDIC", latin1Name, GedcomCharset::windows1252}, // a set not known here
    };
    for (const Case& c : cases) {
        GedcomCharset used{};
        // Only the choice of set matters here, so the decoded text is dropped.
        Decode(EightBitFile(c.charValue, c.name), &used);
        EXPECT_EQ(used, c.charset) << c.charValue << " " << testing::PrintToString(c.name);
    }
}

// A CHAR line counts only on level 1 and between "0 HEAD" and the next record, so the one on level
// 2, the one inside an individual and the one ahead of the header are passed over. The value comes
// back in capitals without its outer blanks, and a lone "\r" ends a line too.
TEST(GedcomCharset, OnlyTheHeaderNamesTheSet) {
    EXPECT_EQ(FindGedcomCharValue(Ascii("0 HEAD\n1 SOUR x\n2 CHAR ANSEL\n1 char  ibm windows \n")),
              "IBM WINDOWS");
    EXPECT_EQ(FindGedcomCharValue(Ascii("0 HEAD\n1 SOUR x\n0 @I1@ INDI\n1 CHAR ANSEL\n")), "");
    EXPECT_EQ(FindGedcomCharValue(Ascii("1 CHAR ANSEL\n0 HEAD\r1 CHAR ANSI\r")), "ANSI");
    EXPECT_EQ(FindGedcomCharValue(Ascii("0 HEAD")), "");
    EXPECT_EQ(FindGedcomCharValue({}), "");
}

TEST(GedcomCharset, BytesOutsideUtf8SequencesAfterAMarkReadAsWindows1252) {
    // The mark settles on UTF-8, yet single bytes may still not fit. E9 before 'b' is read alone,
    // C3 A9 is a proper sequence, and the C3 after it has no continuation byte. F0 9F 98 lacks its
    // fourth byte at the end of the file, so it gives three Windows-1252 characters.
    const Bytes bytes = B({0xEF, 0xBB, 0xBF, 'a', 0xE9, 'b', 0xC3, 0xA9, 0xC3, 0xF0, 0x9F, 0x98});
    // The literal is split before "b" because a hex escape runs on through every hex digit:
    // "\xA9b" would be read as one escape.
    EXPECT_EQ(Decode(bytes), "a\xC3\xA9"
                             "b\xC3\xA9\xC3\x83\xC3\xB0\xC5\xB8\xCB\x9C");
}

TEST(GedcomCharset, LongLinesAndNulBytesPassThrough) {
    // The accented letter stands behind a megabyte of text and a NUL, so it comes out right only
    // if neither one ends or cuts the line.
    Bytes name(1 << 20, 'a');
    name.push_back(0);
    name.push_back(0xE2);
    name.push_back('e');
    const std::string decoded =
        DecodeGedcomText(EightBitFile("ANSEL", name), {GedcomCharset::ansel, 0});
    EXPECT_EQ(decoded,
              Expected("ANSEL", std::string(1 << 20, 'a') + std::string(1, '\0') + "\xC3\xA9"));
}

TEST(GedcomCharset, ALargeFileIsJudgedWholeWhereverItsSequencesFall) {
    // Large enough to be looked through in pieces at once, and written in four-byte sequences:
    // most places where a piece could begin lie inside one.
    Bytes file = EightBitFile("UTF-8", {});
    const size_t start = file.size();
    // 34 MB is a multiple of four, so the sequences fill the added space exactly and the last one
    // is complete.
    file.resize(start + (size_t(34) << 20));
    const uint8_t sequence[] = {0xF0, 0x9F, 0x98, 0x80};
    for (size_t i = start; i < file.size(); ++i)
        file[i] = sequence[(i - start) % 4];
    EXPECT_EQ(DetectGedcomEncoding(file).charset, GedcomCharset::utf8);

    // One sequence spoilt anywhere spoils the whole: its lead made a byte that only continues.
    for (size_t near :
         {file.size() / 5, file.size() / 2 - 1, file.size() / 2 + 2, file.size() - 4}) {
        // Steps back to the first byte of the sequence that near falls in: 10 bytes past start, 10
        // % 4 is 2, so lead is 8 past it.
        const size_t lead = near - (near - start) % 4;
        ASSERT_EQ(file[lead], 0xF0);
        file[lead] = 0x80;
        EXPECT_EQ(DetectGedcomEncoding(file).charset, GedcomCharset::windows1252) << lead;
        // Put back so that the next place tried is again the only fault in the file.
        file[lead] = 0xF0;
    }
}
