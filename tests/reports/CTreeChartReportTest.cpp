#include "reports/CTreeChartReport.h"

#include "document/CKinfolioDoc.h"
#include "document/DocTestHelpers.h"
#include "document/ProgramOptions.h"
#include "document/TreeOptions.h"
#include "reports/ReportKinds.h"
#include "reports/TreeChartText.h"
#include "support/RecordingSurface.h"
#include "support/ScriptedUiHost.h"
#include "support/SmallBitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

namespace {

using Lines = std::vector<std::string>;

// A letter page at 300 units per inch, quarter-inch margins, the 45 font (22 units a
// character): the body is 75..2475 by 150..3162, 2400 by 3012.
constexpr int kLeft = 75, kTop = 150, kRight = 2475, kBottom = 3162;
constexpr int kW = 2400, kH = 3012;

std::string Text(int x, int y, const std::string& s) {
    return "text " + std::to_string(x) + " " + std::to_string(y) + " \"" + s + "\"";
}
// Centred on x.
std::string Centred(int x, int y, const std::string& s) {
    return Text(x - 22 * static_cast<int>(s.size()) / 2, y, s);
}

class TreeChart : public ::testing::Test {
protected:
    void SetUp() override {
        program_options::ResetToDefaults();
        doc.m_reportSetup.m_nReportKind = kReportTreeChart;
    }
    void TearDown() override { program_options::ResetToDefaults(); }

    std::unique_ptr<CReport> Make() {
        auto r = CreateReport(kReportTreeChart, &doc, &dc, &info);
        r->SelectPersons();
        r->Paginate();
        return r;
    }
    Lines Page(CReport& r, std::string_view word = "text") {
        dc.Clear();
        r.DrawPage(1);
        return dc.Lines(word);
    }
    static std::vector<std::string> Names(const CReport& r) { return NamesOf(r.GetPersons()); }

    ScriptedUiHost host;
    CKinfolioDoc doc{host};
    RecordingSurface dc;
    PrintInfo info;
    TempDir dir;
};

} // namespace

TEST(TreeChartText, NameFormats) {
    const struct {
        int16_t format;
        const char* name;
        const char* shown;
    } cases[] = {
        {0, "john paul smith", "JPS"},
        {0, "Smith", ""},
        {1, "john paul smith", "J. P. Smith"},
        {2, "john paul smith", "John P. Smith"},
        {3, "john paul smith", "John Paul Smith"},
        {4, "john paul smith", "Smith, John Paul"},
        {5, "john paul smith", "J. P. Smith"},
        {-1, "john paul smith", "J. P. Smith"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tree_chart::FormatName(c.name, c.format), c.shown) << c.format << " " << c.name;
}

TEST(TreeChartText, BiographyLines) {
    const std::string a25(25, 'a'), b25(25, 'b'), c25(25, 'c');
    const struct {
        std::string bio;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"Short life.", {"Short life."}},
        {a25, {a25}},
        {a25 + b25 + std::string(10, 'c'), {a25, b25, std::string(10, 'c')}},
        {a25 + b25 + c25 + "ddddd", {a25, b25, c25 + "..."}},
        {a25 + b25 + c25, {a25, b25, c25}}, // nothing left after the third: no dots
        // Cut after the last blank within 25 characters; the blank stays on the line.
        {"Farmer and miller of the upper valley, later mayor",
         {"Farmer and miller of the ", "upper valley, later mayor"}},
        // Characters, not bytes.
        {std::string("\xc3\xa9") + std::string(30, 'x'),
         {std::string("\xc3\xa9") + std::string(24, 'x'), std::string(6, 'x')}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tree_chart::BiographyLines(c.bio), c.lines) << c.bio;
}

TEST_F(TreeChart, AlonePersonStandsInTheMiddle) {
    AddPerson(doc, "john paul smith");
    doc.GoToPerson("John Paul Smith");
    auto r = Make();
    EXPECT_EQ(r->GetPageCount(), 1);
    EXPECT_EQ(Page(*r), Lines{Centred(kLeft + kW / 2, kTop + kH / 2, "J. P. Smith")});
}

TEST_F(TreeChart, GenerationsSpreadDownAndColumnsAcross) {
    // Three children: a quarter, half and three quarters down; two columns in thirds.
    AddPerson(doc, "Pa Smith");
    for (const char* child : {"Ann Smith", "Bob Smith", "Cat Smith"})
        AddPerson(doc, child, {"Pa Smith"});
    doc.GoToPerson("Pa Smith");
    auto r = Make();
    // The children in the registry's order.
    std::vector<std::string> kids;
    for (const std::string& k : RegistryKeys(doc))
        if (k != "Pa Smith")
            kids.push_back(k);
    std::vector<std::string> chart = {"Pa Smith"};
    chart.insert(chart.end(), kids.begin(), kids.end());
    EXPECT_EQ(Names(*r), chart);
    auto initials = [](const std::string& name) { return name.substr(0, 1) + ". Smith"; };
    const int x1 = kLeft + kW * 1 / 3, x2 = kLeft + kW * 2 / 3;
    EXPECT_EQ(Page(*r), (Lines{Centred(x1, kTop + kH / 2, "P. Smith"),
                               Centred(x2, kTop + kH / 4, initials(kids[0])),
                               Centred(x2, kTop + kH * 2 / 4, initials(kids[1])),
                               Centred(x2, kTop + kH * 3 / 4, initials(kids[2]))}));
    // Each child's line runs from below its name to below its parent's.
    const Lines lines = Page(*r, "lineto");
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "lineto " + std::to_string(x1) + " " + std::to_string(kTop + kH / 2 + 45));

    // Ancestors on the right mirror the columns.
    g_nTreeOrientation = 1;
    r = Make();
    const Lines mirrored = Page(*r);
    EXPECT_EQ(mirrored[0], Centred(x2, kTop + kH / 2, "P. Smith"));
    EXPECT_EQ(mirrored[1], Centred(x1, kTop + kH / 4, initials(kids[0])));
}

TEST_F(TreeChart, LimitsCollapseAndLoops) {
    // Four generations up; the cousins' grandparents are one couple, so Gus appears once, at
    // the generation of the first path that reaches him.
    AddPerson(doc, "Me Root", {"Dad Root", "Mum Root"});
    AddPerson(doc, "Dad Root", {"Gus Old", "Gil Old"});
    AddPerson(doc, "Mum Root", {"Gus Old"}); // pedigree collapse
    AddPerson(doc, "Gus Old", {"Ur Old"});
    AddPerson(doc, "Gil Old");
    AddPerson(doc, "Ur Old", {"Top Old"});
    AddPerson(doc, "Top Old", {"Me Root"}); // a loop back to the root
    AddPerson(doc, "Kid Root", {"Me Root"});
    doc.GoToPerson("Me Root");
    auto r = Make();
    // Three generations up by default, each person once; the loop makes Top Old a child too.
    const std::vector<std::string> names = Names(*r);
    ASSERT_EQ(names.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 6),
              (std::vector<std::string>{"Me Root", "Dad Root", "Gus Old", "Ur Old", "Gil Old",
                                        "Mum Root"}));
    EXPECT_EQ(doc.LookupPerson("Top Old")->GetGeneration(), 1);
    EXPECT_EQ(doc.LookupPerson("Gus Old")->GetGeneration(), -2);
    EXPECT_EQ(doc.LookupPerson("Gus Old")->GetOrder(), 1);
    EXPECT_EQ(doc.LookupPerson("Gil Old")->GetOrder(), 2);

    doc.m_reportSetup.m_peopleDlg.m_nAncestorLimit = 9999;
    r = Make();
    EXPECT_EQ(r->GetPersons().size(), 8u) << "the loop ends at the root, marked already";
    EXPECT_EQ(doc.LookupPerson("Top Old")->GetGeneration(), -4) << "reached first as an ancestor";
    // Columns: four generations up, one down: the root in the fifth of six.
    EXPECT_EQ(Page(*r)[0], Centred(kLeft + kW * 5 / 7, kTop + kH / 2, "M. Root"));
}

TEST_F(TreeChart, DescendentsEndAtTwentyFiveGenerations) {
    doc.m_reportSetup.m_peopleDlg.m_nDescendantLimit = 9999;
    AddPerson(doc, "Gen Zero");
    std::string parent = "Gen Zero";
    for (int g = 1; g <= 30; ++g) {
        const std::string name = "Gen X" + std::to_string(g);
        AddPerson(doc, name).SetAncestors({parent});
        parent = name;
    }
    doc.GoToPerson("Gen Zero");
    auto r = Make();
    EXPECT_EQ(r->GetPersons().size(), 26u);
    EXPECT_EQ(r->GetPersons().back()->m_strName, "Gen X25");
}

TEST_F(TreeChart, TheSelectionSwitchesTheGeneticLinkOnAfterTheTitleIsMade) {
    AddPerson(doc, "Ann Smith");
    doc.GoToPerson("Ann Smith");
    auto r = Make();
    EXPECT_EQ(r->GetTitle(), "  Tree Chart");
    EXPECT_TRUE(doc.m_reportSetup.m_peopleDlg.m_bGeneticOnly);
    EXPECT_EQ(Make()->GetTitle(), "  Tree Chart for ancestors and descendents of A. Smith");
}

TEST_F(TreeChart, NoCurrentPersonIsAPageOfFrame) {
    AddPerson(doc, "Ann Smith");
    auto r = Make();
    EXPECT_TRUE(r->GetPersons().empty());
    EXPECT_EQ(r->GetPageCount(), 1);
    EXPECT_EQ(Page(*r), Lines{});
    EXPECT_NE(dc.Dump().find("framerect 75 150 2475 3162"), std::string::npos);
}

TEST_F(TreeChart, YearsAndBiographyUnderTheName) {
    g_bTreeYears = 1;
    g_bTreeBiography = 1;
    g_nTreeNameFormat = 3;
    CPerson& ann = AddPerson(doc, "Ann Smith");
    ann.SetBornText("1882");
    ann.SetBiography("Born in the valley.");
    doc.GoToPerson("Ann Smith");
    auto r = Make();
    const int x = kLeft + kW / 2, y = kTop + kH / 2;
    EXPECT_EQ(Page(*r), (Lines{Centred(x, y, "Ann Smith"), Centred(x, y + 45, "( 1882 -  )"),
                               Centred(x, y + 90, "Born in the valley.")}));
}

TEST_F(TreeChart, PicturesAreScaledToTheirRoomButAtMostTwice) {
    // Alone, the room is 3012 / 2 - 2 x (45 + 9) = 1398 high; the picture stands centred above
    // the name, its bottom a fifth of a line above it.
    const int x = kLeft + kW / 2, bottom = kTop + kH / 2 - 9;
    const struct {
        int w, h;
        int dw, dh;
        const char* drawn = nullptr;
    } cases[] = {
        {100, 1380, 100, 1380}, // within 5 %: its own size
        {100, 1460, 100, 1460},
        {10, 10, 20, 20},      // enlarged twice, no more
        {100, 2796, 50, 1398}, // made smaller to its room
        // A wide picture keeps to its column (2400 / 2 - 45 = 1155 across), drawn in its
        // proportions against the right.
        {4000, 1000, 0, 0, "bitmap 4000x1000 701 1359 1853 1647"},
    };
    for (const auto& c : cases) {
        doc.DeleteContents();
        CPerson& ann = AddPerson(doc, "Ann Smith");
        ann.SetPicture(dir.Write("ann" + std::to_string(c.w) + "x" + std::to_string(c.h) + ".bmp",
                                 SmallBitmapFile(c.w, c.h)));
        doc.GoToPerson("Ann Smith");
        auto r = Make();
        const Lines b = Page(*r, "bitmap");
        ASSERT_EQ(b.size(), 1u) << c.w << "x" << c.h;
        if (c.drawn) {
            EXPECT_EQ(b[0], c.drawn);
            continue;
        }
        EXPECT_EQ(b[0], "bitmap " + std::to_string(c.w) + "x" + std::to_string(c.h) + " " +
                            std::to_string(x - c.dw / 2) + " " + std::to_string(bottom - c.dh) +
                            " " + std::to_string(x - c.dw / 2 + c.dw) + " " +
                            std::to_string(bottom))
            << c.w << "x" << c.h;
    }
    g_bTreePicture = 0;
    EXPECT_TRUE(Page(*Make(), "bitmap").empty());
}

TEST_F(TreeChart, ALargeTreeIsScaledDownToThePage) {
    // Ten generations of ancestors, every one a couple: 512 persons in the oldest column.
    doc.m_reportSetup.m_peopleDlg.m_nAncestorLimit = 9;
    g_nTreeNameFormat = 3;
    std::vector<std::string> generation = {"Root Person"};
    for (int g = 1; g <= 10; ++g) {
        std::vector<std::string> parents;
        for (const std::string& child : generation) {
            std::vector<std::string> two;
            for (const char* side : {"Fa", "Mo"}) {
                two.push_back(side + std::to_string(parents.size()) + " Gen" + std::to_string(g));
                parents.push_back(two.back());
            }
            if (g < 10)
                AddPerson(doc, child).SetAncestors(two);
            else
                AddPerson(doc, child);
        }
        generation = parents;
    }
    doc.GoToPerson("Root Person");
    auto r = Make();
    const auto* tree = static_cast<const CTreeChartReport*>(r.get());
    EXPECT_LT(tree->Scale(), 0.2);
    EXPECT_EQ(r->GetPersons().size(), 1023u);
    // Every text and line within the body, in a font made as much smaller.
    dc.Clear();
    r->DrawPage(1);
    const std::regex point(R"(^(text|moveto|lineto) (-?\d+) (-?\d+))");
    size_t seen = 0;
    for (const std::string& line : dc.Lines()) {
        std::smatch m;
        if (!std::regex_search(line, m, point))
            continue;
        ++seen;
        const int px = std::stoi(m[2]), py = std::stoi(m[3]);
        EXPECT_TRUE(px >= kLeft && px <= kRight && py >= kTop && py <= kBottom) << line;
    }
    EXPECT_GT(seen, 1000u);
    EXPECT_NE(dc.Dump().find("font \"Arial\" " +
                             std::to_string(static_cast<int>(std::lround(45 * tree->Scale()))) +
                             " 0"),
              std::string::npos);

    // Three generations fit as they are.
    doc.m_reportSetup.m_peopleDlg.m_nAncestorLimit = 2;
    g_nTreeNameFormat = 1;
    auto small = Make();
    EXPECT_EQ(static_cast<const CTreeChartReport*>(small.get())->Scale(), 1.0);
}
