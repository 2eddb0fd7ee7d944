// The table both relatives indexes are built on. Filed in parts side by side, it must find every
// name's numbers exactly as one filing of all of them in order does.
#include "document/NameBuckets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using Filed = std::vector<std::pair<std::string, uint32_t>>; // name and number, in filing order

// What the table finds for every name, the filing cut into `partCount` runs of about the same
// length, each run's numbers counted from the first of it (its base).
std::map<std::string, std::vector<uint32_t>> Found(const Filed& filed, size_t partCount,
                                                   bool shared) {
    NameBuckets::SetSharedFrom(shared ? 1 : SIZE_MAX);
    std::vector<std::vector<std::pair<uint32_t, uint32_t>>> parts(partCount);
    std::vector<uint32_t> bases(partCount, 0);
    for (size_t p = 0; p < partCount; ++p) {
        const size_t begin = filed.size() * p / partCount, end = filed.size() * (p + 1) / partCount;
        bases[p] = begin < end ? filed[begin].second : 0;
        for (size_t i = begin; i < end; ++i)
            parts[p].emplace_back(NameBuckets::HashOf(filed[i].first), filed[i].second - bases[p]);
    }
    NameBuckets table;
    table.FileParts(parts, bases);
    NameBuckets::SetSharedFrom(size_t{1} << 18);
    std::map<std::string, std::vector<uint32_t>> found;
    for (const auto& [name, number] : filed)
        if (!found.contains(name))
            table.ForEachCandidate(name, [&](uint32_t n) { found[name].push_back(n); });
    return found;
}

} // namespace

TEST(NameBuckets, PartsFiledSideBySideFindWhatOneFilingFinds) {
    // Numbers rise along the filing, a number filed under several names in a row (a child
    // under both parents), names filed many times (a parent of many children).
    std::mt19937 random(3);
    Filed filed;
    uint32_t number = 0;
    for (int i = 0; i < 20000; ++i) {
        number += random() % 3 == 0 ? 0 : 1;
        filed.emplace_back("name " + std::to_string(random() % 4000), number);
    }
    const auto once = Found(filed, 1, false);
    std::map<std::string, std::vector<uint32_t>> own;
    for (const auto& [name, k] : filed)
        if (own[name].empty() || own[name].back() != k)
            own[name].push_back(k);
    for (const auto& [name, numbers] : once) {
        // Every number filed under the name is among what is found for it, in filing order.
        auto at = numbers.begin();
        for (uint32_t k : own[name]) {
            at = std::find(at, numbers.end(), k);
            ASSERT_NE(at, numbers.end()) << name << " " << k;
        }
    }
    for (const size_t parts : {size_t{1}, size_t{2}, size_t{7}})
        for (const bool shared : {false, true}) {
            SCOPED_TRACE(std::to_string(parts) + (shared ? " parts, shared out" : " parts"));
            EXPECT_TRUE(Found(filed, parts, shared) == once);
        }
    // Nothing filed finds nothing.
    EXPECT_TRUE(Found({}, 3, true).empty());
}
