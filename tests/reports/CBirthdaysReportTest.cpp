#include "reports/CBirthdaysReport.h"

#include "document/CKinfolioDoc.h"
#include "document/DocTestHelpers.h"
#include "records/RecordsGuards.h"
#include "reports/ReportKinds.h"
#include "support/RecordingSurface.h"
#include "support/ScriptedUiHost.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// The columns on a letter page at 300 units per inch with quarter-inch margins and the 45 font
// (22 units a character): the body is 75..2475 by 150..3162, lines run from 200 to 3112.
constexpr int kDate = 225;     // body left + 2 x 75
constexpr int kAgeRight = 718; // 225 + 17 x 22 + 75 + 2 x 22
constexpr int kName = 793;     // + 75

std::string Text(int x, int y, const std::string& s) {
    return "text " + std::to_string(x) + " " + std::to_string(y) + " \"" + s + "\"";
}
// The age is drawn right-aligned: it starts its width before the column's end.
std::string Age(int y, const std::string& s) {
    return Text(kAgeRight - 22 * static_cast<int>(s.size()), y, s);
}
Lines Row(int y, const std::string& date, const std::string& age, const std::string& name) {
    return {Text(kDate, y, date), Age(y, age), Text(kName, y, name)};
}

class Birthdays : public ::testing::Test {
protected:
    void SetUp() override {
        clock_today::SetToday({2024, 3, 5});
        doc.SetTitle("SMITH.FAM");
        doc.m_reportSetup.m_nReportKind = kReportBirthdays;
    }
    void TearDown() override { clock_today::ClearToday(); }

    CPerson& Add(const std::string& name, const std::string& born, const std::string& died = "") {
        CPerson& p = AddPerson(doc, name);
        p.SetBornText(born);
        p.SetDiedText(died);
        return p;
    }

    // The report over the database's selection, laid out.
    std::unique_ptr<CReport> Make() {
        std::unique_ptr<CReport> r = CreateReport(kReportBirthdays, &doc, &dc, &info);
        r->SelectPersons();
        r->Paginate();
        return r;
    }

    // A letter-wide page whose lines end at linesBottom (the page height less 188), for layouts
    // that must end a row or a heading exactly there.
    void CutPageTo(int linesBottom) { dc = RecordingSurface(300, 2550, linesBottom + 188); }

    // What page p draws, the text lines only (headings and rows).
    Lines Page(CReport& r, int p) {
        dc.Clear();
        r.DrawPage(p);
        Lines texts = dc.Lines("text");
        return texts;
    }

    SortOrderGuard order{3}; // birthdays
    ScriptedUiHost host;
    CKinfolioDoc doc{host};
    RecordingSurface dc;
    PrintInfo info;
};

Lines Join(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

} // namespace

TEST_F(Birthdays, MonthHeadingsAndRowsOfTheFirstPage) {
    Add("Ann Smith", "1/3/1950");
    Add("Bob Smith", "1/17/1960");
    Add("Carl Smith", "3/2/1970");
    auto r = Make();
    EXPECT_EQ(r->GetTitle(), "  Birthdays");
    EXPECT_EQ(r->GetPageCount(), 1);
    // January one line below the top (200), its persons two lines later, two blank lines, March.
    EXPECT_EQ(Page(*r, 1), Join({{Text(kDate, 245, "January"), Text(kDate, 515, "March")},
                                 Row(335, "January 3, 1950", "74", "Ann Smith"),
                                 Row(380, "January 17, 1960", "64", "Bob Smith"),
                                 Row(605, "March 2, 1970", "54", "Carl Smith")}));

    // The headings in the bold font at 1.6 times the base height, the rows in the base font.
    dc.Clear();
    r->DrawPage(1);
    const Lines all = dc.Lines();
    auto at = std::find(all.begin(), all.end(), Text(kDate, 245, "January"));
    ASSERT_NE(at, all.end());
    EXPECT_EQ(*(at - 1), "font \"Arial\" 72 700");
    EXPECT_EQ(*(at + 1), "font \"Arial\" 45 0");
    EXPECT_NE(dc.Dump().find("framerect 75 150 2475 3162"), std::string::npos) << "the frame";
}

TEST_F(Birthdays, RowsShowDateAgeAndDeath) {
    struct Case {
        const char* born;
        const char* died;
        Lines row;
    } cases[] = {
        {"3/12/1850", "6/1/1900", Row(335, "March 12, 1850", "50 (d)", "Pat Person")},
        {"", "", Row(200, "", " (d)", "Pat Person")}, // unknown birth: never alive, no heading
        {"1850", "", Row(200, "1850", "174 (d)", "Pat Person")}, // past 100: taken as dead
        {"3/1990", "", Row(335, "March, 1990", "34", "Pat Person")},
        {"3/1/2024", "", Row(335, "March 1, 2024", "", "Pat Person")}, // under a year
    };
    for (const Case& c : cases) {
        doc.DeleteContents();
        CPerson& p = Add("pat person", c.born, c.died);
        // Persons handed to the layout as they are, whatever a selection would have kept.
        struct Direct : CBirthdaysReport {
            using CBirthdaysReport::CBirthdaysReport;
            void Take(CPerson* p) { m_persons = {p}; }
        } direct(&doc, &dc, &info);
        direct.Take(&p);
        direct.Paginate();
        Lines texts = Page(direct, 1);
        if (!texts.empty() && texts[0].find("\"March\"") != std::string::npos)
            texts.erase(texts.begin());
        EXPECT_EQ(texts, c.row) << c.born << " " << c.died;
    }
}

TEST_F(Birthdays, AYearOnlyPersonAtTheStartStandsBeforeTheFirstHeading) {
    CPerson& early = Add("Early Bird", "1850");
    CPerson& ann = Add("Ann Smith", "1/3/1950");
    struct Direct : CBirthdaysReport {
        using CBirthdaysReport::CBirthdaysReport;
        void Take(std::vector<CPerson*> p) { m_persons = std::move(p); }
    } r(&doc, &dc, &info);
    r.Take({&early, &ann});
    r.Paginate();
    // The year-only person on the first line (200); two blank lines, then the heading.
    EXPECT_EQ(Page(r, 1), Join({{Text(kDate, 335, "January")},
                                Row(200, "1850", "174 (d)", "Early Bird"),
                                Row(425, "January 3, 1950", "74", "Ann Smith")}));
}

TEST_F(Birthdays, InFirstNameOrderHeadingsAppearOnlyAsTheMonthRises) {
    g_nSortOrder = 1;
    Add("Ann Smith", "3/1/1950");
    Add("Bob Smith", "1/1/1950");
    Add("Carl Smith", "5/1/1950");
    Add("Dora Smith", "2/1/1950");
    auto r = Make();
    EXPECT_EQ(Page(*r, 1), Join({{Text(kDate, 245, "March"), Text(kDate, 515, "May")},
                                 Row(335, "March 1, 1950", "74", "Ann Smith"),
                                 Row(380, "January 1, 1950", "74", "Bob Smith"),
                                 Row(605, "May 1, 1950", "74", "Carl Smith"),
                                 Row(650, "February 1, 1950", "74", "Dora Smith")}));
}

TEST_F(Birthdays, AnEmptySelectionIsOnePageOfFrame) {
    Add("No Month", "1950"); // dropped: the report needs a birth month
    auto r = Make();
    EXPECT_EQ(r->GetPageCount(), 1);
    EXPECT_EQ(Page(*r, 1), Lines{});
    EXPECT_NE(dc.Dump().find("framerect 75 150 2475 3162"), std::string::npos);
}

TEST_F(Birthdays, AHeadingWithNoRoomMovesToTheNextPageWithItsFirstPerson) {
    // Page 1: January at 245, then 61 rows from 335 to 3035; the next line would end past 3112.
    for (int i = 0; i < 61; ++i)
        Add("Jan " + std::to_string(100 + i), "1/" + std::to_string(1 + i % 28) + "/1950");
    Add("Zed March", "3/2/1970");
    Add("Zed May", "5/2/1970");
    auto r = Make();
    EXPECT_EQ(r->GetPageCount(), 2);
    const Lines one = Page(*r, 1);
    ASSERT_EQ(one.size(), 1u + 61 * 3);
    EXPECT_EQ(one[0], Text(kDate, 245, "January"));
    EXPECT_EQ(one[1], Text(kDate, 335, "January 1, 1950"));
    EXPECT_EQ(one.back().substr(0, 14), "text 793 3035 ");
    // A later page starts its heading at the top, with no blank line before it.
    const Lines two = Join({{Text(kDate, 200, "March"), Text(kDate, 425, "May")},
                            Row(290, "March 2, 1970", "54", "Zed March"),
                            Row(515, "May 2, 1970", "54", "Zed May")});
    EXPECT_EQ(Page(*r, 2), two);
    // Any page, in any order, as often as asked.
    EXPECT_EQ(Page(*r, 1), one);
    EXPECT_EQ(Page(*r, 2), two);
    EXPECT_EQ(Page(*r, 3), Lines{}); // past the layout: the frame alone
}

// On a letter page the rows never end exactly at the bottom of the lines, so these pages are
// cut to a height where one does.
TEST_F(Birthdays, ARowEndingExactlyAtTheBottomStaysOnItsPage) {
    // January at 245 and rows at 335, 380 and 425; the third ends at 470, the bottom of the lines.
    CutPageTo(470);
    Add("Ann Smith", "1/3/1950");
    Add("Bob Smith", "1/17/1960");
    Add("Cy Smith", "1/20/1960");
    Add("Dee Smith", "1/25/1960");
    auto r = Make();
    EXPECT_EQ(r->GetPageCount(), 2);
    EXPECT_EQ(Page(*r, 1), Join({{Text(kDate, 245, "January")},
                                 Row(335, "January 3, 1950", "74", "Ann Smith"),
                                 Row(380, "January 17, 1960", "64", "Bob Smith"),
                                 Row(425, "January 20, 1960", "64", "Cy Smith")}));
    EXPECT_EQ(Page(*r, 2), Row(200, "January 25, 1960", "64", "Dee Smith"));
}

TEST_F(Birthdays, AHeadingEndingExactlyAtTheBottomStaysAndItsPersonMovesOn) {
    // January at 245, Ann at 335; March two blank lines later at 470, its two lines ending at 560,
    // the bottom of the lines. The heading fits; its first person no longer does.
    CutPageTo(560);
    Add("Ann Smith", "1/3/1950");
    Add("Carl Smith", "3/2/1970");
    auto r = Make();
    EXPECT_EQ(r->GetPageCount(), 2);
    EXPECT_EQ(Page(*r, 1), Join({{Text(kDate, 245, "January"), Text(kDate, 470, "March")},
                                 Row(335, "January 3, 1950", "74", "Ann Smith")}));
    EXPECT_EQ(Page(*r, 2), Row(200, "March 2, 1970", "54", "Carl Smith"));
}

TEST_F(Birthdays, WaitCursorDuringLayoutAndDrawing) {
    Add("Ann Smith", "1/3/1950");
    auto r = Make();
    r->DrawPage(1);
    EXPECT_EQ(host.waitCursorCount, 2);
    EXPECT_EQ(host.waitCursorDepth, 0);
}
