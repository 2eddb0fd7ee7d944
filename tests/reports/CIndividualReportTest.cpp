/*
 * Checks the one-page sheet printed for a person: name, sex, dates, age, picture, and the boxes of
 * relatives and biography. A test fills the document, hands chosen persons straight to the report,
 * paginates, draws, and then searches the recorded log for exact entries. Boxes are stacked in
 * rows, so a taller one moves everything below it, and the expected coordinates follow from line
 * counts of 45 units. Later tests feed in unreadable pictures, very long text and empty lists to
 * pin down what stays on the page.
 */
#include "reports/CIndividualReport.h"

#include "document/CKinfolioDoc.h"
#include "document/DocTestHelpers.h"
#include "platform/Clock.h"
#include "reports/ReportKinds.h"
#include "support/RecordingSurface.h"
#include "support/ScriptedUiHost.h"
#include "support/SmallBitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

using Lines = std::vector<std::string>;

// Letter page at 300 units per inch, quarter-inch margins, the 45 font (ascent 36, 22 a
// character): the body is 75..2475 by 150..3162, so x1 = 150, xr = 2400, xm = 1275, w5 = 390,
// x3 = 615, x4 = 1080 and the name line is at y0 = 150 + 75 + 90 = 315. The dates are at 494,
// the ancestors' heading at yA = 629.
constexpr int kYA = 629;

std::string Text(int x, int y, const std::string& s) {
    return "text " + std::to_string(x) + " " + std::to_string(y) + " \"" + s + "\"";
}
std::string Frame(int l, int t, int r, int b) {
    return "framerect " + std::to_string(l) + " " + std::to_string(t) + " " + std::to_string(r) +
           " " + std::to_string(b) + " #000000";
}

// Persons are set on the report directly, so SelectPersons is not run and a test prints exactly
// the persons it names, duplicates included.
struct Direct : CIndividualReport {
    using CIndividualReport::CIndividualReport;
    void Take(std::vector<CPerson*> p) { m_persons = std::move(p); }
};

class Individual : public ::testing::Test {
protected:
    void SetUp() override {
        // The age of a living person depends on today, so the date is fixed. It is not held in the
        // fixture, so TearDown has to clear it for the tests that follow.
        clock_today::SetToday({2024, 3, 5});
        doc.SetTitle("SMITH.FAM");
        doc.m_reportSetup.m_nReportKind = kReportIndividuals;
    }
    void TearDown() override { clock_today::ClearToday(); }

    Lines Sheet(CPerson& p) {
        Direct r(&doc, &dc, &info);
        r.Take({&p});
        r.Paginate();
        dc.Clear();
        r.DrawPage(1);
        return dc.Lines();
    }
    static bool Has(const Lines& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Matching at the start of an entry keeps "text" from also taking "drawtext" entries. Drawing
    // order is kept, so element 0 is the first one drawn.
    static Lines Starting(const Lines& lines, const std::string& word) {
        Lines out;
        for (const std::string& l : lines)
            if (l.rfind(word, 0) == 0)
                out.push_back(l);
        return out;
    }

    ScriptedUiHost host;
    CKinfolioDoc doc{host};
    RecordingSurface dc;
    PrintInfo info;
    TempDir dir;
};

TEST_F(Individual, TheSheetOfAPerson) {
    AddPerson(doc, "Ann Smith");
    // Bob Smith is not added as a person and is still printed as an ancestor. The name given here
    // in lower case is expected with capitals on the sheet.
    CPerson& john = AddPerson(doc, "john paul smith", {"Ann Smith", "Bob Smith"});
    john.SetBornText("3/4/1901");
    john.SetDiedText("5/6/1950");
    john.SetSex(1);
    john.SetBiography("Short bio.");
    AddPerson(doc, "Kate Smith", {"Ann Smith"});
    AddPerson(doc, "Tom Smith", {"John Paul Smith"});
    AddPartner(doc, "John Paul Smith", "Mary Jones", "1/1/1925");
    const Lines s = Sheet(john);

    // Name, rule, sex, dates and age.
    EXPECT_TRUE(Has(s, "font \"Arial\" 90 700"));
    EXPECT_EQ(Starting(s, "text")[0], Text(150, 315, "John Paul Smith"));
    EXPECT_TRUE(Has(s, "moveto 150 408"));
    EXPECT_TRUE(Has(s, "lineto 1275 408"));
    // Each circle is 36 across, and the filled dot sits 9 inside it: 1089 to 1107 within 1080 to
    // 1116 for M. A dot for F would run from 1197 to 1215.
    for (const char* line : {"ellipse 1080 472 1116 508", "ellipse 1188 472 1224 508",
                             "ellipse 1089 481 1107 499", "brush #000000"})
        EXPECT_TRUE(Has(s, line)) << line;
    EXPECT_FALSE(Has(s, "ellipse 1197 481 1215 499")) << "M is filled, F is not";
    // "Born: " is 6 x 22 = 132 wide, so its date starts at 150 + 132 = 282. The frame stands 3
    // outside the date: left at 279, top at 494 - 3 = 491, bottom at 494 + 45 + 3 = 542.
    for (const std::string& line :
         {Text(1124, 472, "M"), Text(1232, 472, "F"), Text(150, 494, "Born: "),
          Text(282, 494, "3/4/1901 "), Frame(279, 491, 543, 542), Text(615, 494, "Died: "),
          Text(747, 494, "5/6/1950 "), Frame(744, 491, 1008, 542), Text(1080, 516, "Age: 49 (d)")})
        EXPECT_TRUE(Has(s, line)) << line;
    EXPECT_TRUE(Has(s, "icon 104 1080 674"));

    // Ancestors: 2 entries, the box 6 lines below its heading. Siblings (Kate, and John
    // himself counted but not listed) and partners side by side, both ending 9 lines below
    // 989; descendents and biography below them.
    for (const std::string& line :
         {Text(150, kYA, "Ancestors: "), Frame(150, 671, 1005, 902), Text(158, 674, "Ann Smith"),
          Text(158, 719, "Bob Smith"), Text(150, 989, "Siblings:"), Frame(150, 1031, 1005, 1397),
          Text(158, 1034, "Kate Smith"), Text(1275, 989, "Partners:"),
          Frame(1275, 1031, 2400, 1397), Text(1283, 1034, "Mary Jones: 1/1/1925 to "),
          Text(150, 1484, "Descendents:"), Frame(150, 1526, 1005, 1892),
          Text(158, 1529, "Tom Smith"), Text(1275, 1484, "Biography:"),
          Frame(1275, 1526, 2400, 1892), Text(1283, 1529, "Short "), Text(1415, 1529, "bio. ")})
        EXPECT_TRUE(Has(s, line)) << line;
    EXPECT_FALSE(Has(s, Text(158, 1034, "John Paul Smith")));
    // Eight texts down to the age, three for the ancestors, two each for siblings, partners and
    // descendents, and three for the biography, which is drawn word by word, make 20.
    EXPECT_EQ(Starting(s, "text").size(), 20u) << "and nothing else is written";
}

TEST_F(Individual, DatesAndAge) {
    // Without a birth date the age is n/a even when the death is known, and (d) marks an age at
    // death. The 73 of the living person holds for the date fixed in SetUp.
    struct Case {
        const char* born;
        const char* died;
        const char* bornText;
        const char* diedText;
        const char* age;
    } cases[] = {
        {"3/4/1901", "5/6/1950", "3/4/1901 ", "5/6/1950 ", "Age: 49 (d)"},
        {"", "", "n/a ", "n/a ", "Age: n/a"},
        {"", "5/6/1950", "n/a ", "5/6/1950 ", "Age: n/a"},
        {"1950", "", "1950 ", "n/a ", "Age: 73"},
    };
    for (const Case& c : cases) {
        doc.DeleteContents();
        CPerson& p = AddPerson(doc, "Pat Person");
        p.SetBornText(c.born);
        p.SetDiedText(c.died);
        p.SetSex(0);
        const Lines s = Sheet(p);
        EXPECT_TRUE(Has(s, Text(282, 494, c.bornText))) << c.born;
        EXPECT_TRUE(Has(s, Text(747, 494, c.diedText))) << c.died;
        EXPECT_TRUE(Has(s, Text(1080, 516, c.age))) << c.born << c.died;
        EXPECT_TRUE(Has(s, "ellipse 1197 481 1215 499")) << "sex 0 fills F";
    }
}

// The boxes end at (max(n + 3, minimum) + 1) lines below their headings' next line.
TEST_F(Individual, BoxesGrowWithTheirEntries) {
    // The minimum is 5 for ancestors and 8 for the row below. Four ancestors give max(7, 5) + 1 =
    // 8 lines, two more than the shortest box, so the next heading moves down 90 to 1079; six
    // partners there give max(9, 8) + 1 = 10 lines.
    struct Case {
        int ancestors;
        int partners;
        std::string ancestorsFrame;
        std::string partnersFrame; // also the siblings' frame: the row's two boxes end together
    } cases[] = {
        {0, 0, Frame(150, 671, 1005, kYA + 6 * 45 + 3), Frame(1275, 1031, 2400, 989 + 9 * 45 + 3)},
        {2, 0, Frame(150, 671, 1005, kYA + 6 * 45 + 3), Frame(1275, 1031, 2400, 989 + 9 * 45 + 3)},
        {4, 6, Frame(150, 671, 1005, kYA + 8 * 45 + 3),
         Frame(1275, 1121, 2400, 1079 + 10 * 45 + 3)},
    };
    for (const Case& c : cases) {
        doc.DeleteContents();
        CPerson& p = AddPerson(doc, "Pat Person");
        for (int i = 0; i < c.ancestors; ++i)
            p.AddAncestor("Parent " + std::to_string(10 + i));
        for (int i = 0; i < c.partners; ++i)
            AddPartner(doc, "Pat Person", "Partner " + std::to_string(10 + i));
        const Lines s = Sheet(p);
        EXPECT_TRUE(Has(s, c.ancestorsFrame)) << c.ancestors;
        EXPECT_TRUE(Has(s, c.partnersFrame)) << c.partners;
    }
}

TEST_F(Individual, ThePictureAtTheTopRight) {
    CPerson& p = AddPerson(doc, "Pat Picture");
    p.SetPicture(dir.Write("wide.bmp", SmallBitmapFile(40, 30)));
    // Size 1: scaled to end level with the ancestors box (899): 584 high, 778 wide.
    Lines s = Sheet(p);
    // The height follows from the whole-number width: 778 x 30 / 40 is 583, so the bottom is 315 +
    // 583 = 898.
    EXPECT_EQ(Starting(s, "bitmap"), Lines{"bitmap 40x30 1622 315 2400 898"});
    EXPECT_TRUE(Has(s, Frame(150, 671, 1005, 902)));
    // Size 2: twice its pixels; a picture taller than the ancestors box makes it grow.
    doc.m_reportSetup.m_nPictureSize = 2;
    p.SetPicture(dir.Write("tall.bmp", SmallBitmapFile(40, 400)));
    s = Sheet(p);
    // At twice its pixels the picture is 80 by 800. With its right edge at 2400 it starts at 2320
    // and ends at 315 + 800 = 1115, and the frame of the box ends 3 below that.
    EXPECT_EQ(Starting(s, "bitmap"), Lines{"bitmap 40x400 2320 315 2400 1115"});
    EXPECT_TRUE(Has(s, Frame(150, 671, 1005, 1118)));
}

TEST_F(Individual, APictureThatCannotBeReadIsReportedOnceAndLeftOut) {
    CPerson& p = AddPerson(doc, "Pat Bad");
    p.SetPicture(dir.Write("bad.bmp", "BM"));
    Direct r(&doc, &dc, &info);
    r.Take({&p, &p});
    r.Paginate();
    // Both pages show the same file and page 1 is drawn again, so a single message at the end
    // means that neither a second page nor a redraw repeats it.
    for (int page : {1, 2, 1}) {
        dc.Clear();
        r.DrawPage(page);
        EXPECT_TRUE(dc.Lines("bitmap").empty());
    }
    EXPECT_EQ(host.messages.size(), 1u);
}

TEST_F(Individual, OnlyTheFooterWhateverReportSetupSays) {
    CPerson& p = AddPerson(doc, "Pat Person");
    const Lines s = Sheet(p);
    // The footer band starts at 3162, where the body ends. A border would be a framerect on the
    // edges of the body, which the next check rules out.
    EXPECT_EQ(Starting(s, "rectangle"), Lines{"rectangle 75 3162 2475 3225"}) << "the footer band";
    EXPECT_FALSE(Has(s, "framerect 75 150 2475 3162 #000000")) << "no border";
    for (const std::string& l : Starting(s, "drawtext"))
        EXPECT_EQ(l.find("Page"), std::string::npos) << l;
}

TEST_F(Individual, ALongBiographyMakesItsRowTallerAndStaysInItsBox) {
    CPerson& p = AddPerson(doc, "Pat Writer");
    std::string bio;
    for (int i = 0; i < 200; ++i)
        bio += "word ";
    p.SetBiography(bio);
    const Lines s = Sheet(p);
    // 200 words of 5 characters from 1283 to 2317: 9 to a line, 23 lines from 1529.
    const int yb = 1529 + 22 * 45;
    // Twenty-two full lines take 198 words, so the last line holds two, the first of them at the
    // left of the box. Both boxes then end two lines and 3 units below the top of that line.
    EXPECT_TRUE(Has(s, Text(1283, yb, "word ")));
    EXPECT_TRUE(Has(s, Frame(150, 1526, 1005, yb + 2 * 45 + 3))) << "descendents as tall";
    EXPECT_TRUE(Has(s, Frame(1275, 1526, 2400, yb + 2 * 45 + 3)));
    for (const std::string& l : Starting(s, "text")) {
        std::istringstream in(l.substr(5));
        int x, y;
        in >> x >> y;
        if (y >= 1529) {
            // A tenth word on a line would end at 1283 + 10 x 110 = 2383, past this limit of 2339.
            EXPECT_LE(x + 5 * 22, 2317 + 22) << l; // the trailing blank may reach past
        }
    }
}

// 500 partners, a biography of 100,000 characters and a name of 255: the sheet still fits its
// page, cut lists say how many they leave out.
TEST_F(Individual, BadInputStaysOnThePage) {
    std::string name;
    while (name.size() < 250)
        name += "Verylongname ";
    CPerson& p = AddPerson(doc, name.substr(0, 255));
    for (int i = 0; i < 500; ++i)
        AddPartner(doc, p.m_strName, "Partner " + std::to_string(1000 + i));
    p.AddAncestor(std::string(255, 'A'));
    std::string bio;
    while (bio.size() < 100000)
        bio += "biography ";
    p.SetBiography(bio);
    const Lines s = Sheet(p);
    bool cut = false;
    for (const std::string& l : Starting(s, "text")) {
        std::istringstream in(l.substr(5));
        int x, y;
        in >> x >> y;
        const std::string text = l.substr(l.find('"') + 1);
        EXPECT_GE(x, 75) << l;
        EXPECT_LE(y + 45, 3162) << l;
        if (y > 400) { // the name, set smaller, is measured by its own font
            EXPECT_LE(x + 22 * static_cast<int>(text.size() - 1), 2475) << l;
        }
        cut = cut || l.find(" more)\"") != std::string::npos;
    }
    EXPECT_TRUE(cut);
    // The name is set smaller until its 255 characters fit between 150 and 2400.
    const auto nameLine = std::find_if(
        s.begin(), s.end(), [](const std::string& l) { return l.rfind("text 150 315 ", 0) == 0; });
    // The entry just before the name is read as its font, so the name must not be the first entry.
    ASSERT_NE(nameLine, s.begin());
    std::istringstream font((nameLine - 1)->substr(std::string("font \"Arial\" ").size()));
    int height = 0;
    font >> height;
    // The room is 2400 - 150 = 2250. At 8 units a character the name takes 255 x 8 = 2040, at 9 it
    // would take 2295, so the height can be 17 at most.
    EXPECT_LE(255 * (height / 2), 2250) << *(nameLine - 1);
    for (const std::string& l : Starting(s, "framerect")) {
        std::istringstream in(l.substr(10));
        int left, top, right, bottom;
        in >> left >> top >> right >> bottom;
        EXPECT_LE(bottom, 3162) << l;
    }
}

TEST_F(Individual, OnePagePerPersonAndNoneForNobody) {
    CPerson& a = AddPerson(doc, "Ann Smith");
    CPerson& b = AddPerson(doc, "Bob Smith");
    Direct r(&doc, &dc, &info);
    r.Take({&a, &b});
    r.Paginate();
    EXPECT_EQ(r.GetPageCount(), 2);
    for (int page : {2, 1, 2}) {
        dc.Clear();
        r.DrawPage(page);
        EXPECT_EQ(Starting(dc.Lines(), "text")[0],
                  Text(150, 315, page == 1 ? "Ann Smith" : "Bob Smith"));
    }
    dc.Clear();
    // A page past the end logs nothing at all, not even the footer band.
    r.DrawPage(3);
    EXPECT_TRUE(dc.Lines().empty());
    // Paginating again with an empty list must replace the earlier count of 2, and here nobody
    // means no page rather than an empty one.
    r.Take({});
    r.Paginate();
    EXPECT_EQ(r.GetPageCount(), 0);
}

} // namespace
