/*
 * Exercises ReportPictures, which turns a stored path into a bitmap through Get and tells through
 * ReadCount how often it read a file. The tests write pictures into the fixture's temporary
 * directory, build a ReportPictures over the document and, where reuse matters, ask for the same
 * path over several simulated pages. The scripted host collects the messages that damaged files
 * raise and stands in as the photo decoder. A small second constructor argument forces the case in
 * which pictures are not kept between calls.
 */
#include "reports/ReportPictures.h"

#include "document/CKinfolioDoc.h"
#include "document/DocTestHelpers.h"
#include "support/ScriptedUiHost.h"
#include "support/SmallBitmap.h"

#include <gtest/gtest.h>

namespace {

class ReportPicturesTest : public ::testing::Test {
protected:
    ScriptedUiHost host;
    // Takes host by reference, so host has to stay declared above it: members are constructed in
    // declaration order.
    CKinfolioDoc doc{host};
    TempDir dir;
};

TEST_F(ReportPicturesTest, EachStoredPathIsReadOnceWhateverTheNumberOfPages) {
    const std::string good = dir.Write("ann.bmp", SmallBitmapFile(4, 3));
    // Only the two signature bytes of a bitmap, with no header after them: the file can be opened
    // but not decoded.
    const std::string bad = dir.Write("bad.bmp", "BM");
    ReportPictures pictures(doc);
    for (int page = 0; page < 5; ++page) {
        const CDib* a = pictures.Get(good);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->GetRect(), (SurfaceRect{0, 0, 4, 3}));
        EXPECT_EQ(pictures.Get(bad), nullptr);
    }
    EXPECT_EQ(pictures.ReadCount(), 2u);
    // The damaged file is reported the first time only.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].caption, "Unsupported Picture File: ");
    EXPECT_EQ(host.messages[0].text, bad + "\n\nThe file is not a Windows bitmap (.BMP) picture.");
}

TEST_F(ReportPicturesTest, NoPathAndMissingFilesGiveNoPictureAndNoMessage) {
    ReportPictures pictures(doc);
    // An empty path, a file that does not exist, and a path that names a directory.
    for (const std::string& path : {std::string(), dir.Path("missing.bmp"), dir.path().string()})
        EXPECT_EQ(pictures.Get(path), nullptr) << path;
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ReportPicturesTest, StoredPathsAreLookedForBesideTheDatabase) {
    dir.Write("pics/ann.bmp", SmallBitmapFile(2, 2));
    // The database's own directory becomes the place to search: of the stored path only the tail
    // pics\ann.bmp matches anything under it.
    doc.SetPathName(dir.Path("family.fam"), false);
    ReportPictures pictures(doc);
    EXPECT_NE(pictures.Get("C:\\OLD\\pics\\ann.bmp"), nullptr);
}

// Past the budget a picture is still drawn, read again each time, and a damaged one still
// reported only once.
TEST_F(ReportPicturesTest, PicturesPastTheBudgetAreReadAgainQuietly) {
    const std::string big = dir.Write("big.bmp", SmallBitmapFile(40, 40));
    const std::string bad = dir.Write("bad.bmp", "BM");
    ReportPictures pictures(doc, 100);
    for (int page = 0; page < 3; ++page) {
        const CDib* p = pictures.Get(big);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetRect(), (SurfaceRect{0, 0, 40, 40}));
        EXPECT_EQ(pictures.Get(bad), nullptr);
    }
    EXPECT_EQ(pictures.ReadCount(), 4u); // big three times, bad once
    EXPECT_EQ(host.messages.size(), 1u);
}

// A photo is decoded by the host each time it is read, past the budget too.
TEST_F(ReportPicturesTest, PhotosPastTheBudgetAreDecodedAgain) {
    const std::string photo = dir.Write("ann.jpg", "\xFF\xD8 a photo");
    host.decoder = [](const std::vector<uint8_t>&, std::vector<uint8_t>& packed) {
        const std::string file = SmallBitmapFile(40, 40);
        // Drops the 14-byte file header, since a packed bitmap begins at its info header.
        packed.assign(file.begin() + 14, file.end());
        // Zeros bring the buffer back to the file's length; the bitmap in front of them is
        // complete.
        packed.resize(packed.size() + 14, 0);
        return true;
    };
    ReportPictures pictures(doc, 100);
    for (int page = 0; page < 3; ++page) {
        const CDib* p = pictures.Get(photo);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetRect(), (SurfaceRect{0, 0, 40, 40}));
    }
    EXPECT_EQ(host.decodeRequests, 3);
    EXPECT_TRUE(host.messages.empty());
}

} // namespace
