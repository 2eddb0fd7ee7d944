// The filter may let a name through that it was never given, but never turn one away that it
// was: a namesake it wrongly called free would take the place of a person already filed.
#include "gedcom/CommaNameFilter.h"

#include <gtest/gtest.h>

#include <string>

TEST(CommaNameFilter, HoldsEveryNameGivenAndTurnsAwayNearlyAllOthers) {
    CommaNameFilter filter;
    filter.Reserve(20000);
    for (int i = 0; i < 20000; ++i)
        filter.Add("Ann Lee, (" + std::to_string(i) + ")");
    for (int i = 0; i < 20000; ++i)
        ASSERT_TRUE(filter.MayHold("Ann Lee, (" + std::to_string(i) + ")")) << i;

    int letThrough = 0;
    for (int i = 0; i < 20000; ++i)
        letThrough += filter.MayHold("Bob Lee, (" + std::to_string(i) + ")");
    EXPECT_LT(letThrough, 20000 / 20);

    // A name without a comma is never its business: always "maybe", given or not.
    EXPECT_TRUE(filter.MayHold("Ann Lee"));
    EXPECT_TRUE(CommaNameFilter().MayHold("Ann Lee, (2)"));
}

TEST(CommaNameFilter, OutgrowingItsRoomOnlyLetsMoreThrough) {
    CommaNameFilter filter; // no room asked for
    for (int i = 0; i < 5000; ++i)
        filter.Add("Cy Lee, Dr.(" + std::to_string(i) + ")");
    for (int i = 0; i < 5000; ++i)
        ASSERT_TRUE(filter.MayHold("Cy Lee, Dr.(" + std::to_string(i) + ")")) << i;
}
