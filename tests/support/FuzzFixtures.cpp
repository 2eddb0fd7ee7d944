/*
 * Reads each regular file directly inside a target's fuzz folder as raw bytes and returns the
 * results sorted by file name.
 */
#include "support/FuzzFixtures.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

std::vector<FuzzFixture> LoadFuzzFixtures(const std::string& target) {
    namespace fs = std::filesystem;
    std::vector<FuzzFixture> fixtures;
    const fs::path dir = fs::path(KINFOLIO_TEST_DATA) / "fuzz" / target;
    std::error_code ec;
    // Passing ec makes a folder that cannot be opened give an empty range instead of an exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        FuzzFixture f;
        f.name = entry.path().filename().string();
        f.bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        fixtures.push_back(std::move(f));
    }
    // Directory iteration has no specified order, so sorting keeps replays repeatable.
    std::sort(fixtures.begin(), fixtures.end(),
              [](const FuzzFixture& a, const FuzzFixture& b) { return a.name < b.name; });
    return fixtures;
}
