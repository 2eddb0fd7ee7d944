// Replays what fuzzing found in the text parsers through the fuzz targets' own entries.
#include "fuzz/DateEntry.h"
#include "fuzz/NameEntry.h"
#include "support/FuzzFixtures.h"

#include <gtest/gtest.h>

TEST(FuzzFixtures, Dates) {
    for (const FuzzFixture& f : LoadFuzzFixtures("date"))
        EXPECT_EQ(fuzz_entry::Date(f.bytes.data(), f.bytes.size()), "") << f.name;
}

TEST(FuzzFixtures, Names) {
    const auto fixtures = LoadFuzzFixtures("name");
    EXPECT_FALSE(fixtures.empty());
    for (const FuzzFixture& f : fixtures)
        EXPECT_EQ(fuzz_entry::Name(f.bytes.data(), f.bytes.size()), "") << f.name;
}
