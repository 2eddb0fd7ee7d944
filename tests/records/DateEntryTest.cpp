/*
 * Checks the message given for a typed birth or death date. An empty message means the text is
 * taken; otherwise it quotes the text, gives the reason and lists the accepted forms. The outcome
 * can hang on today's date and the date order, both program-wide, so guards fix what a test
 * depends on.
 */
#include "records/DateEntry.h"
#include "records/RecordsGuards.h"

#include <gtest/gtest.h>

using date_entry::Field;

TEST(DateEntry, TextsThatCannotBeTakenAreToldWithTheFormsThatAre) {
    const TodayGuard today({2024, 3, 5});
    const DateOrderGuard order(false);
    const std::string forms =
        "Please type the date as 3/12/1850 (month/day/year), 3/1850 (month/year), 12 MAR 1850, "
        "MAR 1850 or 1850, or leave the field empty for a date that is not known.";
    const std::string unreadable = "cannot be read as a date.\n" + forms;
    const std::string future = "is a birth date in the future.\n" + forms;
    // 1/1/2050 cannot be read at all, while 1/1/2049 is read and then refused as a future birth,
    // so the two reasons meet at that year.
    struct Case {
        const char* text;
        Field field;
        std::string problem; // after the quoted text; empty: taken
    } cases[] = {
        {"", Field::born, ""},
        {"3/12/1850", Field::born, ""},
        {"12 MAR 1850", Field::died, ""},
        {"13/40/1950", Field::died, unreadable},
        {"2/30/1900", Field::born, unreadable},
        {"3/", Field::born, unreadable},
        {"1/1/2050", Field::died, unreadable},
        // A birth after today; a year or month of it only when all of it is to come.
        {"3/5/2024", Field::born, ""},
        {"3/6/2024", Field::born, future},
        {"3/2024", Field::born, ""},
        {"4/2024", Field::born, future},
        {"2024", Field::born, ""},
        {"2025", Field::born, future},
        {"1/1/2049", Field::born, future},
        {"2025", Field::died, ""}, // a death date is not checked against today
    };
    for (const Case& c : cases) {
        const std::string expected =
            c.problem.empty() ? "" : "\"" + std::string(c.text) + "\" " + c.problem;
        EXPECT_EQ(date_entry::Problem(c.text, c.field), expected) << c.text;
    }
}

TEST(DateEntry, TheFormsFollowTheDateOrder) {
    const DateOrderGuard order(true);
    // Letters in place of numbers fail in either date order, so the list of forms is sure to be in
    // the message.
    EXPECT_NE(date_entry::Problem("x/y/z", Field::born).find("12/3/1850 (day/month/year)"),
              std::string::npos);
}
