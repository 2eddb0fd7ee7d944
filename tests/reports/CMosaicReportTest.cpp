#include "reports/CMosaicReport.h"

#include "document/CKinfolioDoc.h"
#include "document/DocTestHelpers.h"
#include "reports/ReportKinds.h"
#include "support/RecordingSurface.h"
#include "support/ScriptedUiHost.h"
#include "support/SmallBitmap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using Lines = std::vector<std::string>;

// A letter page at 300 units per inch, quarter-inch margins, the 45 font: the body is 75..2475
// by 150..3162, the gaps 75, and three caption lines 135 high under every picture.

struct Direct : CMosaicReport {
    using CMosaicReport::CMosaicReport;
    void Take(std::vector<CPerson*> p) { m_persons = std::move(p); }
};

class Mosaic : public ::testing::Test {
protected:
    Mosaic() { doc.m_reportSetup.m_nReportKind = kReportMosaic; }

    // A person with a picture of that size (none for 0).
    CPerson* Pictured(const std::string& name, int w, int h) {
        CPerson& p = AddPerson(doc, name);
        if (w > 0)
            p.SetPicture(dir.Write(name + ".bmp", SmallBitmapFile(w, h)));
        return &p;
    }
    std::unique_ptr<Direct> Make(std::vector<CPerson*> persons) {
        auto r = std::make_unique<Direct>(&doc, &dc, &info);
        r->Take(std::move(persons));
        r->Paginate();
        return r;
    }
    Lines Bitmaps(CReport& r, int page) {
        dc.Clear();
        r.DrawPage(page);
        return dc.Lines("bitmap");
    }
    static std::string Bitmap(int w, int h, int x, int y, int dw, int dh) {
        return "bitmap " + std::to_string(w) + "x" + std::to_string(h) + " " + std::to_string(x) +
               " " + std::to_string(y) + " " + std::to_string(x + dw) + " " +
               std::to_string(y + dh);
    }

    ScriptedUiHost host;
    CKinfolioDoc doc{host};
    RecordingSurface dc;
    PrintInfo info;
    TempDir dir;
};

} // namespace

TEST_F(Mosaic, PicturesFillRowsAndTheFourthStartsANewRow) {
    auto r = Make({Pictured("A", 600, 100), Pictured("B", 600, 100), Pictured("C", 600, 100),
                   Pictured("D", 600, 100)});
    EXPECT_EQ(r->GetTitle(), "  Mosaic of Pictures");
    EXPECT_EQ(r->GetPageCount(), 1);
    // The next row starts below the captions and a gap: 225 + 135 + 100 + 75.
    EXPECT_EQ(Bitmaps(*r, 1),
              (Lines{Bitmap(600, 100, 150, 225, 600, 100), Bitmap(600, 100, 825, 225, 600, 100),
                     Bitmap(600, 100, 1500, 225, 600, 100), Bitmap(600, 100, 150, 535, 600, 100)}));
}

TEST_F(Mosaic, APictureThatJustFitsStaysInTheRowOneUnitWiderWraps) {
    // After a 600-wide picture the next starts at 825: 825 + w + 75 may reach the body's right.
    for (int w : {1575, 1576}) {
        doc.DeleteContents();
        auto r = Make({Pictured("A", 600, 100), Pictured("B", w, 50)});
        const Lines b = Bitmaps(*r, 1);
        ASSERT_EQ(b.size(), 2u);
        EXPECT_EQ(b[1],
                  w == 1575 ? Bitmap(w, 50, 825, 225, w, 50) : Bitmap(w, 50, 150, 535, w, 50));
    }
}

TEST_F(Mosaic, PictureSizeMagnifiesAndPersonsWithoutPictureLeaveNoGap) {
    doc.m_reportSetup.m_nPictureSize = 2;
    CPerson* none = Pictured("No Picture", 0, 0);
    CPerson* missing = Pictured("Gone Away", 0, 0);
    missing->SetPicture(dir.Path("gone.bmp"));
    auto r = Make({Pictured("A", 100, 80), none, missing, Pictured("B", 100, 80)});
    EXPECT_EQ(Bitmaps(*r, 1),
              (Lines{Bitmap(100, 80, 150, 225, 200, 160), Bitmap(100, 80, 425, 225, 200, 160)}));
    EXPECT_TRUE(host.messages.empty()) << "a missing file is left out silently";
}

TEST_F(Mosaic, ARowThatDoesNotFitMovesToTheNextPageWhereItWouldHaveStood) {
    // The second row starts at 225 + 135 + 1000 + 75 = 1435; with its captions and the gap it may
    // reach 3162, so a picture of 1517 fits and one of 1518 moves on.
    for (int h : {1517, 1518}) {
        doc.DeleteContents();
        auto r = Make({Pictured("A", 600, 1000), Pictured("B", 600, 100), Pictured("C", 600, 100),
                       Pictured("D", 600, 100), Pictured("E", 600, h), Pictured("F", 600, 100)});
        const Lines one = Bitmaps(*r, 1);
        if (h == 1517) {
            EXPECT_EQ(r->GetPageCount(), 1);
            EXPECT_EQ(one.size(), 6u);
            continue;
        }
        EXPECT_EQ(r->GetPageCount(), 2);
        ASSERT_EQ(one.size(), 4u);
        EXPECT_EQ(one[3], Bitmap(600, 100, 150, 1435, 600, 100));
        // The tall one at the top of the next page at the x it would have had, and the rest of
        // its row after it.
        EXPECT_EQ(Bitmaps(*r, 2),
                  (Lines{Bitmap(600, h, 825, 225, 600, h), Bitmap(600, 100, 1500, 225, 600, 100)}));
    }
}

TEST_F(Mosaic, CaptionsUnderThePicture) {
    CPerson& ann = AddPerson(doc, "Ann Mary Smith");
    ann.SetPicture(dir.Write("PICS/Ann Smith.BMP", SmallBitmapFile(100, 80)));
    auto r = Make({&ann});
    dc.Clear();
    r->DrawPage(1);
    // Left-aligned with the picture, a quarter line below it.
    EXPECT_EQ(dc.Lines("text"), (Lines{"text 150 316 \"Ann\"", "text 150 361 \"Smith\"",
                                       "text 150 406 \"(ann smith)\""}));
}

TEST_F(Mosaic, APictureLargerThanThePageIsPrintedAsLargeAsFits) {
    // Room inside the gaps: 2250 across, 3012 - 150 - 135 = 2727 down; the picture keeps its
    // proportions within that to the unit.
    struct Case {
        int w, h, k;
        int dw, dh;
    } cases[] = {
        {3000, 100, 1, 2250, 75},
        {100, 4000, 1, 68, 2720},
        {300, 400, 9, 2045, 2726},
        {250, 100, 9, 2250, 900}, // exactly as wide as the room
    };
    for (const Case& c : cases) {
        doc.DeleteContents();
        doc.m_reportSetup.m_nPictureSize = static_cast<int16_t>(c.k);
        auto r = Make({Pictured("Big", c.w, c.h), Pictured("Small", 10, 10)});
        const Lines b = Bitmaps(*r, 1);
        ASSERT_FALSE(b.empty());
        EXPECT_EQ(b[0], Bitmap(c.w, c.h, 150, 225, c.dw, c.dh)) << c.w << "x" << c.h;
    }
}

TEST_F(Mosaic, EveryPictureIsReadOnceAndADamagedOneReportedOnce) {
    std::vector<CPerson*> persons;
    for (int i = 0; i < 30; ++i)
        persons.push_back(Pictured("P" + std::to_string(100 + i), 600, 900));
    CPerson& bad = AddPerson(doc, "Bad Picture");
    bad.SetPicture(dir.Write("bad.bmp", "BM not really"));
    persons.insert(persons.begin() + 5, &bad);
    auto r = Make(persons);
    ASSERT_GT(r->GetPageCount(), 2);
    for (int pass = 0; pass < 2; ++pass)
        for (int p = 1; p <= r->GetPageCount(); ++p)
            r->DrawPage(p);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text,
              bad.GetPicture() + "\n\nThe file is not a Windows bitmap (.BMP) picture.");
}

TEST_F(Mosaic, NoPicturesIsOnePageOfFrame) {
    for (std::vector<CPerson*> persons :
         {std::vector<CPerson*>{}, std::vector<CPerson*>{Pictured("None", 0, 0)}}) {
        auto r = Make(persons);
        EXPECT_EQ(r->GetPageCount(), 1);
        dc.Clear();
        r->DrawPage(1);
        EXPECT_TRUE(dc.Lines("bitmap").empty());
        EXPECT_TRUE(dc.Lines("text").empty());
        EXPECT_NE(dc.Dump().find("framerect 75 150 2475 3162"), std::string::npos);
    }
}

TEST_F(Mosaic, PictureFilesThatCannotBeUsedAreLeftOut) {
    const std::string huge = dir.Path("huge.bmp");
    {
        std::ofstream(huge, std::ios::binary) << SmallBitmapFile(2, 2);
        std::filesystem::resize_file(huge,
                                     uintmax_t{300} << 20); // past the size a picture may have
    }
    std::string wide = SmallBitmapFile(2, 2);
    wide[18] = static_cast<char>(0x40); // 40,000 pixels across in the header, 2 in the file
    wide[19] = static_cast<char>(0x9C);
    const struct {
        const char* what;
        std::string path;
    } cases[] = {
        {"empty", dir.Write("empty.bmp", "")},
        {"damaged", dir.Write("damaged.bmp", "BM" + std::string(60, '\x01'))},
        {"wider than its bytes", dir.Write("wide.bmp", wide)},
        {"too large a file", huge},
        {"a folder", dir.path().string()},
        {"missing", dir.Path("missing.bmp")},
    };
    for (const auto& c : cases) {
        doc.DeleteContents();
        host.messages.clear();
        CPerson& bad = AddPerson(doc, "Bad Picture");
        bad.SetPicture(c.path);
        auto r = Make({Pictured("A", 100, 80), &bad, Pictured("B", 100, 80)});
        EXPECT_EQ(r->GetPageCount(), 1) << c.what;
        EXPECT_EQ(Bitmaps(*r, 1),
                  (Lines{Bitmap(100, 80, 150, 225, 100, 80), Bitmap(100, 80, 325, 225, 100, 80)}))
            << c.what;
        EXPECT_LE(host.messages.size(), 1u) << c.what;
    }
}
