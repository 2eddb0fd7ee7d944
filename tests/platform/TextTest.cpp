#include "platform/Text.h"

#include <gtest/gtest.h>
#include <unicode/ustring.h>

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

TEST(Text, Utf8ValidityWhereverASequenceFalls) {
    struct Case {
        const char* bytes;
        bool valid;
    } const cases[] = {
        {"\xC3\xA5", true},
        {"\xE2\x82\xAC", true},
        {"\xF0\x9F\x98\x80", true},
        {"\xF4\x8F\xBF\xBF", true},
        {"\xED\x9F\xBF", true},
        {"\xEF\xBF\xBF", true},
        {"\xC3", false},
        {"\xA5", false},
        {"\xC0\x80", false},
        {"\xC1\xBF", false},
        {"\xE0\x9F\xBF", false},
        {"\xED\xA0\x80", false},
        {"\xF0\x8F\xBF\xBF", false},
        {"\xF4\x90\x80\x80", false},
        {"\xF5\x80\x80\x80", false},
        {"\xE2\x82", false},
        {"\xE2\x82x", false},
        {"\xF0\x9F\x98x", false},
        {"\xFF", false},
    };
    // Plain text around it on both sides, so that the sequence falls at every place of the
    // stretches that are passed over whole, and at the very end.
    for (const Case& c : cases)
        for (size_t before = 0; before <= 40; ++before)
            for (size_t after : {0, 1, 7, 8, 31, 32, 33}) {
                const std::string s = std::string(before, 'a') + c.bytes + std::string(after, 'b');
                EXPECT_EQ(text::IsValidUtf8(s), c.valid)
                    << "bytes of case " << (&c - cases) << ", " << before << " before, " << after
                    << " after";
            }
    EXPECT_TRUE(text::IsValidUtf8(""));
    EXPECT_TRUE(text::IsValidUtf8(std::string(100, 'x')));
    // Plain text to the very end of its memory is read no further than that.
    const std::vector<char> exact(64, 'x');
    EXPECT_TRUE(text::IsValidUtf8({exact.data(), exact.size()}));
}

TEST(Text, Utf8ValidityAgreesWithIcuOnEveryLeadAndSecondByte) {
    auto icu = [](const std::string& s) {
        UChar out[8];
        UErrorCode status = U_ZERO_ERROR;
        u_strFromUTF8(out, 8, nullptr, s.data(), static_cast<int32_t>(s.size()), &status);
        return U_SUCCESS(status);
    };
    for (int lead = 0x80; lead <= 0xFF; ++lead)
        for (int second = 0; second <= 0xFF; ++second)
            for (const char* rest : {"", "\x80", "\x80\xBF", "\xBF\x80 ", "a\x80"}) {
                const std::string s =
                    std::string{static_cast<char>(lead), static_cast<char>(second)} + rest;
                EXPECT_EQ(text::IsValidUtf8(s), icu(s)) << lead << " " << second << " " << rest;
            }
}
