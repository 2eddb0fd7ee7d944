/*
 * Checks a couple's record as seen from either side: the other partner's name, a line describing
 * the partnership, renaming, date entry and storage. Names are matched exactly, and a name on
 * neither side yields empty text. The date order is a program-wide setting, so the tests that
 * print full dates fix it with a guard first.
 */
#include "RecordsGuards.h"

#include "platform/Archive.h"
#include "records/CPartner.h"

#include <gtest/gtest.h>

TEST(CPartner, DescribeFromEitherSide) {
    DateOrderGuard order(false);
    const CPartner married("John Smith", "Mary Jones", "6/1/1920", "");
    const CPartner unknown("John Smith", "Mary Jones", "", "");
    const CPartner ended("John Smith", "Mary Jones", "ABT 1920", "3 MAR 1931");
    struct Case {
        const CPartner& partner;
        const char* name;
        const char* other;
        const char* line;
    } cases[] = {
        {married, "John Smith", "Mary Jones", "Mary Jones: 6/1/1920 to "},
        {married, "Mary Jones", "John Smith", "John Smith: 6/1/1920 to "},
        {married, "Ann Brown", "", ""},
        {married, "john smith", "", ""},
        {unknown, "John Smith", "Mary Jones", "Mary Jones:  to "},
        {ended, "Mary Jones", "John Smith", "John Smith: 1920 to 3/3/1931"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.partner.OtherPartner(c.name), c.other) << c.name;
        EXPECT_EQ(c.partner.Describe(c.name), c.line) << c.name;
        // The expected answer is derived from the other partner's name, which works because no
        // partner in these rows has an empty name.
        EXPECT_EQ(c.partner.Involves(c.name), *c.other != '\0') << c.name;
    }
}

TEST(CPartner, DescribeFollowsTheDateOrder) {
    DateOrderGuard order(true);
    EXPECT_EQ(CPartner("A", "B", "12 MAR 1850", "").Describe("A"), "B: 12/3/1850 to ");
}

TEST(CPartner, PartnershipWithOneself) {
    CPartner p("John Smith", "John Smith", "", "");
    EXPECT_EQ(p.OtherPartner("John Smith"), "John Smith");
    // Both sides match, yet one call renames the first side alone.
    p.RenamePartner("John Smith", "John Smyth");
    EXPECT_EQ(p.GetPartner1(), "John Smyth");
    EXPECT_EQ(p.GetPartner2(), "John Smith");
}

TEST(CPartner, RenameChangesTheMatchingSideOnly) {
    CPartner p("A", "B", "", "");
    p.RenamePartner("B", "C");
    EXPECT_EQ(p.GetPartner1(), "A");
    EXPECT_EQ(p.GetPartner2(), "C");
    p.RenamePartner("Z", "Y");
    EXPECT_EQ(p.GetPartner1(), "A");
    EXPECT_EQ(p.GetPartner2(), "C");
}

TEST(CPartner, DatesThatDoNotParseStayUnknown) {
    CPartner p("A", "B", "2/30/1900", "");
    EXPECT_FALSE(p.m_began.IsKnown());
    EXPECT_FALSE(p.m_ended.IsKnown());
    ASSERT_TRUE(p.SetBeganText("1920"));
    // A refused text must leave the earlier date in place: there is no month 13, so 1920 remains.
    EXPECT_FALSE(p.SetBeganText("13/1920"));
    EXPECT_EQ(p.GetBeganText(), "1920");
}

TEST(CPartner, SerializeRoundTrip) {
    CPartner p("Élise Dupont", "John Smith", "6/1/1920", "1931");
    Archive out;
    p.Serialize(out);
    const std::vector<uint8_t>& bytes = out.Bytes();
    ASSERT_GE(bytes.size(), 1u);
    // "Élise Dupont" has 12 characters; in UTF-8 the length would be 13.
    EXPECT_EQ(bytes[0], 12); // Windows-1252: one byte for 'É'

    Archive in(out.TakeBytes());
    // These names and dates all differ from p's, so a value that was not read back would show.
    CPartner back("x", "y", "1/1/1900", "1/1/1901");
    back.Serialize(in);
    EXPECT_EQ(back.GetPartner1(), p.GetPartner1());
    EXPECT_EQ(back.GetPartner2(), p.GetPartner2());
    EXPECT_TRUE(back.m_began == p.m_began);
    EXPECT_TRUE(back.m_ended == p.m_ended);
    EXPECT_EQ(in.Remaining(), 0u);
}
