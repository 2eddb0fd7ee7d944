// Replays what fuzzing found in the file readers of the document through the fuzz targets'
// own entries.
#include "fuzz/BitmapEntry.h"
#include "fuzz/DatabaseEntry.h"
#include "support/FuzzFixtures.h"

#include <gtest/gtest.h>

// Fuzzing the bitmap reader alone has found nothing to keep; the damaged pictures that the
// drawing target found go through the reader's own checks here too.
TEST(FuzzFixtures, DamagedPicturesThroughTheBitmapReader) {
    const auto fixtures = LoadFuzzFixtures("picture");
    ASSERT_FALSE(fixtures.empty()) << "tests/data/fuzz/picture is missing or empty";
    for (const FuzzFixture& f : fixtures)
        EXPECT_EQ(fuzz_entry::Bitmap(f.bytes.data(), f.bytes.size()), "") << f.name;
}

TEST(FuzzFixtures, Databases) {
    const auto fixtures = LoadFuzzFixtures("database");
    ASSERT_FALSE(fixtures.empty()) << "tests/data/fuzz/database is missing or empty";
    for (const FuzzFixture& f : fixtures)
        EXPECT_EQ(fuzz_entry::Database(f.bytes.data(), f.bytes.size()), "") << f.name;
}
