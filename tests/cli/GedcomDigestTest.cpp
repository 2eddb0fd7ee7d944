// What kinfolio-cli makes of every sample GEDCOM file and of a synthetic family, held as
// digests: the persons, partnerships, registry order and messages (`list --json` with its error
// stream and exit status) and the bytes of the GEDCOM export. Work on the speed of the import and
// export must leave every one of them as it is; a deliberate change of what a file gives records
// the new values here, with the reason in its commit.
#include "bench/SyntheticFamily.h"
#include "cli/CliRun.h"
#include "document/DocTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace {

// FNV-1a over the bytes: the same on every machine and every run.
uint64_t Digest(std::string_view bytes, uint64_t h = 14695981039346656037ULL) {
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}

struct Digests {
    uint64_t list;
    uint64_t exported;
};

std::string Hex(uint64_t v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "0x%016llxULL", static_cast<unsigned long long>(v));
    return buf;
}

Digests DigestsOf(const std::string& path) {
    const CliRun list = Cli({"list", path, "--json"});
    uint64_t listDigest = Digest(list.out);
    listDigest = Digest(std::string_view("\0", 1), listDigest);
    listDigest = Digest(list.err, listDigest);
    listDigest = Digest(std::to_string(list.status), listDigest);

    TempDir dir;
    const std::string out = dir.Path("export.ged");
    const CliRun convert = Cli({"convert", path, out});
    const std::string bytes = std::filesystem::exists(out) ? ReadAll(out) : std::string();
    uint64_t exportDigest = Digest(bytes);
    exportDigest = Digest(convert.err, exportDigest);
    exportDigest = Digest(std::to_string(convert.status), exportDigest);
    return {listDigest, exportDigest};
}

struct Recorded {
    const char* file;
    Digests digests;
};

// Recorded values.
const Recorded kSamples[] = {
    {"GeneGenie__Ansi.ged", {0x1af15dbe0a08547fULL, 0x8cec207776896e6aULL}},
    {"gedcom-go__555SAMPLE.GED", {0x6d09b296e8dffa7bULL, 0x2a700d4e7a0b22d5ULL}},
    {"gedcom-go__atsign-55.ged", {0x8facbe3f5c4b3bdfULL, 0x533eafb4c13feb98ULL}},
    {"gedcom-go__cont-conc.ged", {0xbf9d0265f1524281ULL, 0xc35a9a047bdb5935ULL}},
    {"gedcom-samples__Lord+of+the+Rings.ged", {0x25bf14299df15bc0ULL, 0x714385f9cd74290bULL}},
    {"gedcom-samples__Norse+Gods.ged", {0x89986e365fa4a5aeULL, 0x1d3d09c762b3d903ULL}},
    {"gedcom-samples__kennedy.ged", {0x9a5711ae4c1183a4ULL, 0xfb28ddbae9de4528ULL}},
    {"gedcom-samples__shakespeare.ged", {0x66fd7bd7d2d7c20aULL, 0x280199cf18348569ULL}},
    {"gedcom4j__ANSEL.GED", {0x0471ccd1452c0d4eULL, 0xf6eee9c7e796b71cULL}},
    {"gedcom4j__allged.ged", {0xa438ad0d8012e2feULL, 0x2fd41165c2f4c4d0ULL}},
    {"gedcom4j__utf8_cr_nobom.ged", {0xc6069ce6afce6ec6ULL, 0x64c828c275922cbaULL}},
    {"gramps__sample.ged", {0x977d8b7493387743ULL, 0xab35d2336a2fd666ULL}},
    {"gramps__sample2.ged", {0xf00635bee1b49237ULL, 0x0daeca5411c1ed49ULL}},
    {"read-gedcom__sample55516le.ged", {0x6d09b296e8dffa7bULL, 0x2a700d4e7a0b22d5ULL}},
};

// The synthetic family of the benchmarks, at a size a test can afford.
const Digests kSynthetic = {0xa5ba37ec86672c0bULL, 0x76edf90da73662acULL};

std::string Describe(const std::string& file, const Digests& d) {
    return "{\"" + file + "\", {" + Hex(d.list) + ", " + Hex(d.exported) + "}},";
}

bool IsGedcom(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".ged";
}

} // namespace

TEST(GedcomDigest, EverySampleFileGivesTheRecordedPersonsMessagesAndExport) {
    const std::filesystem::path folder = KINFOLIO_GEDCOM_SAMPLES;
    if (!std::filesystem::is_directory(folder))
        GTEST_SKIP() << "no sample files beside the clone at " << folder;

    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && IsGedcom(entry.path()))
            files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());

    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const Digests now = DigestsOf((folder / file).string());
        const auto recorded = std::find_if(std::begin(kSamples), std::end(kSamples),
                                           [&](const Recorded& r) { return file == r.file; });
        ASSERT_NE(recorded, std::end(kSamples)) << "a new sample file: " << Describe(file, now);
        EXPECT_EQ(now.list, recorded->digests.list) << Describe(file, now);
        EXPECT_EQ(now.exported, recorded->digests.exported) << Describe(file, now);
    }
    EXPECT_EQ(files.size(), std::size(kSamples)) << "a sample file went missing";
}

TEST(GedcomDigest, TheSyntheticFamilyGivesTheRecordedPersonsMessagesAndExport) {
    TempDir dir;
    const std::string path = dir.Write("synthetic.ged", WriteSyntheticGedcom(MakeFamily(1500)));
    const Digests now = DigestsOf(path);
    EXPECT_EQ(now.list, kSynthetic.list) << Describe("synthetic", now);
    EXPECT_EQ(now.exported, kSynthetic.exported) << Describe("synthetic", now);
}
