/*
 * Checks the outline of a person's descendants and partners by comparing what the report draws on
 * a recording surface with exact expected log lines. A test fills the document by name, makes a
 * person current, has the report select its persons and then paginate, and after that draws pages
 * or looks at the lists. The report's persons and rows run side by side: a name comes from one,
 * its depth and partner flag from the other. Expected positions are built from the indent and row
 * height constants, so a change of layout shows up as a changed coordinate.
 */
#include "reports/CDescendentsReport.h"

#include "document/CKinfolioDoc.h"
#include "document/DocTestHelpers.h"
#include "reports/ReportKinds.h"
#include "support/RecordingSurface.h"
#include "support/ScriptedUiHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

using Lines = std::vector<std::string>;

// Letter page at 300 units per inch, the 45 font: rows are 56 high (45 + 45 / 4) from 200 + 56
// on the first page and from 200 on later pages, down to tops of 3112. The current person
// stands at x0 = 75 + 100, each generation 50 further in.
constexpr int kX0 = 175;
constexpr int kIndent = 50;
constexpr int kStep = 56;

std::string Text(int x, int y, const std::string& s) {
    return "text " + std::to_string(x) + " " + std::to_string(y) + " \"" + s + "\"";
}
Lines Line(int x1, int y1, int x2, int y2) {
    return {"moveto " + std::to_string(x1) + " " + std::to_string(y1),
            "lineto " + std::to_string(x2) + " " + std::to_string(y2)};
}
// Empty dates still leave their blanks and dash, so a person without dates ends in "(  -  )".
std::string Row(const std::string& name, const std::string& born = "",
                const std::string& died = "") {
    return name + "   ( " + born + " - " + died + " )";
}

class Descendents : public ::testing::Test {
protected:
    void SetUp() override {
        doc.SetTitle("SMITH.FAM");
        doc.m_reportSetup.m_nReportKind = kReportDescendents;
    }

    // The current person has to be set before SelectPersons, which starts the outline from it, and
    // Paginate works on the rows selected. The report is given pointers to the fixture's members,
    // so it must not outlive the test.
    std::unique_ptr<CDescendentsReport> Make(const std::string& current) {
        doc.GoToPerson(current);
        auto r = std::make_unique<CDescendentsReport>(&doc, &dc, &info);
        r->SelectPersons();
        r->Paginate();
        return r;
    }

    // Fonts, lines and texts of page p, up to the page frame.
    Lines Page(CReport& r, int p) {
        dc.Clear();
        r.DrawPage(p);
        Lines out;
        for (const std::string& l : dc.Lines()) {
            // Stopping here keeps whatever is logged with the frame out of comparisons that match
            // or count every entry.
            if (l == "bkmode opaque")
                break;
            if (l.rfind("text", 0) == 0 || l.rfind("moveto", 0) == 0 || l.rfind("lineto", 0) == 0 ||
                l.rfind("font", 0) == 0)
                out.push_back(l);
        }
        return out;
    }

    // Registry persons' names as the report lists them, with their depths.
    static std::vector<std::pair<std::string, int>> Outline(const CDescendentsReport& r) {
        // One index serves both lists. The prefix tells a partner row from a child row when the
        // same person has both.
        std::vector<std::pair<std::string, int>> out;
        for (size_t i = 0; i < r.GetPersons().size(); ++i)
            out.emplace_back((r.GetRows()[i].m_bPartner ? "partner " : "") +
                                 r.GetPersons()[i]->m_strName,
                             r.GetRows()[i].m_nGeneration);
        return out;
    }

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

const std::string kBase = "font \"Arial\" 45 0";
const std::string kBold = "font \"Arial\" 45 700";
const std::string kItalic = "font \"Arial\" 45 400 italic";

// Two partners and three children, the first child with a child of its own.
TEST_F(Descendents, PartnersThenChildrenJoinedByTreeLines) {
    AddPerson(doc, "John Paul Smith").SetBornText("3/4/1901");
    AddPerson(doc, "Mary Jones");
    AddPerson(doc, "Ann Brown");
    for (const char* kid : {"Amy Smith", "Ben Smith", "Cal Smith"})
        AddPerson(doc, kid, {"John Paul Smith", "Mary Jones"});
    CPerson& dot = AddPerson(doc, "Dot Smith");
    AddPartner(doc, "John Paul Smith", "Mary Jones", "1/1/1925");
    // John is named second here and first above, and both women must come out as his partners. The
    // partnership date 1/1/1925 is not expected in any row, whose brackets hold the person's own
    // dates.
    AddPartner(doc, "Ann Brown", "John Paul Smith");
    std::vector<CPerson*> kids;
    doc.FindRelatives("John Paul Smith", &kids, nullptr); // in registry order
    ASSERT_EQ(kids.size(), 3u);
    // Dot goes under whichever child the registry yields first, so the expected rows don't rely on
    // the order in which the children were added.
    dot.AddAncestor(kids[0]->m_strName);

    auto r = Make("John Paul Smith");
    EXPECT_EQ(r->GetTitle(), "  Descendents and Partners");
    ASSERT_EQ(r->GetPageCount(), 1);
    // Row 3, the first child, is at 256 + 3 x 56 = 424. Its stub lies at 424 + 28 = 452 and runs
    // from 175 to 222, 3 short of the text at 225.
    auto y = [](int row) { return 256 + row * kStep; };
    const int mid = kStep / 2;
    const int x1 = kX0 + kIndent, x2 = kX0 + 2 * kIndent;
    // Order counts as well as content: within a row the font comes first, then a child's stub, the
    // full-height lines of columns that go on below, the half-height line down to the row's
    // middle, and last the text.
    EXPECT_EQ(Page(*r, 1),
              Join({{kBase, kBold, Text(kX0, y(0), Row("John Paul Smith", "3/4/1901"))},
                    // partners: no stub, joined to the person's column
                    {kItalic},
                    Line(kX0, y(1), kX0, y(1) + kStep),
                    Line(kX0, y(1), kX0, y(1) + mid),
                    {Text(x1, y(1), "partner: " + Row("Mary Jones"))},
                    {kItalic},
                    Line(kX0, y(2), kX0, y(2) + kStep),
                    Line(kX0, y(2), kX0, y(2) + mid),
                    {Text(x1, y(2), "partner: " + Row("Ann Brown"))},
                    // the first child; the line at the person's column runs on through its
                    // subtree to the later siblings
                    {kBase},
                    Line(kX0, y(3) + mid, x1 - 3, y(3) + mid),
                    Line(kX0, y(3), kX0, y(3) + kStep),
                    Line(kX0, y(3), kX0, y(3) + mid),
                    {Text(x1, y(3), Row(kids[0]->m_strName))},
                    {kBase},
                    Line(x1, y(4) + mid, x2 - 3, y(4) + mid),
                    Line(kX0, y(4), kX0, y(4) + kStep),
                    Line(x1, y(4), x1, y(4) + mid),
                    {Text(x2, y(4), Row("Dot Smith"))},
                    {kBase},
                    Line(kX0, y(5) + mid, x1 - 3, y(5) + mid),
                    Line(kX0, y(5), kX0, y(5) + kStep),
                    Line(kX0, y(5), kX0, y(5) + mid),
                    {Text(x1, y(5), Row(kids[1]->m_strName))},
                    // the last child: no line on below it
                    {kBase},
                    Line(kX0, y(6) + mid, x1 - 3, y(6) + mid),
                    Line(kX0, y(6), kX0, y(6) + mid),
                    {Text(x1, y(6), Row(kids[2]->m_strName))}}));
}

// A single chain of 31 persons puts one person at each depth, so the rows are the deepest
// generation plus one. With the switch off, the limit of 1 is ignored and depth 25 gives 26 rows;
// with it on, limits 1 and 0 give 2 rows and 1 row, while 40 is held to 25.
TEST_F(Descendents, TheGeneticSwitchAppliesTheDescendantLimitAndDepthStopsAt25) {
    AddPerson(doc, "Gen Zero");
    for (int g = 1; g <= 30; ++g)
        AddPerson(doc, "Gen " + std::to_string(100 + g),
                  {(g == 1 ? std::string("Gen Zero") : "Gen " + std::to_string(99 + g)).c_str()});
    struct Case {
        bool genetic;
        int16_t limit;
        size_t rows;
        int16_t gens;
    } cases[] = {{false, 1, 26, 25}, {true, 1, 2, 1}, {true, 0, 1, 0}, {true, 40, 26, 25}};
    for (const Case& c : cases) {
        doc.m_reportSetup.m_peopleDlg.m_bGeneticOnly = c.genetic;
        doc.m_reportSetup.m_peopleDlg.m_nDescendantLimit = c.limit;
        auto r = Make("Gen Zero");
        EXPECT_EQ(r->GetPersons().size(), c.rows) << c.genetic << c.limit;
        EXPECT_EQ(r->GetRows().back().m_nGeneration, static_cast<int>(c.rows) - 1);
        // The report's own count of the generations it found.
        struct Gens : CDescendentsReport {
            using CDescendentsReport::CDescendentsReport;
            int16_t Found() const { return m_nDescendantGens; }
        } g(&doc, &dc, &info);
        // The current person is still Gen Zero from Make above, and selection alone fills the
        // count, so nothing is paginated here.
        g.SelectPersons();
        EXPECT_EQ(g.Found(), c.genetic && c.limit < 25 ? c.limit : 25);
    }
}

// A child of two listed persons appears once; a person listed twice (here as the partner of a
// child and of a grandchild) keeps each row at its own depth, not at the mark last left on it.
TEST_F(Descendents, NobodyIsListedTwiceAsAChildAndRowsKeepTheirDepth) {
    // Kid can be reached through Abe and through Bea but gets one child row. The six rows are Cara
    // at depth 0, Abe and Bea at 1, Kid at 2, and Pat twice, one deeper than the partner each
    // time: 2 for Abe and 3 for Kid.
    AddPerson(doc, "Cara Root");
    AddPerson(doc, "Abe Root", {"Cara Root"});
    AddPerson(doc, "Bea Root", {"Cara Root"});
    AddPerson(doc, "Kid Root", {"Abe Root", "Bea Root"});
    AddPerson(doc, "Pat Other");
    AddPartner(doc, "Abe Root", "Pat Other");
    AddPartner(doc, "Kid Root", "Pat Other");
    auto r = Make("Cara Root");
    const auto outline = Outline(*r);
    ASSERT_EQ(outline.size(), 6u);
    std::vector<int> patDepths;
    for (size_t i = 0; i < outline.size(); ++i) {
        // Kid is a partner of Pat, so this would fail if a partner's row went on to list that
        // partner's own partners.
        EXPECT_NE(outline[i].first, "partner Kid Root");
        if (outline[i].first == "partner Pat Other")
            patDepths.push_back(outline[i].second);
    }
    EXPECT_EQ(
        std::count(outline.begin(), outline.end(), std::pair<std::string, int>{"Kid Root", 2}), 1);
    std::sort(patDepths.begin(), patDepths.end());
    EXPECT_EQ(patDepths, (std::vector<int>{2, 3}));
    const Lines page = Page(*r, 1);
    for (size_t i = 0; i < outline.size(); ++i) {
        if (outline[i].first != "partner Pat Other")
            continue;
        const std::string row =
            Text(kX0 + outline[i].second * kIndent, 256 + static_cast<int>(i) * kStep,
                 "partner: " + Row("Pat Other"));
        EXPECT_NE(std::find(page.begin(), page.end(), row), page.end()) << row;
    }
}

// The parent and 52 children make 53 rows. Row 51 has its top at 256 + 51 x 56 = 3112, the last
// one allowed, so the parent and 51 children fill page 1 and one child is left for page 2.
TEST_F(Descendents, APageBreakBetweenParentAndChildren) {
    AddPerson(doc, "Big Family");
    for (int i = 0; i < 52; ++i)
        AddPerson(doc, "Child " + std::to_string(100 + i), {"Big Family"});
    auto r = Make("Big Family");
    ASSERT_EQ(r->GetPageCount(), 2);
    // Page 1 holds 52 rows, the last with its top at 3112 exactly; page 2 starts at 200.
    const Lines one = Page(*r, 1);
    EXPECT_EQ(one.back().substr(0, 14), "text 225 3112 ");
    const Lines two = Page(*r, 2);
    const int mid = kStep / 2;
    // Two entries before the lines, four for the stub and the half-height line, and the text make
    // seven. A full-height line would add two more, but nothing follows the last child.
    ASSERT_EQ(two.size(), 7u);
    EXPECT_EQ(
        Lines(two.begin() + 2, two.end() - 1),
        Join({Line(kX0, 200 + mid, kX0 + kIndent - 3, 200 + mid), Line(kX0, 200, kX0, 200 + mid)}));
    EXPECT_EQ(two.back().substr(0, 13), "text 225 200 ");
}

TEST_F(Descendents, WithoutACurrentPersonThePageIsOnlyItsFrame) {
    AddPerson(doc, "Ann Smith");
    for (const char* current : {"", "Ann Smith"}) {
        auto r = Make(current);
        if (*current) {
            // Make has already listed Ann by now. Selecting again under a name the registry lacks
            // shows that a second selection drops the earlier persons.
            doc.m_current.m_strName = "Not In Registry";
        }
        r->SelectPersons();
        r->Paginate();
        EXPECT_EQ(r->GetPageCount(), 1);
        EXPECT_TRUE(r->GetPersons().empty());
        dc.Clear();
        r->DrawPage(1);
        EXPECT_TRUE(dc.Lines("text").empty());
        EXPECT_NE(dc.Dump().find("framerect 75 150 2475 3162"), std::string::npos);
    }
}

// Other Person is no relative of Ann, so following Ann's family would not reach these marks; they
// return to 0 only if the reset covers unrelated persons too.
TEST_F(Descendents, EveryScratchMarkIsResetFirst) {
    AddPerson(doc, "Ann Smith");
    CPerson& other = AddPerson(doc, "Other Person");
    other.SetTag(77);
    other.SetOrder(5);
    auto r = Make("Ann Smith");
    EXPECT_EQ(other.GetTag(), 0);
    EXPECT_EQ(other.GetOrder(), 0);
    EXPECT_EQ(doc.LookupPerson("Ann Smith")->GetGeneration(), 0);
}

} // namespace

namespace {

// A row of a name of 255 characters is set smaller, in its own style, to end inside the body.
TEST_F(Descendents, ARowTooLongForThePageIsSetSmaller) {
    std::string name;
    while (name.size() < 250)
        name += "Longname ";
    AddPerson(doc, "Short Root");
    CPerson& kid = AddPerson(doc, name.substr(0, 255), {"Short Root"});
    // The long-named person is now both child and partner of Short Root, yet the count at the end
    // allows a single row.
    AddPartner(doc, kid.m_strName, "Short Root");
    auto r = Make("Short Root");
    dc.Clear();
    r->DrawPage(1);
    const Lines all = dc.Lines();
    int rows = 0;
    for (size_t i = 1; i < all.size(); ++i) {
        if (all[i].rfind("text ", 0) != 0 || all[i].find("Longname") == std::string::npos)
            continue;
        ++rows;
        std::istringstream at(all[i].substr(5));
        int x = 0;
        at >> x;
        const std::string text = all[i].substr(all[i].find('"') + 1);
        size_t f = i;
        while (f > 0 && all[f].rfind("font ", 0) != 0)
            --f;
        std::istringstream font(all[f].substr(std::string("font \"Arial\" ").size()));
        int height = 0;
        font >> height;
        EXPECT_GT(height, 0) << all[f];
        EXPECT_LT(height, 45) << all[f];
        // The entry ends in a closing quote, hence size() - 1. Half the font height stands for the
        // width of a character, and 2475 is the right edge of the body.
        EXPECT_LE(x + static_cast<int>(text.size() - 1) * (height / 2), 2475) << all[i];
    }
    EXPECT_EQ(rows, 1);
}

} // namespace

namespace {

// A loop in the ancestor lists: each is the other's child, and the outline still ends.
TEST_F(Descendents, ALoopInTheAncestorListsEnds) {
    // Ann names Bob before he is added, so the link is by name. The outline goes from Ann to her
    // child Bob, whose child is Ann again; she is already listed, so it ends at two rows.
    AddPerson(doc, "Ann Loop", {"Bob Loop"});
    AddPerson(doc, "Bob Loop", {"Ann Loop"});
    auto r = Make("Ann Loop");
    ASSERT_EQ(r->GetPersons().size(), 2u);
    EXPECT_EQ(r->GetPersons()[1]->m_strName, "Bob Loop");
    EXPECT_EQ(r->GetRows()[1].m_nGeneration, 1);
}

} // namespace
