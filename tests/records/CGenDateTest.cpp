/*
 * Pins down how a CGenDate reads text, writes its several forms, orders by day number and passes
 * through an archive. Parse and Format take no date order as an argument. It comes from a setting
 * outside the date, so the tests hold a DateOrderGuard around those calls wherever the order
 * matters. Dates are built field by field with Make and compared through Show, so a check on one
 * operation does not lean on another. Zero in a field stands for an unknown part throughout.
 */
#include "RecordsGuards.h"

#include "platform/Archive.h"
#include "records/CGenDate.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// Writes the fields directly, past the checks in Parse, so that tests can also build dates no text
// yields, such as month 13 or -3.
CGenDate Make(int day, int month, int year) {
    CGenDate d;
    d.m_nDay = static_cast<int16_t>(day);
    d.m_nMonth = static_cast<int16_t>(month);
    d.m_nYear = static_cast<int16_t>(year);
    return d;
}

// Prints the raw fields day first under either date order, unlike Format, so a failed comparison
// shows exactly which part differs.
std::string Show(const CGenDate& d) {
    return std::to_string(d.m_nDay) + "." + std::to_string(d.m_nMonth) + "." +
           std::to_string(d.m_nYear);
}

} // namespace

TEST(CGenDate, ParseTable) {
    // The setting a row runs under: off reads 3/12/50 as month 3, day 12, and on reads it as day
    // 3, month 12.
    enum Order { off, on, both };
    // Years below 100 get 1900 added, which explains the odder rows. In "MAR 12 1850" the word
    // after the month is the year, so 12 gives 1912 and 1850 is not used. In "12 March 1850" the
    // full month name is not recognised, so 12 is again read as the year. 65586 is 65536 + 50: cut
    // to 16 bits it would pass as 50, that is 1950.
    struct Case {
        std::string text;
        Order order;
        bool ok;
        int day, month, year;
    } cases[] = {
        {"", both, true, 0, 0, 0},
        {"   ", both, true, 0, 0, 0},
        {"1850", both, true, 0, 0, 1850},
        {"ABT 1850", both, true, 0, 0, 1850},
        {"BEF 1850", both, true, 0, 0, 1850},
        {"BET 1850 AND 1860", both, true, 0, 0, 1850},
        {"12 MAR 1850", both, true, 12, 3, 1850},
        {"12 mar 1850", both, true, 12, 3, 1850},
        {"BEF 12 MAR 1850", both, true, 12, 3, 1850},
        {"MAR 1850", both, true, 0, 3, 1850},
        {"MAR 12 1850", both, true, 0, 3, 1912},
        {"12 March 1850", both, true, 0, 0, 1912},
        {"12\tMAR 1850", both, true, 0, 0, 1912}, // only the blank separates words
        {"MAR", both, false, 0, 0, 0},
        {"-5", both, true, 0, 0, 1905},
        {"0", both, true, 0, 0, 0},
        {"3/1850", both, true, 0, 3, 1850},
        {" 3/ 1850", both, true, 0, 3, 1850}, // blanks before a number, as "%d" reads
        {"3 /1850", both, false, 0, 0, 0},    // but not before the slash
        {"13/1850", both, false, 0, 0, 0},
        {"3/", both, false, 0, 0, 0},
        {"3/12/50", off, true, 12, 3, 1950},
        {"3/12/50", on, true, 3, 12, 1950},
        {"2/29/1901", off, true, 29, 2, 1901},
        {"2/30/1900", off, false, 0, 0, 0},
        {"4/31/1900", off, false, 0, 0, 0},
        {"31/4/1900", on, false, 0, 0, 0},
        {"0/5/1900", both, false, 0, 0, 0},
        {"3/0/1900", both, false, 0, 0, 0},
        {"3//1900", both, false, 0, 0, 0},
        {"1/1/2049", both, true, 1, 1, 2049},
        {"1/1/2050", both, false, 0, 0, 0},
        {"1/1/-5", both, false, 0, 0, 0},
        {"1/2/3/4", off, true, 2, 1, 1903},
        // Numbers too big for any part are invalid; they never wrap round into a valid year.
        {"1/1/65586", both, false, 0, 0, 0},
        {"99999999999999999999999", both, false, 0, 0, 0},
        {"3/99999999999999999999999", both, false, 0, 0, 0},
        {"99999999999999999999 MAR 1850", both, false, 0, 0, 0},
        {"MAR -99999999999999999999", both, false, 0, 0, 0},
        {std::string("\0 junk", 6), both, true, 0, 0, 0}, // the text ends at a terminator
    };
    for (const Case& c : cases) {
        for (bool alt : {false, true}) {
            if ((c.order == off && alt) || (c.order == on && !alt))
                continue;
            DateOrderGuard order(alt);
            // Starts from a known date with all parts set: a failed Parse must leave it whole, and
            // a successful one must overwrite every part, so "1850" has to clear the 7 and the 4.
            CGenDate d = Make(7, 4, 1900);
            EXPECT_EQ(d.Parse(c.text), c.ok) << "'" << c.text << "' alt=" << alt;
            const CGenDate want = c.ok ? Make(c.day, c.month, c.year) : Make(7, 4, 1900);
            EXPECT_EQ(Show(d), Show(want)) << "'" << c.text << "' alt=" << alt;
        }
    }
}

TEST(CGenDate, AnyTextParsesToAValidDateOrChangesNothing) {
    // Characters are drawn byte by byte, so the two bytes of the accented letter at the end also
    // turn up apart, as broken UTF-8.
    const std::string alphabet = "0123456789/ -+\tJANMARDECjan\xC3\xA9";
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 random(1850);
    // Indexed by month, with entry 0 for an unknown month. February has 29 in any year, as Parse
    // accepts 2/29/1901.
    const int days[] = {31, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int i = 0; i < 20000; ++i) {
        std::string t(random() % 16, ' ');
        for (char& c : t)
            c = alphabet[random() % alphabet.size()];
        DateOrderGuard order(i % 2 == 1);
        CGenDate d = Make(7, 4, 1900);
        if (!d.Parse(t)) {
            ASSERT_EQ(Show(d), "7.4.1900") << t;
            continue;
        }
        ASSERT_TRUE(d.m_nYear == 0 || (d.m_nYear >= 100 && d.m_nYear <= 2049)) << t;
        // Must come before the day check, which uses the month as an index into days; a failed
        // ASSERT leaves the test at once.
        ASSERT_TRUE(d.m_nMonth >= 0 && d.m_nMonth <= 12) << t;
        ASSERT_TRUE(d.m_nDay >= 0 && d.m_nDay <= days[d.m_nMonth]) << t;
        ASSERT_TRUE(d.m_nDay == 0 || d.m_nMonth != 0) << t;
        // Together with the line above: a day needs a month, and either of them needs a year.
        ASSERT_TRUE((d.m_nDay == 0 && d.m_nMonth == 0) || d.m_nYear != 0) << t;
    }
}

// A constructor has no result to report failure with, so a rejected text shows only as a date with
// all parts zero.
TEST(CGenDate, ConstructorLeavesAnInvalidTextUnknown) {
    EXPECT_EQ(Show(CGenDate("2/30/1900")), "0.0.0");
    EXPECT_EQ(Show(CGenDate("12 MAR 1850")), "12.3.1850");
}

TEST(CGenDate, FormsTable) {
    struct Case {
        int day, month, year;
        const char* numeric;
        const char* numericAlt;
        const char* gedcom;
        const char* longForm;
        const char* yearOnly;
    } cases[] = {
        {12, 3, 1850, "3/12/1850", "12/3/1850", "12 Mar 1850", "March 12, 1850", "1850"},
        {0, 3, 1850, "3/1850", "3/1850", "Mar 1850", "March, 1850", "1850"},
        {0, 0, 1850, "1850", "1850", "1850", "1850", "1850"},
        {0, 0, 0, "", "", "", "", ""},
        {12, 3, 0, "3/12/0", "12/3/0", "12 Mar", "March 12", ""},
        // A month that only a damaged file can hold has no name; nothing is read past the names.
        {5, 13, 1850, "13/5/1850", "5/13/1850", "1850", "1850", "1850"},
        {5, -1, 1850, "-1/5/1850", "5/-1/1850", "1850", "1850", "1850"},
    };
    // The numeric forms print a bad month or a zero year as it stands, while the forms with month
    // names leave that part out. Those have one expected text per row, so they are checked outside
    // both guards.
    for (const Case& c : cases) {
        const CGenDate d = Make(c.day, c.month, c.year);
        {
            DateOrderGuard order(false);
            EXPECT_EQ(d.Format(), c.numeric);
        }
        {
            DateOrderGuard order(true);
            EXPECT_EQ(d.Format(), c.numericAlt);
        }
        EXPECT_EQ(d.FormatGedcom(), c.gedcom);
        EXPECT_EQ(d.FormatLong(), c.longForm);
        EXPECT_EQ(d.FormatYear(), c.yearOnly);
    }
}

TEST(CGenDate, FormatThenParseGivesTheSameDate) {
    // 100 is the lowest year read back unchanged, since 99 would become 1999, and 2049 is the
    // highest that Parse accepts.
    const int years[] = {100, 999, 1000, 1099, 1850, 1900, 1999, 2000, 2049};
    const int days[] = {31, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (bool alt : {false, true}) {
        DateOrderGuard order(alt);
        EXPECT_TRUE(CGenDate(CGenDate().Format()) == CGenDate());
        for (int year : years) {
            for (int month = 0; month <= 12; ++month) {
                // Without a month only day 0 is tried, because Format then writes the year alone
                // and a day could not come back.
                for (int day = 0; day <= (month == 0 ? 0 : days[month]); ++day) {
                    const CGenDate d = Make(day, month, year);
                    CGenDate back = Make(1, 1, 1);
                    ASSERT_TRUE(back.Parse(d.Format())) << d.Format() << " alt=" << alt;
                    ASSERT_EQ(Show(back), Show(d)) << d.Format() << " alt=" << alt;
                }
            }
        }
    }
}

TEST(CGenDate, DayNumbersOrderDates) {
    // 695401 is 1900 * 366 + 1. A year alone counts as 1 July: 182 days lie before it with a
    // February of 29, giving 695400 + 183 = 695583.
    EXPECT_EQ(Make(1, 1, 1900).DayNumber(), 695401);
    EXPECT_EQ(Make(1, 2, 1900).DayNumber(), 695432);
    EXPECT_EQ(Make(0, 0, 1900).DayNumber(), 695583);
    EXPECT_EQ(Make(0, 0, 1900).DayNumber(), Make(1, 7, 1900).DayNumber());
    EXPECT_EQ(Make(0, 3, 1850).DayNumber(), Make(15, 3, 1850).DayNumber());
    EXPECT_TRUE(Make(31, 1, 1900) < Make(1, 2, 1900));
    EXPECT_TRUE(Make(1, 2, 1900) > Make(31, 1, 1900));
    // Neither date is less than the other, yet they are unequal, so code that sorts by < must not
    // take such a tie for equality.
    EXPECT_FALSE(Make(0, 3, 1850) < Make(15, 3, 1850));
    EXPECT_TRUE(Make(0, 3, 1850) != Make(15, 3, 1850)); // same day number, different fields
    EXPECT_EQ(Make(1, 2, 1900) - Make(1, 1, 1900), 31);
    EXPECT_EQ(Make(1, 1, 1900) - Make(1, 2, 1900), -31);
    // Month * 100 + day, here 3 * 100 + 12, which sorts by place in the year and ignores the year
    // itself.
    EXPECT_EQ(Make(12, 3, 1850).BirthdayKey(), 312);
    // Damaged months stay inside the table of month lengths.
    EXPECT_EQ(Make(1, 40, 1900).DayNumber(), Make(1, 13, 1900).DayNumber());
    EXPECT_EQ(Make(1, -3, 1900).DayNumber(), Make(1, 1, 1900).DayNumber());
}

TEST(CGenDate, AgesInWholeYears) {
    struct Case {
        int32_t days;
        int years;
        const char* text;
    } cases[] = {
        {0, 0, ""},       {365, 0, ""},      {366, 1, "1"},
        {-366, -1, "-1"}, {36524, 99, "99"}, {36525, 100, "100"},
    };
    // The expected ages fit a year of 365.25 days cut toward zero: 365 days is still 0, and 36525
    // is exactly 100. Zero years gives an empty text.
    for (const Case& c : cases) {
        EXPECT_EQ(YearsFromDays(c.days), c.years) << c.days;
        EXPECT_EQ(FormatAge(c.days), c.text) << c.days;
    }
}

TEST(CGenDate, SetTodayReadsTheClock) {
    TodayGuard today({1996, 6, 15});
    CGenDate d;
    d.SetToday();
    EXPECT_EQ(Show(d), "15.6.1996");
}

TEST(CGenDate, ArchiveFormIsMonthDayYearWords) {
    Archive out;
    out << Make(12, 3, 1850) << Make(0, 0, 0);
    // Each part is a 16-bit word with the low byte first: 1850 is 0x073A, stored as 3A 07. The
    // unknown date still takes its full six bytes.
    const std::vector<uint8_t> want = {3, 0, 12, 0, 0x3A, 0x07, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(out.Bytes(), want);

    Archive in(out.TakeBytes());
    CGenDate a = Make(1, 1, 1);
    CGenDate b = Make(1, 1, 1);
    in >> a >> b;
    EXPECT_EQ(Show(a), "12.3.1850");
    EXPECT_EQ(Show(b), "0.0.0");
    // Both dates have used up all twelve bytes, so a third read must throw rather than return a
    // made-up date.
    EXPECT_THROW(in >> a, ArchiveException);
}
