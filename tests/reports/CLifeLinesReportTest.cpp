/*
 * Checks the life lines chart by drawing it on a surface that records its commands as lines of
 * text and comparing them with positions worked out by hand. The fixture's Make hands persons
 * straight to a report and paginates it; Page then clears the surface, draws one page and returns
 * what was recorded. The scale, the page count and the rows are read after pagination, so a new
 * test should go through Make or call Paginate itself. ColsFor repeats the layout's column
 * arithmetic, which lets the tests state positions as years and name widths.
 */
#include "reports/CLifeLinesReport.h"

#include "document/CKinfolioDoc.h"
#include "document/DocTestHelpers.h"
#include "records/RecordsGuards.h"
#include "reports/ReportKinds.h"
#include "support/RecordingSurface.h"
#include "support/ScriptedUiHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

using Lines = std::vector<std::string>;

// A letter page at 300 units per inch, quarter-inch margins, the 45 font (22 units a
// character): the body is 75..2475 by 150..3162; gaps of 50 either way.
constexpr int kBodyTop = 150;
constexpr int kBodyBottom = 3162;
// The last grid line stands here, at 2375. Half of a four-digit label, 44 units, reaches to 2419
// and so stays inside the body's right edge at 2475.
constexpr int kChartEnd = 2475 - 100;

// Has to match the recording surface's own format for a text command to the character, since the
// tests compare whole lines.
std::string Text(int x, int y, const std::string& s) {
    return "text " + std::to_string(x) + " " + std::to_string(y) + " \"" + s + "\"";
}
// Counts bytes, so it gives the drawn width for ASCII text only.
int Width(const std::string& s) {
    return 22 * static_cast<int>(s.size());
}

// Persons handed to the layout as they are, whatever a selection would have kept.
struct Direct : CLifeLinesReport {
    using CLifeLinesReport::CLifeLinesReport;
    // Replaces the list the layout works from, so it has to run before Paginate.
    void Take(std::vector<CPerson*> p) { m_persons = std::move(p); }
};

// The members are built in the order they are declared: the date is set before the document
// exists, and the host before the document that is constructed with it.
class LifeLines : public ::testing::Test {
protected:
    LifeLines() { doc.m_reportSetup.m_nReportKind = kReportLifeLines; }

    // An empty text stands for an unknown date; with no death text the person counts as living
    // wherever a birth is known.
    CPerson& Add(const std::string& name, const std::string& born, const std::string& died = "") {
        CPerson& p = AddPerson(doc, name);
        p.SetBornText(born);
        p.SetDiedText(died);
        return p;
    }
    // Skips SelectPersons on purpose, so persons without dates reach the layout too and the rows
    // keep the order given here.
    std::unique_ptr<Direct> Make(std::vector<CPerson*> persons) {
        auto r = std::make_unique<Direct>(&doc, &dc, &info);
        r->Take(std::move(persons));
        r->Paginate();
        return r;
    }
    // Clearing first means that the result, and a later dc.Dump() in a failure message, hold this
    // page alone. Without a word it returns the full list, in which neighbouring commands can be
    // compared; with one, just the commands of that name.
    Lines Page(CReport& r, int p, std::string_view word = {}) {
        dc.Clear();
        r.DrawPage(p);
        return word.empty() ? dc.Lines() : dc.Lines(word);
    }

    // Where the columns fall for names of the given width in characters.
    struct Cols {
        int nameRight, ageRight, chart, width;
    };
    // For nine characters: names end at 75 + 50 + 198 = 323, ages at 323 + 88 = 411, the chart
    // starts at 411 + 37 = 448 and is 2375 - 448 = 1927 wide. The width to pass is that of the
    // longest full name on the report, even where a shortened one is drawn.
    static Cols ColsFor(int nameChars) {
        Cols c{};
        c.nameRight = 75 + 50 + 22 * nameChars;
        c.ageRight = c.nameRight + 4 * 22;
        c.chart = c.ageRight + 37;
        c.width = kChartEnd - c.chart;
        return c;
    }

    TodayGuard today{{2024, 3, 5}};
    ScriptedUiHost host;
    CKinfolioDoc doc{host};
    RecordingSurface dc;
    PrintInfo info;
};

} // namespace

// The scale takes the earliest and latest known year, adds ten years on either side and widens the
// result to multiples of 50. For 1823 to 1995 that is 1813 to 2005, hence 1800 to 2050. A bound
// already on a multiple stays: 1840 + 10 ends at 1850. Today's year does not stretch the scale for
// the living, as the lone birth in 1900 shows by ending at 1950.
TEST_F(LifeLines, TheScaleCoversTheKnownYearsInWholeIntervals) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> lives;
        int first, last;
    } cases[] = {
        {{{"1823", "1990"}, {"1900", "1995"}}, 1800, 2050},
        {{{"", ""}}, 1950, 2050},         // nobody with a date
        {{}, 1950, 2050},                 // nobody at all
        {{{"1900", ""}}, 1850, 1950},     // one year
        {{{"", "1840"}}, 1800, 1850},     // a death year alone
        {{{"1940", "1960"}}, 1900, 2000}, // 1930..1970 widened to whole intervals
        {{{"1890", "1910"}}, 1850, 1950}, // 1920 rounds up to 1950
    };
    for (const Case& c : cases) {
        doc.DeleteContents();
        std::vector<CPerson*> persons;
        int n = 0;
        for (const auto& [born, died] : c.lives)
            persons.push_back(&Add("Pat Person" + std::to_string(n++), born, died));
        auto r = Make(persons);
        EXPECT_EQ(r->FirstYear(), c.first) << persons.size();
        EXPECT_EQ(r->LastYear(), c.last) << persons.size();
    }
}

// Born in 960, the scale starts at 950 exactly and ends at 970 rounded up to 1000. The three-digit
// year is padded so that it is centred like a four-digit one: 448 - 44 = 404.
TEST_F(LifeLines, YearLabelsAndGridRunDownEveryPage) {
    CPerson& p = Add("Ann Smith", "960");
    auto r = Make({&p});
    ASSERT_EQ(r->FirstYear(), 950);
    ASSERT_EQ(r->LastYear(), 1000);
    const Cols c = ColsFor(9);
    const Lines all = Page(*r, 1);
    // The label padded to four characters, centred on its line; the line runs through it.
    const int labelTop = kBodyTop + 50;
    auto label =
        std::find(all.begin(), all.end(), Text(c.chart - Width(" 950") / 2, labelTop, " 950"));
    ASSERT_NE(label, all.end());
    // The two commands right after the label must be its own grid line, so the order of drawing is
    // checked here as well as the positions.
    EXPECT_EQ(*(label + 1), "moveto " + std::to_string(c.chart) + " " + std::to_string(labelTop));
    EXPECT_EQ(*(label + 2),
              "lineto " + std::to_string(c.chart) + " " + std::to_string(kBodyBottom - 50));
    // The last year falls on the chart's right end, 448 + 1927 = 2375.
    const int x1000 = c.chart + c.width;
    EXPECT_NE(std::find(all.begin(), all.end(), Text(x1000 - Width("1000") / 2, labelTop, "1000")),
              all.end());
}

TEST_F(LifeLines, ARowOfNameAgeMarksAndBar) {
    CPerson& ann = Add("Ann Mary Smith", "1823", "1880");
    CPerson& bob = Add("Bob Smith", "1950");
    auto r = Make({&ann, &bob});
    ASSERT_EQ(r->FirstYear(), 1800);
    ASSERT_EQ(r->LastYear(), 2000);
    const Cols c = ColsFor(14); // "Ann Mary Smith" is the widest full name
    // Multiplies before dividing, as the expected positions depend on where the fraction is
    // dropped: with a chart at 558 and 1817 wide, 1823 falls at 558 + 1817 * 23 / 200 = 766.
    auto x = [&c](int year) { return c.chart + c.width * (year - 1800) / 200; };
    // One fifty-year interval in units, the scale of 200 years having four of them.
    const int step = c.width / 4;

    const Lines all = Page(*r, 1);
    const int y1 = kBodyTop + 50 + 90; // the first row, a line below the labels
    const Lines annRow = {
        "font \"Arial\" 45 0",
        Text(c.nameRight - Width("Ann M. Smith"), y1, "Ann M. Smith"),
        "font \"Arial\" 45 0",
        "font \"Arial\" 45 700", // dead: the age in bold
        Text(c.ageRight - Width("57"), y1, "57"),
        "font \"Arial\" 45 0",
        Text(x(1823) - 11, y1, "B"),
        Text(x(1880) - 11, y1, "D"),
        "pen 10 #ff0000",
        "moveto " + std::to_string(x(1823)) + " " + std::to_string(y1 + 22),
        "lineto " + std::to_string(x(1880)) + " " + std::to_string(y1 + 22),
        "pen 1 #000000",
    };
    // Searching for the run of lines, not for single ones, also checks that each font and pen is
    // set just before what it is meant for and put back afterwards. The bar lies 22 units below
    // the row's top, half of the 45 line.
    auto at = std::search(all.begin(), all.end(), annRow.begin(), annRow.end());
    EXPECT_NE(at, all.end()) << "\n" << dc.Dump();

    // Living, born 1950: the thin blue line one interval long, the age in the base font.
    const int y2 = y1 + 45;
    // A bare birth year of 1950 gives 73 on 5 March 2024, one less than the plain difference of
    // the years. The line ends at 1920 + 454 = 2374, just short of the chart's end, so it is not
    // cut here.
    const Lines bobRow = {
        Text(c.nameRight - Width("Bob Smith"), y2, "Bob Smith"),
        "font \"Arial\" 45 0",
        Text(c.ageRight - Width("73"), y2, "73"),
        Text(x(1950) - 11, y2, "B"),
        "pen 1 #0000ff",
        "moveto " + std::to_string(x(1950)) + " " + std::to_string(y2 + 22),
        "lineto " + std::to_string(x(1950) + step) + " " + std::to_string(y2 + 22),
        "pen 1 #000000",
    };
    EXPECT_NE(std::search(all.begin(), all.end(), bobRow.begin(), bobRow.end()), all.end())
        << "\n"
        << dc.Dump();
}

TEST_F(LifeLines, TheLivingLineStopsAtTheScalesEnd) {
    CPerson& old = Add("Old One", "1823", "1995");
    CPerson& mid = Add("Mid One", "1990");
    CPerson& kid = Add("Kid One", "2020");
    auto r = Make({&old, &mid, &kid});
    ASSERT_EQ(r->LastYear(), 2050);
    const Cols c = ColsFor(7);
    // The scale runs from 1800 to 2050, five intervals, so a living line is 1971 / 5 = 394 units
    // long.
    const int step = c.width / 5;
    const Lines lines = Page(*r, 1, "lineto");
    // Six grid lines, the bar, then the two living lines.
    ASSERT_EQ(lines.size(), 9u);
    const int x1990 = c.chart + c.width * 190 / 250;
    EXPECT_EQ(lines[7], "lineto " + std::to_string(x1990 + step) + " 357");
    // From 2020 a full interval would end at 2138 + 394 = 2532, past the chart, so the line is cut
    // at 2375.
    EXPECT_EQ(lines[8], "lineto " + std::to_string(kChartEnd) + " 402");
    EXPECT_LE(x1990 + step - (c.chart + c.width * 240 / 250), 1) << "about the 2040 position";
}

// A bar needs both dates and a living line needs a birth, so a death alone leaves just its D and a
// person without dates just the row.
TEST_F(LifeLines, PartlyKnownLivesGetOnlyTheirMarks) {
    CPerson& deathOnly = Add("Dee Only", "", "1900");
    CPerson& neither = Add("Nix Nobody", "", "");
    CPerson& scale = Add("Sam Scale", "1850", "1950");
    auto r = Make({&deathOnly, &neither, &scale});
    const Lines texts = Page(*r, 1, "text");
    // Picks the marks of one row by its y and keeps the last three characters, the letter with its
    // quotes. The rows stand 45 apart from 290.
    auto marksAt = [&texts](int y) {
        Lines out;
        for (const std::string& t : texts)
            if (t.ends_with("\"B\"") || t.ends_with("\"D\""))
                if (t.find(" " + std::to_string(y) + " ") != std::string::npos)
                    out.push_back(t.substr(t.size() - 3));
        return out;
    };
    EXPECT_EQ(marksAt(290), Lines{"\"D\""});
    EXPECT_EQ(marksAt(335), Lines{});
    EXPECT_EQ(marksAt(380), (Lines{"\"B\"", "\"D\""}));
    // The scale from 1800 to 2000 has five grid lines; the sixth moveto is the bar of the one
    // person with both dates.
    EXPECT_EQ(Page(*r, 1, "moveto").size(), 5u + 1u) << "the grid and one bar";
}

TEST_F(LifeLines, RowsContinueOnAsManyPagesAsNeeded) {
    // The first page holds rows from 290 while a further line and the gap fit above 3162: 62.
    std::vector<CPerson*> persons;
    // Row 62 stands at 290 + 61 * 45 = 3035 and needs 3035 + 45 + 50 = 3130. One more would need
    // 3175, past 3162, so the 63rd person opens page two.
    for (int i = 0; i < 63; ++i)
        persons.push_back(&Add("Pat Number" + std::to_string(100 + i), "1900"));
    auto r = Make(persons);
    EXPECT_EQ(r->GetPageCount(), 2);
    const Lines one = Page(*r, 1, "text");
    EXPECT_NE(std::find_if(one.begin(), one.end(),
                           [](const std::string& t) { return t.find(" 3035 \"B\"") != t.npos; }),
              one.end());
    // The next row starts the second page just below its labels.
    const Lines two = Page(*r, 2, "text");
    // Later pages start their rows at 150 + 50 + 45 = 245, one line higher than the 290 of the
    // first page. Either form of the name is accepted, as only the position matters here.
    EXPECT_NE(std::find_if(two.begin(), two.end(),
                           [](const std::string& t) {
                               return t.ends_with(" 245 \"P. Number162\"") ||
                                      t.find(" 245 \"Pat Number162\"") != t.npos;
                           }),
              two.end())
        << "\n"
        << dc.Dump();
    EXPECT_EQ(Page(*r, 2, "lineto").size(), 3u + 1u) << "the grid again, and the one row";

    persons.pop_back();
    // Exactly 62 persons must not leave an empty second page behind.
    EXPECT_EQ(Make(persons)->GetPageCount(), 1);
}

TEST_F(LifeLines, AnEmptySelectionIsOnePageWithTheScale) {
    // Goes through CreateReport and SelectPersons, unlike the other tests, so the real selection
    // on an empty document is covered.
    auto r = CreateReport(kReportLifeLines, &doc, &dc, &info);
    r->SelectPersons();
    r->Paginate();
    EXPECT_EQ(r->GetTitle(), "  Life Lines");
    EXPECT_EQ(r->GetPageCount(), 1);
    const Lines texts = Page(*r, 1, "text");
    // Without dates the scale falls back to 1950 to 2050, and its three labels are the only text
    // drawn with plain text commands.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_TRUE(texts[0].ends_with("\"1950\""));
    EXPECT_TRUE(texts[2].ends_with("\"2050\""));
}

TEST_F(LifeLines, TheCurrentPersonIsBoldOnlyWithTheGeneticLink) {
    CPerson& ann = Add("Ann Smith", "1950");
    CPerson& bob = Add("Bob Smith", "1952");
    doc.GoToPerson("Ann Smith");
    for (bool genetic : {true, false}) {
        // Set before the report is built and paginated, so that both steps see it.
        doc.m_reportSetup.m_peopleDlg.m_bGeneticOnly = genetic;
        auto r = Make({&ann, &bob});
        const Lines all = Page(*r, 1);
        auto name = std::find_if(all.begin(), all.end(),
                                 [](const std::string& l) { return l.ends_with("\"Ann Smith\""); });
        ASSERT_NE(name, all.end());
        // The font chosen for a name is the command right before its text; bold needs both the
        // current person and the genetic setting.
        EXPECT_EQ(*(name - 1), genetic ? "font \"Arial\" 45 700" : "font \"Arial\" 45 0");
        auto other = std::find_if(all.begin(), all.end(), [](const std::string& l) {
            return l.ends_with("\"Bob Smith\"");
        });
        ASSERT_NE(other, all.end());
        EXPECT_EQ(*(other - 1), "font \"Arial\" 45 0");
    }
}

TEST_F(LifeLines, WaitCursorDuringLayoutAndDrawing) {
    CPerson& ann = Add("Ann Smith", "1950");
    auto r = Make({&ann});
    r->DrawPage(1);
    // One wait cursor comes from Paginate inside Make and one from DrawPage. A depth of zero shows
    // that both were taken back.
    EXPECT_EQ(host.waitCursorCount, 2);
    EXPECT_EQ(host.waitCursorDepth, 0);
}

TEST_F(LifeLines, TheWidestYearsStayOnThePage) {
    // The dates a record can hold run from the year 100 to 2049.
    CPerson& first = Add("Ann Early", "100", "180");
    CPerson& last = Add("Bob Late", "2049");
    CPerson& both = Add("Cy Long", "100", "2049");
    auto r = Make({&first, &last, &both});
    EXPECT_EQ(r->FirstYear(), 50);
    EXPECT_EQ(r->LastYear(), 2100);
    const Lines all = Page(*r, 1);
    size_t points = 0;
    for (const std::string& line : all) {
        int x = 0, y = 0;
        // Each sscanf yields 2 only if the command's word matches and both numbers follow, so
        // other commands are passed over.
        if (std::sscanf(line.c_str(), "text %d %d", &x, &y) == 2 ||
            std::sscanf(line.c_str(), "moveto %d %d", &x, &y) == 2 ||
            std::sscanf(line.c_str(), "lineto %d %d", &x, &y) == 2) {
            ++points;
            EXPECT_TRUE(x >= 75 && x <= 2475 && y >= kBodyTop && y <= kBodyBottom) << line;
        }
    }
    // From 50 to 2100 there are 41 intervals and so 42 bounds; a label, a moveto and a lineto for
    // each come to 126 points. More than that means the rows were recorded too.
    EXPECT_GT(points, 3u * 42u) << "41 labels and grid lines, three rows";
    EXPECT_NE(std::find(all.begin(), all.end(), Text(ColsFor(9).chart - 44, kBodyTop + 50, "  50")),
              all.end());
}
