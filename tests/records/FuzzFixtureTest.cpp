// Replays what fuzzing found in the name parser through the fuzz target's own entry. (Fuzzing
// of dates has found nothing to keep.)
#include "fuzz/NameEntry.h"
#include "support/FuzzFixtures.h"

#include <gtest/gtest.h>

TEST(FuzzFixtures, Names) {
    const auto fixtures = LoadFuzzFixtures("name");
    ASSERT_FALSE(fixtures.empty()) << "tests/data/fuzz/name is missing or empty";
    for (const FuzzFixture& f : fixtures)
        EXPECT_EQ(fuzz_entry::Name(f.bytes.data(), f.bytes.size()), "") << f.name;
}
