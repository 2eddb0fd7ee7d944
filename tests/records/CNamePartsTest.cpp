/*
 * Checks how a typed name is split into first, middle and last parts, how the parts are joined
 * again in several display forms, and how a file path is split. Tables pair an input with its
 * expected parts, and a loop prints the input when a row fails. The canonical form has two routes,
 * Canonical and parse-then-format, which are compared over generated texts.
 */
#include "records/CNameParts.h"
#include "platform/Text.h"
#include "records/CPathParts.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

// Words are cut at blanks: the first is the first name, the last the last name, the rest the
// middle. A lone word is a last name. What follows the comma joins the last name and loses its
// inner blanks, so "John Smith, Jr. III" gives "Smith, Jr.III". A bracketed number as third word
// joins it too, but as fourth word it becomes the last name itself.
TEST(CNameParts, ParseTable) {
    struct Case {
        const char* text;
        const char* first;
        const char* middle;
        const char* last;
    } cases[] = {
        {"john paul smith", "John", "Paul", "Smith"},
        {"  john   smith  ", "John", "", "Smith"},
        {"Smith", "", "", "Smith"},
        {"", "", "", ""},
        {"John Smith (2)", "John", "", "Smith, (2)"},
        {"John Smith, (2)", "John", "", "Smith, (2)"},
        {"John Smith (2), Jr.", "John", "", "Smith, (2)"}, // the number replaces the suffix
        {"John Paul Smith (2)", "John", "Paul Smith", "(2)"},
        {"John Smith, Jr. III", "John", "", "Smith, Jr.III"},
        {"John Smith, jr., III", "John", "", "Smith, jr.,III"},
        {"Smith, John", "", "", "Smith, John"},
        {",,john smith", "John", "", "Smith"},
        {"john smith,", "John", "", "Smith"},
        {"jan van dyke", "Jan", "Van", "Dyke"},
        {"john\tsmith", "", "", "John\tsmith"}, // only the blank separates words
        {"élise dupont", "Élise", "", "Dupont"},
        {"ann marie louise de la croix", "Ann", "Marie Louise De La", "Croix"},
    };
    for (const Case& c : cases) {
        const CNameParts n(c.text);
        EXPECT_EQ(n.m_strFirst, c.first) << c.text;
        EXPECT_EQ(n.m_strMiddle, c.middle) << c.text;
        EXPECT_EQ(n.m_strLast, c.last) << c.text;
    }
}

TEST(CNameParts, CanonicalFormIsStable) {
    const char* texts[] = {"john paul smith", "John Smith (2)", "John Smith, Jr. III",
                           "  élise   dupont ", "Smith"};
    for (const char* t : texts) {
        const std::string canonical = CNameParts(t).FormatFirstMiddleLast();
        EXPECT_EQ(CNameParts(canonical).FormatFirstMiddleLast(), canonical) << t;
    }
    // Stability alone would let a wrong but steady form pass, so one exact result is pinned.
    EXPECT_EQ(CNameParts("John Smith (2)").FormatFirstMiddleLast(), "John Smith, (2)");
}

// The canonical form is built directly for speed; it must be the parts' form for every text.
TEST(CNameParts, CanonicalIsTheFormOfTheParts) {
    // The lone \xC3 starts a two-byte letter that no piece completes, and \xFF never occurs in
    // valid UTF-8, so broken text is covered too.
    const char* pieces[] = {" ", "  ", ",", "(", ")", "(2)", "a", "Z", "jo", "é", "ǆ", "ß",
                            "1", ".", "\t", "Smith", "van", "\xC3", "\xFF"};
    // With a fixed seed and plain %, each run builds the same texts and a failure can be repeated.
    std::mt19937 rng(7);
    std::vector<std::string> texts = {"", ",", " , x", "a b (c", "a b (c), d", "a, (1)(2)",
                                      std::string(300, 'x') + ", y"};
    for (int i = 0; i < 20000; ++i) {
        std::string t;
        // Every hundredth text may have up to 199 pieces, enough to pass the 255-character limit;
        // the others have at most 11, and 0 gives an empty text.
        const size_t n = rng() % (i % 100 == 0 ? 200 : 12);
        for (size_t k = 0; k < n; ++k)
            t += pieces[rng() % std::size(pieces)];
        texts.push_back(t);
    }
    for (const std::string& t : texts) {
        const std::string want = CNameParts(t).FormatFirstMiddleLast();
        ASSERT_EQ(CNameParts::Canonical(t), want) << "'" << t << "'";
    }
}

TEST(CNameParts, LongNamesKeepTheirFirst255Characters) {
    const CNameParts ascii("ann " + std::string(296, 'b'));
    // Of 300 characters 255 stay: "ann " uses 4, leaving 251 letters, the capital and 250 more.
    EXPECT_EQ(ascii.m_strLast, "B" + std::string(250, 'b'));

    // Characters, not bytes: a name of two-byte letters keeps 255 of them, none split.
    std::string accented;
    for (int i = 0; i < 300; ++i)
        accented += "é";
    const CNameParts n(accented);
    // É takes two bytes just as é does, so capitalising leaves the size at 510.
    EXPECT_EQ(n.m_strLast.size(), 2u * 255u);
    EXPECT_TRUE(text::IsValidUtf8(n.m_strLast));
    EXPECT_EQ(n.m_strLast.substr(0, 2), "É");
}

TEST(CNameParts, FormsTable) {
    struct Case {
        const char* text;
        const char* lastFirst;
        const char* firstInitial;
        const char* initialsLast;
        const char* initialsDots;
        const char* initials;
        const char* gedcom;
    } cases[] = {
        {"John Paul Smith", "Smith, John Paul", "John P. Smith", "J. P. Smith", "J. P. S.", "JPS",
         "John Paul /Smith/"},
        {"John Smith", "Smith, John ", "John Smith", "J. Smith", "J. S.", "JS", "John /Smith/"},
        {"Smith", "Smith", "Smith", "Smith", "", "", "/Smith/"},
        {"John Paul George Smith", "Smith, John Paul George", "John P. Smith", "J. P. Smith",
         "J. P. S.", "JPS", "John Paul George /Smith/"},
        {"Élise Örn Ångström", "Ångström, Élise Örn", "Élise Ö. Ångström", "É. Ö. Ångström",
         "É. Ö. Å.", "ÉÖÅ", "Élise Örn /Ångström/"},
        {"", "", "", "", "", "", "//"},
    };
    // Without a middle name the last-first form keeps a trailing blank. A middle name of several
    // words gives one initial, so "Paul George" becomes "P.", and a lone last name gives no
    // initials at all.
    for (const Case& c : cases) {
        const CNameParts n(c.text);
        EXPECT_EQ(n.FormatLastFirstMiddle(), c.lastFirst) << c.text;
        EXPECT_EQ(n.FormatFirstInitialLast(), c.firstInitial) << c.text;
        EXPECT_EQ(n.FormatInitialsLast(), c.initialsLast) << c.text;
        EXPECT_EQ(n.FormatInitials(true), c.initialsDots) << c.text;
        EXPECT_EQ(n.FormatInitials(false), c.initials) << c.text;
        EXPECT_EQ(n.FormatGedcom(), c.gedcom) << c.text;
    }
}

// Parts come back in lower case, the directory without its closing separator. The extension starts
// at the file name's last dot, so "john.smith.bmp" has the name "john.smith", and the dot in
// "\old.pics" does not count.
TEST(CPathParts, SplitTable) {
    struct Case {
        const char* path;
        const char* drive;
        const char* dir;
        const char* name;
        const char* ext;
    } cases[] = {
        {"C:\\PICS\\John.BMP", "c", "\\pics", "john", "bmp"},
        {"pics\\john.bmp", "", "pics", "john", "bmp"},
        {"c:john", "c", "", "john", ""},
        {"c:\\old.pics\\john", "c", "\\old.pics", "john", ""},
        {"d:\\a\\b\\john.smith.bmp", "d", "\\a\\b", "john.smith", "bmp"},
        {"/home/ann/Pics/John.bmp", "", "/home/ann/pics", "john", "bmp"},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        const CPathParts p(c.path);
        EXPECT_EQ(p.m_strDrive, c.drive) << c.path;
        EXPECT_EQ(p.m_strDir, c.dir) << c.path;
        EXPECT_EQ(p.m_strName, c.name) << c.path;
        EXPECT_EQ(p.m_strExt, c.ext) << c.path;
    }
}
