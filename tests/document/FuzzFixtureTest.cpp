// Replays what fuzzing found in the file readers of the document through the fuzz targets'
// own entries.
#include "fuzz/BitmapEntry.h"
#include "fuzz/DatabaseEntry.h"
#include "support/FuzzFixtures.h"

#include <gtest/gtest.h>

TEST(FuzzFixtures, Bitmaps) {
    for (const FuzzFixture& f : LoadFuzzFixtures("bitmap"))
        EXPECT_EQ(fuzz_entry::Bitmap(f.bytes.data(), f.bytes.size()), "") << f.name;
}

TEST(FuzzFixtures, Databases) {
    const auto fixtures = LoadFuzzFixtures("database");
    EXPECT_FALSE(fixtures.empty());
    for (const FuzzFixture& f : fixtures)
        EXPECT_EQ(fuzz_entry::Database(f.bytes.data(), f.bytes.size()), "") << f.name;
}
