#include "reports/CFullDetailsReport.h"

#include "document/CKinfolioDoc.h"
#include "document/DocTestHelpers.h"
#include "platform/Clock.h"
#include "reports/ReportKinds.h"
#include "support/RecordingSurface.h"
#include "support/ScriptedUiHost.h"
#include "support/SmallBitmap.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

namespace {

using Lines = std::vector<std::string>;

// A letter page at 300 units per inch, quarter-inch margins, the 45 font (22 units a
// character): the body is 75..2475 by 150..3162. Blocks start a sixth of an inch (50) down,
// 25 apart; a block's text starts 12 below its rule. Without pictures the text column starts
// at 125, the values at 125 + 13 x 22 = 411; lists wrap at 2425.
constexpr int kText = 125;
constexpr int kLabel = 175;
constexpr int kValue = 411;
constexpr int kAge = 1103, kBorn = 1446, kDied = 2075;

std::string Text(int x, int y, const std::string& s) {
    return "text " + std::to_string(x) + " " + std::to_string(y) + " \"" + s + "\"";
}

// The persons handed to the layout as they stand, whatever a selection would keep.
struct Direct : CFullDetailsReport {
    using CFullDetailsReport::CFullDetailsReport;
    void Take(std::vector<CPerson*> p) { m_persons = std::move(p); }
};

class FullDetails : public ::testing::Test {
protected:
    void SetUp() override {
        clock_today::SetToday({2024, 3, 5});
        doc.SetTitle("SMITH.FAM");
        doc.m_reportSetup.m_nReportKind = kReportFullDetails;
    }
    void TearDown() override { clock_today::ClearToday(); }

    CPerson& Add(const std::string& name, std::initializer_list<const char*> ancestors = {},
                 const std::string& born = "", const std::string& died = "") {
        CPerson& p = AddPerson(doc, name, ancestors);
        p.SetBornText(born);
        p.SetDiedText(died);
        return p;
    }

    std::unique_ptr<Direct> Make(std::vector<CPerson*> persons,
                                 RecordingSurface* surface = nullptr) {
        auto r = std::make_unique<Direct>(&doc, surface ? surface : &dc, &info);
        r->Take(std::move(persons));
        r->Paginate();
        return r;
    }

    Lines Page(CReport& r, int p, RecordingSurface* surface = nullptr) {
        RecordingSurface& s = surface ? *surface : dc;
        s.Clear();
        r.DrawPage(p);
        return s.Lines("text");
    }

    ScriptedUiHost host;
    CKinfolioDoc doc{host};
    RecordingSurface dc;
    PrintInfo info;
    TempDir dir;
};

TEST_F(FullDetails, ABlockShowsNameDatesListsAndBiography) {
    Add("Ann Smith");
    Add("Bob Smith");
    CPerson& john = Add("John Paul Smith", {"Ann Smith", "Bob Smith"}, "3/4/1901", "5/6/1950");
    Add("Kate Smith", {"Ann Smith"});
    Add("Mary Jones");
    Add("Tom Smith", {"John Paul Smith"});
    AddPartner(doc, "John Paul Smith", "Mary Jones", "1/1/1925", "");
    john.SetBiography("Born in  York.");
    auto r = Make({&john});
    EXPECT_EQ(r->GetTitle(), "  Detailed Report");
    EXPECT_EQ(r->GetPageCount(), 1);
    EXPECT_EQ(Page(*r, 1), (Lines{
                               Text(kText, 212, "John Paul Smith"),
                               Text(kAge, 212, "Age: 49 (d)"),
                               Text(kBorn, 212, "Born: 3/4/1901"),
                               Text(kDied, 212, "Died: 5/6/1950"),
                               Text(kLabel, 257, "Ancestors:"),
                               Text(kValue, 257, "Ann Smith"),
                               Text(kValue + 9 * 22 + 50, 257, "Bob Smith"),
                               Text(kLabel, 302, "Partner(s):"),
                               Text(kValue, 302, "Mary Jones: 1/1/1925 to "),
                               Text(kLabel, 347, "Siblings:"),
                               Text(kValue, 347, "Kate Smith"),
                               Text(kLabel, 392, "Descendents:"),
                               Text(kValue, 392, "Tom Smith"),
                               Text(kLabel, 437, "Biography:"),
                               Text(kValue, 437, "Born "),
                               Text(kValue + 5 * 22, 437, "in "),
                               Text(kValue + 8 * 22, 437, "York. "),
                           }));
    // The rule above the block; the name bold, the labels italic.
    const std::string dump = dc.Dump();
    EXPECT_NE(dump.find("moveto 75 200\nlineto 2425 200\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("font \"Arial\" 45 700\n" + Text(kText, 212, "John Paul Smith")),
              std::string::npos);
    EXPECT_NE(dump.find("font \"Arial\" 45 400 italic\n" + Text(kLabel, 257, "Ancestors:")),
              std::string::npos);
    EXPECT_NE(dump.find("framerect 75 150 2475 3162"), std::string::npos);
}

// Each row: what the person's block prints after its name line, and where the next block
// begins (its text 12 below its rule).
TEST_F(FullDetails, WhatEachKindOfPersonPrints) {
    Add("Mum");
    CPerson& only = Add("Only Child", {"Mum"});
    CPerson& lone = Add("Lone Person");
    CPerson& dead = Add("Dead Person", {}, "", "6/1/1900");
    CPerson& next = Add("Next Person");
    auto r = Make({&only, &lone, &dead, &next});
    EXPECT_EQ(Page(*r, 1), (Lines{
                               Text(kText, 212, "Only Child"),
                               Text(kLabel, 257, "Ancestors:"),
                               Text(kValue, 257, "Mum"),
                               // an only child with a known parent: the label and nothing more
                               Text(kLabel, 302, "Siblings:"),
                               // 212 + 3 lines + 25
                               Text(kText, 372, "Lone Person"),
                               Text(kText, 442, "Dead Person"),
                               Text(kDied, 442, "Died: 6/1/1900"),
                               Text(kText, 512, "Next Person"),
                           }));
}

TEST_F(FullDetails, ListsWrapItemByItemAndTheBiographyWordByWord) {
    CPerson& p = Add("Pat Many");
    std::vector<CPerson*> persons = {&p};
    for (int i = 0; i < 12; ++i)
        AddPartner(doc, "Pat Many", "Partner " + std::to_string(10 + i));
    p.SetBiography(std::string(100, 'w') + " tail");
    auto r = Make(persons);
    const Lines page = Page(*r, 1);
    // "Partner 10:  to " is 16 characters (352) and 50 apart: five fit on a line from 411 to
    // 2425, the sixth wraps to the value column on the next line.
    const int step = 16 * 22 + 50;
    EXPECT_EQ(page[2], Text(kValue, 257, "Partner 10:  to "));
    EXPECT_EQ(page[6], Text(kValue + 4 * step, 257, "Partner 14:  to "));
    EXPECT_EQ(page[7], Text(kValue, 302, "Partner 15:  to "));
    EXPECT_EQ(page[13], Text(kValue + step, 347, "Partner 21:  to "));
    // A word wider than the column (2014, 91 characters) goes down a line, leaving its first
    // line empty, and is broken at the limit; the next word follows its last piece.
    EXPECT_EQ(page[14], Text(kLabel, 392, "Biography:"));
    EXPECT_EQ(page[15], Text(kValue, 437, std::string(91, 'w')));
    EXPECT_EQ(page[16], Text(kValue, 482, std::string(9, 'w') + " "));
    EXPECT_EQ(page[17], Text(kValue + 10 * 22, 482, "tail "));
}

TEST_F(FullDetails, PicturesWidenTheTextColumnForEveryPersonAndSetTheBlockHeight) {
    const std::string tall = dir.Write("tall.bmp", SmallBitmapFile(40, 300));
    CPerson& a = Add("Ann Picture");
    a.SetPicture(tall);
    CPerson& b = Add("Bob Plain");
    for (int k : {1, 2}) {
        doc.m_reportSetup.m_nPictureSize = static_cast<int16_t>(k);
        auto r = Make({&a, &b});
        const int text = 75 + 50 + 40 * k + 50;
        // Bob's block starts below Ann's picture (300 x k) and the space between blocks.
        EXPECT_EQ(Page(*r, 1), (Lines{Text(text, 212, "Ann Picture"),
                                      Text(text, 212 + 300 * k + 25, "Bob Plain")}))
            << k;
        const std::string bitmap = "bitmap 40x300 " + std::to_string(text - 50 - 40 * k) + " 212 " +
                                   std::to_string(text - 50) + " " + std::to_string(212 + 300 * k);
        EXPECT_NE(dc.Dump().find(bitmap), std::string::npos) << dc.Dump();
    }
}

TEST_F(FullDetails, APictureThatCannotBeReadIsReportedOnceAndLeftOut) {
    const std::string bad = dir.Write("bad.bmp", "BM");
    CPerson& a = Add("Ann Bad");
    a.SetPicture(bad);
    CPerson& b = Add("Bob Missing");
    b.SetPicture(dir.Path("missing.bmp"));
    auto r = Make({&a, &b});
    Page(*r, 1);
    const Lines page = Page(*r, 1);
    EXPECT_EQ(page, (Lines{Text(kText, 212, "Ann Bad"), Text(kText, 282, "Bob Missing")}));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].caption, "Unsupported Picture File: ");
}

// At most a third of the body across (800) and a page down (3162 - 50 - 200 - 25 = 2887), in
// its own proportions.
TEST_F(FullDetails, AHugePictureIsPrintedAsLargeAsFitsOnThePage) {
    struct Case {
        int width, height;
        SurfaceRect printed;
    } cases[] = {{3000, 30, {125, 212, 925, 220}}, {30, 3000, {125, 212, 153, 3012}}};
    for (const Case& c : cases) {
        CPerson& a = Add("Ann Huge");
        a.SetPicture(dir.Write("huge.bmp", SmallBitmapFile(c.width, c.height)));
        auto r = Make({&a});
        Page(*r, 1);
        const Lines bitmaps = dc.Lines("bitmap");
        ASSERT_EQ(bitmaps.size(), 1u);
        const SurfaceRect p = c.printed;
        EXPECT_EQ(bitmaps[0], "bitmap " + std::to_string(c.width) + "x" + std::to_string(c.height) +
                                  " " + std::to_string(p.left) + " " + std::to_string(p.top) + " " +
                                  std::to_string(p.right) + " " + std::to_string(p.bottom));
    }
}

// One-line blocks take 70 (45 + 25); a page of height 388 + 70 n holds exactly n of them.
TEST_F(FullDetails, APageBreakAtTheExactBoundary) {
    std::vector<CPerson*> persons;
    for (int i = 0; i < 11; ++i)
        persons.push_back(&Add("Person " + std::to_string(10 + i)));
    for (int fits : {10, 9}) {
        RecordingSurface page(300, 2550, 388 + 70 * 10 - (fits == 10 ? 0 : 1));
        auto r = Make(persons, &page);
        EXPECT_EQ(r->GetPageCount(), 2) << fits;
        EXPECT_EQ(Page(*r, 1, &page).size(), static_cast<size_t>(fits));
        const Lines two = Page(*r, 2, &page);
        ASSERT_EQ(two.size(), static_cast<size_t>(11 - fits));
        EXPECT_EQ(two[0], Text(kText, 212, "Person " + std::to_string(10 + fits)));
    }
}

// A block taller than a page starts at the top of one (even the very first page) and goes on
// over the next pages, every line drawn once and inside the body; the next person starts a
// new page.
TEST_F(FullDetails, ABlockTallerThanAPageIsContinuedOnTheNextPages) {
    CPerson& big = Add("Big Biography");
    std::string bio;
    for (int i = 0; i < 5000; ++i)
        bio += "w" + std::to_string(i) + " ";
    big.SetBiography(bio);
    CPerson& after = Add("After Person");
    auto r = Make({&big, &after});
    ASSERT_GE(r->GetPageCount(), 3);
    std::multiset<std::string> words;
    for (int p = 1; p <= r->GetPageCount(); ++p) {
        const Lines page = Page(*r, p);
        ASSERT_FALSE(page.empty()) << "page " << p;
        for (const std::string& line : page) {
            std::istringstream in(line.substr(5));
            int x, y;
            in >> x >> y;
            EXPECT_GE(y, 200) << line;
            EXPECT_LE(y + 45, 3162 - 50) << line;
            words.insert(line.substr(line.find('"')));
        }
        if (p == r->GetPageCount()) {
            EXPECT_EQ(page, Lines{Text(kText, 212, "After Person")});
        }
    }
    for (int i = 0; i < 5000; ++i)
        EXPECT_EQ(words.count("\"w" + std::to_string(i) + " \""), 1u) << i;
    EXPECT_EQ(words.count("\"Big Biography\""), 1u);
}

TEST_F(FullDetails, ANameTooLongForThePageWrapsInsideIt) {
    std::string name;
    for (int i = 0; i < 25; ++i)
        name += (i ? " " : "") + std::string("Longname");
    CPerson& p = Add(name);
    CPerson& next = Add("Next Person");
    auto r = Make({&p, &next});
    const Lines page = Page(*r, 1);
    for (const std::string& line : page) {
        std::istringstream in(line.substr(5));
        int x, y;
        in >> x >> y;
        const std::string text = line.substr(line.find('"') + 1);
        EXPECT_LE(x + 22 * static_cast<int>(text.size() - 1), 2425) << line;
    }
    // 25 words of 9 characters with blanks, 10 to a line from 125 to 2425: three lines.
    EXPECT_EQ(page.back(), Text(kText, 212 + 3 * 45 + 25, "Next Person"));
}

TEST_F(FullDetails, AnEmptySelectionIsOnePageOfFrame) {
    auto r = CreateReport(kReportFullDetails, &doc, &dc, &info);
    r->SelectPersons();
    r->Paginate();
    EXPECT_EQ(r->GetPageCount(), 1);
    EXPECT_EQ(Page(*r, 1), Lines{});
    EXPECT_NE(dc.Dump().find("framerect 75 150 2475 3162"), std::string::npos);
    EXPECT_EQ(Page(*r, 2), Lines{});
}

TEST_F(FullDetails, TheLastPageHoldsThePersonsUpToTheEnd) {
    std::vector<CPerson*> persons;
    for (int i = 0; i < 50; ++i)
        persons.push_back(&Add("Person " + std::to_string(10 + i)));
    auto r = Make(persons);
    // 41 one-line blocks fit from 200 with 50 to spare above 3162.
    ASSERT_EQ(r->GetPageCount(), 2);
    EXPECT_EQ(Page(*r, 1).size(), 41u);
    const Lines two = Page(*r, 2);
    ASSERT_EQ(two.size(), 9u);
    EXPECT_EQ(two.back(), Text(kText, 212 + 8 * 70, "Person 59"));
    EXPECT_EQ(Page(*r, 1).size(), 41u); // any order, any number of times
}

} // namespace
