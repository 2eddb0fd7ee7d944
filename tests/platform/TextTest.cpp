#include "platform/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Text, CollationOrdersLikeAWordSortAndIsTotal) {
    EXPECT_LT(text::Compare("Ärger", "Baker"), 0);    // not by code point
    EXPECT_LT(text::Compare("abc", "ABC"), 0);        // lower before upper at tertiary level
    EXPECT_NE(text::Compare("a\u0301", "\u00e1"), 0); // canonically equal, still ordered by bytes
    EXPECT_EQ(text::Compare("Smith", "Smith"), 0);
    EXPECT_LT(text::Compare("Smith, John", "Smithson, Ann"), 0);
}

TEST(Text, HyphensAndApostrophesWeighNothingAtTheFirstLevel) {
    // Each list is in the expected order; every pair of it is checked both ways.
    const std::vector<std::vector<std::string>> orders = {
        {"Obama", "O'Brien", "O\u2019Brien", "Obrist"},
        {"Smith", "Smithers", "Smith-Jones", "Smithson"},
        {"coop", "Coop", "co-op"}, // the same letters: the hyphen counts after them, before case
        {"Darcy", "d'Arcy", "D'Arcy"},
        {"Smith, John", "Smithers, Ann", "Smith-Jones"}, // commas still count
        {"Smith Jones", "Smithers"},                     // and so do blanks
        {"Müller-Lüdenscheidt", "Müllers"},
    };
    for (const auto& order : orders)
        for (size_t i = 0; i < order.size(); ++i)
            for (size_t j = i + 1; j < order.size(); ++j) {
                EXPECT_LT(text::Compare(order[i], order[j]), 0) << order[i] << " < " << order[j];
                EXPECT_GT(text::Compare(order[j], order[i]), 0) << order[j] << " > " << order[i];
            }
}

TEST(Text, CaseMappingBeyondAscii) {
    EXPECT_EQ(text::ToUpper("müller"), "MÜLLER");
    EXPECT_EQ(text::ToLower("ÅSA NYSTRÖM"), "åsa nyström");
    EXPECT_EQ(text::UpperFirstLetter("élise"), "Élise");
    EXPECT_EQ(text::UpperFirstLetter("john"), "John");
    EXPECT_EQ(text::UpperFirstLetter("(2)"), "(2)");
    EXPECT_TRUE(text::HasLowerCaseLetter("NYSTRöM"));
    EXPECT_FALSE(text::HasLowerCaseLetter("NYSTRÖM"));
}

TEST(Text, FirstLetterTakesItsTitleCaseForm) {
    struct Case {
        const char* word;
        const char* expected;
    };
    const Case cases[] = {
        {"ßmith", "Ssmith"}, // one capital then lower case, not "SSmith"
        {"ﬁona", "Fiona"},   // the ligature opens into its title form, not "FIona"
        {"ǆuro", "ǅuro"},    // a digraph with its own title-case letter
        {"ŉorth", "ʼNorth"}, // expands into two characters
        {"éLISE", "ÉLISE"},  // only the first character changes
        {"mcDonald", "McDonald"}, {"a", "A"}, {"Ärger", "Ärger"}, {"1st", "1st"}, {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text::UpperFirstLetter(c.word), c.expected) << c.word;
}

TEST(Text, Windows1252RoundTrip) {
    std::string utf8 = text::Win1252ToUtf8("\x80 M\xFCller \x9C");
    EXPECT_EQ(utf8, "€ Müller œ");
    std::string back;
    ASSERT_TRUE(text::Utf8ToWin1252(utf8, back));
    EXPECT_EQ(back, "\x80 M\xFCller \x9C");
    EXPECT_FALSE(text::Utf8ToWin1252("Ł", back));
}

TEST(Text, PrefixNeverSplitsASequence) {
    EXPECT_EQ(text::PrefixBytes("ééé", 2), 4u);
    EXPECT_EQ(text::PrefixBytes("abc", 10), 3u);
    EXPECT_TRUE(text::IsValidUtf8("Åsa"));
    EXPECT_FALSE(text::IsValidUtf8("\xC3"));
}
