#include "gedcom/FamilyStore.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every record is numbered by its place, and records made before stay where they are, however
// the growth falls against the blocks and the threads that make them.
TEST(FamilyStore, GrowsInStepsNumberingEachRecordByItsPlace) {
    struct Step {
        size_t count, threads;
    };
    const std::vector<std::vector<Step>> cases = {
        {{1, 1}},
        {{4096, 3}},
        {{4097, 3}},
        {{3, 1}, {5, 4}},                    // within the first block
        {{4000, 2}, {4100, 6}},              // the first block filled up, one more made
        {{5000, 3}, {20000, 4}, {20000, 4}}, // several blocks on threads; no growth at last
        {{100, 12}, {9000, 1}, {9001, 12}},
    };
    for (const auto& steps : cases) {
        FamilyStore store;
        std::vector<const CGEDFam*> seen;
        for (const Step& step : steps) {
            store.Grow(step.count, step.threads);
            ASSERT_EQ(store.size(), step.count);
            for (size_t i = 0; i < seen.size(); ++i)
                ASSERT_EQ(&store[i], seen[i]) << "record " << i << " moved";
            for (size_t i = seen.size(); i < store.size(); ++i)
                seen.push_back(&store[i]);
            for (size_t i = 0; i < store.size(); ++i)
                ASSERT_EQ(store[i].m_nNumber, static_cast<int32_t>(i + 1))
                    << "record " << i << " of " << step.count;
        }
    }
}

} // namespace
