#pragma once
// Writes the seed inputs of one fuzz target into its folder, numbered in the order given.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class SeedWriter {
public:
    SeedWriter(const std::string& root, const std::string& target);
    void Add(std::string_view bytes);
    void Add(const std::vector<uint8_t>& bytes);
    // The path of the next seed, for a writer that makes the file itself.
    std::string NextPath() { return m_dir + "/seed-" + std::to_string(++m_count); }
    int Count() const { return m_count; }

private:
    std::string m_dir;
    int m_count = 0;
};

// The seeds of each target; each adds to the writer it is given.
void MakeDateSeeds(SeedWriter& out);
void MakeNameSeeds(SeedWriter& out);
void MakeBitmapSeeds(SeedWriter& out);
void MakeDatabaseSeeds(SeedWriter& out);
void MakeGedcomSeeds(SeedWriter& out);
