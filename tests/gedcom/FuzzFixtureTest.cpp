// Replays what fuzzing found in the GEDCOM import through the fuzz target's own entry.
#include "fuzz/GedcomEntry.h"
#include "support/FuzzFixtures.h"

#include <gtest/gtest.h>

TEST(FuzzFixtures, Gedcom) {
    for (const FuzzFixture& f : LoadFuzzFixtures("gedcom"))
        EXPECT_EQ(fuzz_entry::Gedcom(f.bytes.data(), f.bytes.size()), "") << f.name;
}
