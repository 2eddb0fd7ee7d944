/*
 * Pins down what reports share through their base class: margins and body, the page frame, titles,
 * derived fonts, aligned and flowed text, and framed text boxes. A minimal subclass opens the
 * protected helpers and draws nothing but the frame, while a recording surface turns the drawing
 * into text that is compared line by line. Margins are globals and the other settings sit in the
 * document, so tests change them before building the report, which works out its margins and body
 * on construction. The last two tests need no fixture and cover the table of report kinds and the
 * factory.
 */
#include "reports/CReport.h"
#include "document/CKinfolioDoc.h"
#include "document/PrintOptions.h"
#include "platform/Clock.h"
#include "reports/ReportKinds.h"
#include "support/RecordingSurface.h"
#include "support/ScriptedUiHost.h"

#include <gtest/gtest.h>

namespace {

// The base class with its helpers in reach; a page is only its frame.
class FrameOnlyReport : public CReport {
public:
    // The title goes through SetTitle, as in a real report, so the leading blanks and the genetic
    // suffix come from the base class.
    FrameOnlyReport(CKinfolioDoc* pDoc, Surface* pDC, PrintInfo* pInfo, const char* title = "")
        : CReport(pDoc, pDC, pInfo) {
        SetTitle(title);
    }
    // A fixed count, with no layout behind it, is enough to test page numbering.
    void Paginate() override { m_pInfo->SetMaxPage(3); }
    void PrintPage() override { DrawPageFrame(PF_ALL); }

    using CReport::DrawPageFrame;
    using CReport::DrawTextBox;
    using CReport::FlowText;
    using CReport::FlowWord;
    using CReport::MeasureFlowText;
    using CReport::MeasureFlowWord;
    using CReport::PutTextCentered;
    using CReport::PutTextRight;
    using CReport::SelectBoldFont;
    using CReport::SelectItalicFont;
    using CReport::SetTitle;

    const SurfaceRect& Margins() const { return m_rectMargins; }
    int LineHeight() const { return m_nLineHeight; }
    int Ascent() const { return m_nAscent; }
};

class ReportFramework : public ::testing::Test {
protected:
    // Both values are printed in the page footer, so they must be fixed for the expected text to
    // hold on any day.
    void SetUp() override {
        clock_today::SetToday({2024, 3, 5});
        doc.SetTitle("SMITH.FAM");
    }
    // The margins and the clock's date are global and outlive the fixture. Left as a test set
    // them, they would shift the body of whichever test ran next.
    void TearDown() override {
        clock_today::ClearToday();
        g_fMarginLeft = g_fMarginTop = g_fMarginRight = g_fMarginBottom = 0.25f;
    }

    ScriptedUiHost host;
    CKinfolioDoc doc{host};
    RecordingSurface dc; // 300 units per inch, 2550 x 3300
    PrintInfo info;
};

// The base font's line on the recording surface; its characters are 22 units wide.
constexpr int kLine = 45;

} // namespace

// A quarter inch at 300 units is 75. The body lies between the bands: its top is 75 + 75 = 150 and
// its bottom 3300 - 75 - 63 = 3162, figures that the tests below reuse.
TEST_F(ReportFramework, QuarterInchMarginsAtThreeHundredUnitsPerInch) {
    FrameOnlyReport report(&doc, &dc, &info);
    EXPECT_EQ(report.LineHeight(), 45);
    EXPECT_EQ(report.Ascent(), 36);
    EXPECT_EQ(report.Margins(), (SurfaceRect{75, 75, 75, 75}));
    EXPECT_EQ(CReport::HeaderBandHeight(45), 75); // 1.68 x 45 = 75.6
    EXPECT_EQ(CReport::FooterBandHeight(45), 63); // 1.4 x 45, exactly
    EXPECT_EQ(report.GetBody(), (SurfaceRect{75, 150, 2475, 3300 - 75 - 63}));
}

// The bands are 1.68 and 1.4 times the line height, cut to whole units: 36 gives 60.48 and 50.4,
// so 60 and 50. The cases with whole products, such as 1.68 x 25 = 42, matter because a result a
// hair too small would lose a unit.
TEST_F(ReportFramework, BandHeightsFollowTheLineHeight) {
    struct Case {
        int line, header, footer;
    } cases[] = {{45, 75, 63}, {25, 42, 35}, {50, 84, 70}, {36, 60, 50}, {1, 1, 1}, {0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(CReport::HeaderBandHeight(c.line), c.header) << c.line;
        EXPECT_EQ(CReport::FooterBandHeight(c.line), c.footer) << c.line;
    }
}

TEST_F(ReportFramework, MarginsAreTruncatedPerSide) {
    // Four different values show a mix-up of sides. At 96 units per inch they give 48, 96, 9.6 cut
    // to 9, and 0.
    g_fMarginLeft = 0.5f;
    g_fMarginTop = 1.0f;
    g_fMarginRight = 0.1f;
    g_fMarginBottom = 0.0f;
    RecordingSurface coarse(96, 816, 1056);
    FrameOnlyReport report(&doc, &coarse, &info);
    EXPECT_EQ(report.Margins(), (SurfaceRect{48, 96, 9, 0}));
    // The bands stay 75 and 63 high despite the coarser surface, because they follow the font's
    // line height and not the resolution.
    EXPECT_EQ(report.GetBody(), (SurfaceRect{48, 96 + 75, 816 - 9, 1056 - 63}));
}

TEST_F(ReportFramework, PageFrameDrawsHeaderFooterAndBorder) {
    FrameOnlyReport report(&doc, &dc, &info, "Birthdays");
    // PrintPage is called directly here, so the page number has to be set by hand; DrawPage does
    // that itself.
    info.m_nCurPage = 2;
    // Drops what building the report recorded, so that the dump holds the frame alone.
    dc.Clear();
    report.PrintPage();
    // Header text: bold 54 is 27 units a character; footer text: the base font, 22.
    const std::string expected = "bkmode transparent\n"
                                 "pen 1 #000000\n"
                                 "brush #fafafa\n"
                                 "rectangle 75 75 2475 150\n"
                                 "brush #ffffff\n"
                                 "font \"Arial\" 54 700\n"
                                 "drawtext 75 75 2475 150 right|vcenter|singleline \"Page 2  \" "
                                 "at 2259 85\n"
                                 "drawtext 75 75 2475 150 left|vcenter|singleline \"  Birthdays\" "
                                 "at 75 85\n"
                                 "font \"Arial\" 45 0\n"
                                 "brush #fafafa\n"
                                 "rectangle 75 3162 2475 3225\n"
                                 "brush #ffffff\n"
                                 "drawtext 75 3162 2475 3225 right|vcenter|singleline "
                                 "\"March 05, 2024  \" at 2123 3171\n"
                                 "drawtext 75 3162 2475 3225 left|vcenter|singleline "
                                 "\"  SMITH.FAM\" at 75 3171\n"
                                 "font \"Arial\" 45 0\n"
                                 "framerect 75 150 2475 3162 #000000\n"
                                 "pen 1 #000000\n"
                                 "bkmode opaque\n";
    // Compares the full dump, so the order counts too: the fill brush is put back after each band,
    // and pen and background mode at the end. The positions follow from the widths: "Page 2  " is
    // 8 x 27 = 216 wide and starts at 2475 - 216 = 2259, and the date is 16 x 22 = 352 wide and
    // starts at 2123.
    EXPECT_EQ(dc.Dump(), expected);
}

TEST_F(ReportFramework, PageNumberIsThePageBeingDrawn) {
    FrameOnlyReport report(&doc, &dc, &info);
    report.Paginate();
    EXPECT_EQ(report.GetPageCount(), 3);
    // Out of order and with a repeat, because pages may be drawn in any order and more than once;
    // a counter that merely went up would fail.
    for (int page : {3, 1, 2, 2}) {
        dc.Clear();
        report.DrawPage(page);
        std::vector<std::string> texts = dc.Lines("drawtext");
        ASSERT_FALSE(texts.empty());
        // The page number is the first boxed text of the frame, drawn before the title.
        EXPECT_NE(texts[0].find("\"Page " + std::to_string(page) + "  \""), std::string::npos);
    }
}

TEST_F(ReportFramework, SwitchedOffPartsLeaveTheBodyAndDrawNothing) {
    doc.m_reportSetup.m_bHeader = false;
    doc.m_reportSetup.m_bFooter = false;
    doc.m_reportSetup.m_bBorder = false;
    FrameOnlyReport report(&doc, &dc, &info);
    // The body keeps the space of the bands even when they are off, so switching them does not
    // move a report's content or change its page breaks.
    EXPECT_EQ(report.GetBody(), (SurfaceRect{75, 150, 2475, 3162}));
    dc.Clear();
    report.PrintPage();
    // Just the set-up and restoring of pen and background mode remain.
    EXPECT_EQ(dc.Dump(), "bkmode transparent\npen 1 #000000\npen 1 #000000\nbkmode opaque\n");
}

// With the three settings on, the bits passed in decide what is drawn. The test above covers the
// other half, where PF_ALL is asked for and the settings hold it back.
TEST_F(ReportFramework, PartsAskedForAreDrawnOnlyWhenSwitchedOn) {
    FrameOnlyReport report(&doc, &dc, &info);
    struct Case {
        unsigned parts;
        bool header, footer, border;
    } cases[] = {{PF_FOOTER, false, true, false},
                 {PF_BORDER | PF_HEADER, true, false, true},
                 {PF_ALL, true, true, true},
                 {0, false, false, false}};
    for (const Case& c : cases) {
        dc.Clear();
        report.DrawPageFrame(c.parts);
        std::string dump = dc.Dump();
        // The blank after the last number keeps a longer coordinate that starts with the same
        // digits from matching.
        EXPECT_EQ(dump.find("rectangle 75 75 ") != std::string::npos, c.header) << c.parts;
        EXPECT_EQ(dump.find("rectangle 75 3162 ") != std::string::npos, c.footer) << c.parts;
        EXPECT_EQ(dump.find("framerect 75 150 2475 3162") != std::string::npos, c.border)
            << c.parts;
    }
}

TEST_F(ReportFramework, TitleNamesThePersonOfAGeneticSelection) {
    // Given in lower case and in full to show that the title capitalises the name and shortens the
    // given names to initials.
    doc.m_current.SetName("john paul smith");
    {
        FrameOnlyReport report(&doc, &dc, &info, "Tree Chart");
        EXPECT_EQ(report.GetTitle(), "  Tree Chart");
    }
    doc.m_reportSetup.m_peopleDlg.m_bGeneticOnly = true;
    FrameOnlyReport report(&doc, &dc, &info, "Tree Chart");
    EXPECT_EQ(report.GetTitle(), "  Tree Chart for ancestors and descendents of J. P. Smith");
}

TEST_F(ReportFramework, BoldAndItalicFontsDeriveFromTheBaseFont) {
    FrameOnlyReport report(&doc, &dc, &info);
    // Only face and height come from the base font: 45 x 1.6 = 72 for the bold one.
    report.SelectBoldFont(1.6);
    EXPECT_EQ(dc.CurrentFont(), (SurfaceFont{"Arial", 72, 700, false}));
    report.SelectBoldFont(1.0);
    EXPECT_EQ(dc.CurrentFont(), (SurfaceFont{"Arial", 45, 700, false}));
    report.SelectItalicFont();
    EXPECT_EQ(dc.CurrentFont(), (SurfaceFont{"Arial", 45, 400, true}));
    // A character height scales toward zero like a cell height.
    doc.m_reportSetup.m_font = SurfaceFont{"Arial", -45, 700, true};
    report.SelectBoldFont(1.2);
    EXPECT_EQ(dc.CurrentFont(), (SurfaceFont{"Arial", -54, 700, false}));
}

TEST_F(ReportFramework, WithoutABaseFontTheSurfaceFontStays) {
    // With no font in the setup the line height is the surface's own 50, and the helpers must
    // select nothing, since there is no face or height to derive from.
    doc.m_reportSetup.m_font.reset();
    FrameOnlyReport report(&doc, &dc, &info);
    EXPECT_EQ(report.LineHeight(), 50); // the recording surface's own font
    dc.Clear();
    report.SelectBoldFont(1.2);
    report.SelectItalicFont();
    EXPECT_TRUE(dc.Lines("font").empty());
}

TEST_F(ReportFramework, CenteredAndRightAlignedText) {
    FrameOnlyReport report(&doc, &dc, &info);
    dc.Clear();
    // The x given is the middle of the text here and its right end in PutTextRight; y is passed on
    // unchanged in both.
    report.PutTextCentered(1000, 10, "abc"); // 66 wide: half is 33
    report.PutTextRight(1000, 20, "abc");
    report.PutTextCentered(1000, 30, "a"); // 22 wide: half is 11
    EXPECT_EQ(dc.Lines("text"),
              (std::vector<std::string>{"text 967 10 \"abc\"", "text 934 20 \"abc\"",
                                        "text 989 30 \"a\""}));
}

// FlowWord takes x and y by reference and leaves them where the next word would start. It wraps
// when x plus the word's width passes the limit: 232 + 88 = 320 still fits, 233 + 88 = 321 goes to
// the column's start, one line of 45 down.
TEST_F(ReportFramework, FlowWordWrapsBeforeDrawing) {
    FrameOnlyReport report(&doc, &dc, &info);
    struct Case {
        const char* what;
        int x, y;
        const char* word;
        int drawnX, drawnY, endX;
    } cases[] = {
        // The column runs from 100 to 320 (ten characters).
        {"fits", 100, 500, "abcd", 100, 500, 188},
        {"ends exactly at the limit", 232, 500, "abcd", 232, 500, 320},
        {"one unit over wraps", 233, 500, "abcd", 100, 545, 188},
        {"x already past the limit", 400, 500, "a", 100, 545, 122},
    };
    for (const Case& c : cases) {
        dc.Clear();
        int x = c.x, y = c.y;
        report.FlowWord(x, y, 100, 320, c.word);
        EXPECT_EQ(dc.Lines("text"),
                  (std::vector<std::string>{"text " + std::to_string(c.drawnX) + " " +
                                            std::to_string(c.drawnY) + " " + QuoteForDump(c.word)}))
            << c.what;
        EXPECT_EQ(x, c.endX) << c.what;
        EXPECT_EQ(y, c.drawnY) << c.what;
        // Measuring starts from the same position and must end at the same one without drawing.
        // Layout that measures first would otherwise reserve a different height than the drawing
        // takes.
        int mx = c.x, my = c.y;
        dc.Clear();
        report.MeasureFlowWord(mx, my, 100, 320, c.word);
        EXPECT_TRUE(dc.Lines().empty()) << c.what;
        EXPECT_EQ(mx, x) << c.what;
        EXPECT_EQ(my, y) << c.what;
    }
}

// A word wider than the whole column (100..320, ten characters) still goes down a line first,
// even as the first of its line; it is then broken at the limit instead of running past it.
TEST_F(ReportFramework, AWordWiderThanTheColumnIsBrokenAtTheLimit) {
    FrameOnlyReport report(&doc, &dc, &info);
    // Drawing and measuring must break the word at the same places, so both run through the same
    // expectations.
    for (bool measure : {false, true}) {
        dc.Clear();
        int x = 100, y = 500;
        if (measure)
            report.MeasureFlowWord(x, y, 100, 320, "abcdefghijklmnopqrstuvwxyz");
        else
            report.FlowWord(x, y, 100, 320, "abcdefghijklmnopqrstuvwxyz");
        EXPECT_EQ(dc.Lines("text"), measure
                                        ? std::vector<std::string>{}
                                        : (std::vector<std::string>{"text 100 545 \"abcdefghij\"",
                                                                    "text 100 590 \"klmnopqrst\"",
                                                                    "text 100 635 \"uvwxyz\""}));
        // 26 letters at ten a line leave six on the third: x ends at 100 + 132 = 232, and y has
        // gone from 500 to 545, 590 and 635.
        EXPECT_EQ(x, 100 + 6 * 22);
        EXPECT_EQ(y, 635);
    }
    // Characters are never split: a column narrower than one still takes one per line.
    dc.Clear();
    int x = 100, y = 500;
    // The column is 10 units wide and a character 22. Each of the two letters is two bytes in
    // UTF-8, so breaking by bytes would tear them apart.
    report.FlowWord(x, y, 100, 110, "\xc3\xa4\xc3\xb6");
    EXPECT_EQ(dc.Lines("text"),
              (std::vector<std::string>{"text 100 545 \"\xc3\xa4\"", "text 100 590 \"\xc3\xb6\""}));
}

TEST_F(ReportFramework, FlowTextSplitsAtBlanksOnly) {
    FrameOnlyReport report(&doc, &dc, &info);
    dc.Clear();
    int x = 100, y = 500;
    // Runs of blanks give no empty words; the line break stays inside its word.
    report.FlowText(x, y, 100, 520, "  Ann   Mary\r\nSmith was  here ");
    EXPECT_EQ(dc.Lines("text"), (std::vector<std::string>{
                                    "text 100 500 \"Ann \"",
                                    "text 188 500 \"Mary\r\\nSmith \"",
                                    "text 100 545 \"was \"",
                                    "text 188 545 \"here \"",
                                }));
    // "was " and "here " on the second line end at 100 + 88 + 110 = 298.
    EXPECT_EQ(x, 298);
    EXPECT_EQ(y, 545);

    int mx = 100, my = 500;
    dc.Clear();
    // The measuring twin must arrive at the same place from the same start, again without drawing.
    report.MeasureFlowText(mx, my, 100, 520, "  Ann   Mary\r\nSmith was  here ");
    EXPECT_TRUE(dc.Lines().empty());
    EXPECT_EQ(mx, x);
    EXPECT_EQ(my, y);

    // Nothing but blanks flows nothing.
    x = 100;
    y = 500;
    report.FlowText(x, y, 100, 520, "   ");
    // The position has to stay as it was, so that text of blanks takes no line.
    EXPECT_TRUE(dc.Lines().empty());
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 500);
}

TEST_F(ReportFramework, FlowedListCarriesThePositionAcrossCalls) {
    FrameOnlyReport report(&doc, &dc, &info);
    dc.Clear();
    int x = 500, y = 200;
    const int gap = 50;
    for (const char* item : {"Ann Smith", "Bob Smith", "Cy"}) {
        // After the first name x is 698, and with the gap 748; the second, 198 wide, would reach
        // 946 and wraps to 500. "Cy" then follows at 748 on that same line.
        report.FlowWord(x, y, 500, 900, item); // "Ann Smith": 198 wide
        // The caller adds the gap itself, without a check against the limit; the next FlowWord
        // wraps if too little room is left.
        x += gap;
    }
    // FlowWord leaves y at the top of the last line, so a list has to be closed by stepping one
    // line down.
    y += kLine;
    EXPECT_EQ(dc.Lines("text"),
              (std::vector<std::string>{"text 500 200 \"Ann Smith\"", "text 500 245 \"Bob Smith\"",
                                        "text 748 245 \"Cy\""}));
    EXPECT_EQ(y, 290);
}

// The y passed by reference comes back as the top of the box's last line, not as the space below
// it, so a caller still has to move past that line and the frame.
TEST_F(ReportFramework, DrawTextBoxFramesAtLeastTheMinimumLines) {
    FrameOnlyReport report(&doc, &dc, &info);
    struct Case {
        const char* what;
        const char* text;
        int minLines;
        int endY;
    } cases[] = {
        {"empty text, three lines", "", 3, 1000 + 2 * kLine},
        {"one short line, one line", "  3/4/1901", 1, 1000},
        {"wraps past the minimum", "aaaa bbbb cccc dddd", 1, 1000 + kLine},
        {"wraps within the minimum", "aaaa bbbb cccc dddd", 4, 1000 + 3 * kLine},
    };
    for (const Case& c : cases) {
        dc.Clear();
        int y = 1000;
        // Column 200 to 420: two words of five characters (110 units each) a line.
        report.DrawTextBox(200, y, 420, c.minLines, c.text);
        EXPECT_EQ(y, c.endY) << c.what;
        std::vector<std::string> frames = dc.Lines("framerect");
        ASSERT_EQ(frames.size(), 1u) << c.what;
        // The frame stands 3 units outside the text on all sides. For empty text with three lines,
        // y ends at 1090 and the bottom is 1090 + 45 + 3 = 1138.
        EXPECT_EQ(frames[0],
                  "framerect 197 997 423 " + std::to_string(c.endY + kLine + 3) + " #000000")
            << c.what;
    }
    // The frame's left edge stays at the start column however far the text ran.
    dc.Clear();
    int y = 1000;
    report.DrawTextBox(200, y, 420, 1, "aaaa bbbb cccc");
    EXPECT_EQ(dc.Lines("text").back(), "text 200 1045 \"cccc \"");
    EXPECT_EQ(dc.Lines("framerect")[0], "framerect 197 997 423 1093 #000000");
}

// A kind's number is also its place in the table, so new entries must keep the order. Looking up
// by number and by keyword must yield the very same entry, which is compared by address.
TEST(ReportKinds, TableOfTheSevenKinds) {
    const char* titles[] = {"Detailed Report",   "Mosaic of Pictures",       "Birthdays",
                            "Tree Chart",        "Descendents and Partners", "Life Lines",
                            "Individual Reports"};
    const char* keywords[] = {"details",     "mosaic",    "birthdays",  "tree",
                              "descendents", "lifelines", "individuals"};
    for (int k = 0; k < 7; ++k) {
        const ReportKind* kind = FindReportKind(k);
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->kind, k);
        EXPECT_EQ(kind->title, titles[k]);
        EXPECT_EQ(FindReportKind(keywords[k]), kind);
    }
    // The numbers just outside 0 to 6 give null, and so does a title used as a keyword: the match
    // is exact, including lower case.
    EXPECT_EQ(FindReportKind(-1), nullptr);
    EXPECT_EQ(FindReportKind(7), nullptr);
    EXPECT_EQ(FindReportKind("Birthdays"), nullptr);
}

// An unknown kind gives a null report, so a caller with a number from elsewhere must check the
// result before using it.
TEST(ReportKinds, NoReportForAKindOutOfRange) {
    ScriptedUiHost host;
    CKinfolioDoc doc{host};
    RecordingSurface dc;
    PrintInfo info;
    EXPECT_EQ(CreateReport(7, &doc, &dc, &info), nullptr);
    EXPECT_EQ(CreateReport(-1, &doc, &dc, &info), nullptr);
}
