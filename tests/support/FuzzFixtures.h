#pragma once
// The inputs that fuzzing once found something with, kept in tests/data/fuzz/<target>/ so that
// the ordinary tests replay them through the fuzz target's own entry.

#include <cstdint>
#include <string>
#include <vector>

struct FuzzFixture {
    std::string name; // the file name, for the failure message
    std::vector<uint8_t> bytes;
};

// Every file of the target's folder, in name order; none when the folder is missing.
std::vector<FuzzFixture> LoadFuzzFixtures(const std::string& target);
