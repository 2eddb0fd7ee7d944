// Generates the seed corpus of every fuzz target: kinfolio_fuzz_seeds DIR writes DIR/<target>/.
// The seeds are made here from the program's own formats, never taken from outside files.
#include "fuzz/SeedWriter.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    try {
        struct Target {
            const char* name;
            void (*make)(SeedWriter&);
        } targets[] = {
            {"date", MakeDateSeeds},     {"name", MakeNameSeeds},
            {"bitmap", MakeBitmapSeeds},
            {"picture", MakeBitmapSeeds}, {"database", MakeDatabaseSeeds},
            {"gedcom", MakeGedcomSeeds},
        };
        for (const Target& t : targets) {
            SeedWriter out(argv[1], t.name);
            t.make(out);
            std::printf("%s: %d seeds\n", t.name, out.Count());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
