// A large file is read in pieces on several threads, and a large database's persons are written
// in runs on several threads. Whatever the pieces and runs, the import must make exactly what
// one reader going through the file makes: the same persons in the same registry order, the
// same partnerships and messages; and the export the same bytes. Here every file is read both
// ways, in pieces far smaller than a real file's so that every record boundary is tried.
#include "bench/SyntheticFamily.h"
#include "cli/CliRun.h"
#include "document/DocTestHelpers.h"
#include "gedcom/GedcomExporter.h"
#include "gedcom/GedcomImporter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Where two texts part, with a little of each: a whole listing would fill the screen.
std::string FirstDifference(const std::string& a, const std::string& b) {
    if (a == b)
        return {};
    const size_t at = static_cast<size_t>(
        std::mismatch(a.begin(), a.begin() + std::min(a.size(), b.size()), b.begin()).first -
        a.begin());
    const size_t from = at < 40 ? 0 : at - 40;
    return "\nin pieces: ..." + a.substr(from, 120) + "\nin one go: ..." + b.substr(from, 120);
}

struct Made {
    CliRun list;
    CliRun convert;
    std::string exported;
    bool operator==(const Made& o) const {
        return list.status == o.list.status && list.out == o.list.out && list.err == o.list.err &&
               convert.status == o.convert.status && convert.err == o.convert.err &&
               exported == o.exported;
    }
};

// Reads in pieces of about `pieceBytes` from the first byte on, the names made unique in parts
// or not; 0 reads in one go, and links the families in one run.
Made MadeOf(const std::string& path, size_t pieceBytes, bool namesInParts = true) {
    // Families are linked in runs of two, on as many threads as there are runs.
    GedcomImporter::SetParallelFrom(pieceBytes == 0 ? SIZE_MAX : 1, pieceBytes,
                                    pieceBytes == 0 ? SIZE_MAX : 2, namesInParts ? 0 : SIZE_MAX);
    // The export writes its persons in runs of three, on as many threads as there are runs, and
    // the runs go into the file as parts of their own.
    GedcomExporter::SetPersonsPerRun(pieceBytes == 0 ? SIZE_MAX : 3);
    Made made;
    made.list = Cli({"list", path, "--json"});
    TempDir dir;
    const std::string out = dir.Path("export.ged");
    made.convert = Cli({"convert", path, out});
    made.exported = std::filesystem::exists(out) ? ReadAll(out) : std::string();
    GedcomImporter::SetParallelFrom(0, 0);
    GedcomExporter::SetPersonsPerRun(0);
    return made;
}

// Reads the file in one go and in pieces of several sizes, and its export (a file of this
// program's own) as well.
void ExpectSameInPieces(const std::string& path) {
    const Made whole = MadeOf(path, 0);
    for (size_t piece : {size_t{1}, size_t{97}, size_t{4096}}) {
        const bool namesInParts = piece != 97;
        SCOPED_TRACE("pieces of " + std::to_string(piece) +
                     (namesInParts ? ", names in parts" : ""));
        const Made pieces = MadeOf(path, piece, namesInParts);
        EXPECT_TRUE(pieces == whole) << FirstDifference(pieces.list.out, whole.list.out)
                                     << FirstDifference(pieces.list.err, whole.list.err);
    }
    if (whole.exported.empty())
        return;
    TempDir dir;
    const std::string own = dir.Write("own.ged", whole.exported);
    const Made ownWhole = MadeOf(own, 0);
    for (size_t piece : {size_t{1}, size_t{300}}) {
        SCOPED_TRACE("own file, pieces of " + std::to_string(piece));
        EXPECT_TRUE(MadeOf(own, piece, piece == 1) == ownWhole);
    }
}

bool IsGedcom(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".ged";
}

const char* const kHead = "0 HEAD\n1 SOUR test\n1 GEDC\n2 VERS 5.5\n1 CHAR UTF-8\n";

} // namespace

TEST(GedcomReadInPieces, EverySampleFileAndTheSyntheticFamilyMakeWhatOneReaderMakes) {
    const std::filesystem::path folder = KINFOLIO_GEDCOM_SAMPLES;
    if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file() && IsGedcom(entry.path())) {
                SCOPED_TRACE(entry.path().filename().string());
                ExpectSameInPieces(entry.path().string());
            }
    TempDir dir;
    ExpectSameInPieces(dir.Write("synthetic.ged", WriteSyntheticGedcom(MakeFamily(400))));
}

TEST(GedcomReadInPieces, FaultsOfTheFileAreToldAndTakenAsOneReaderTakesThem) {
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"two records of a family, a family without a reference, an individual twice, a child "
         "nobody has",
         std::string(kHead) + "0 @I1@ INDI\n1 NAME Ann /Lee/\n0 @I2@ INDI\n1 NAME Bob /Lee/\n"
                              "0 @I3@ INDI\n1 NAME Cy /Lee/\n1 FAMC @F2@\n1 FAMC @F1@\n0 @I3@ "
                              "INDI\n1 NAME Di /Lee/\n"
                              "0 @F1@ FAM\n1 HUSB @I2@\n1 CHIL @I3@\n1 MARR\n2 DATE 1 JAN 1900\n"
                              "0 FAM\n1 HUSB @I1@\n1 CHIL @I2@\n"
                              "0 @F2@ FAM\n1 WIFE @I1@\n1 CHIL @I3@\n1 CHIL @I9@\n"
                              "0 @F1@ FAM\n1 WIFE @I1@\n1 CHIL @I1@\n1 DIV\n2 DATE 1900\n0 TRLR\n"},
        {"namesakes, a name and a title",
         std::string(kHead) +
             "0 @I1@ INDI\n1 NAME Ann /Lee/\n0 @I2@ INDI\n1 NAME Ann /Lee/\n"
             "0 @I3@ INDI\n1 NAME Ann /Lee/\n1 TITL Dr.\n0 @I4@ INDI\n1 NAME Ann /Lee/\n0 TRLR\n"},
        {"records after the trailer, and before the header",
         "0 @I7@ INDI\n1 NAME Early /Bird/\n" + std::string(kHead) +
             "0 @I1@ INDI\n1 NAME Ann /Lee/\n0 TRLR\n0 @I2@ INDI\n1 NAME Late /Lee/\n0 TRLR\n"},
        {"a later header that makes the file one of this program's own, and names the current",
         std::string(kHead) +
             "0 @I1@ INDI\n1 NAME Ann /Lee/\n1 OBJE\n2 FILE a.jpg\n2 FORM jpeg\n"
             "0 HEAD\n1 SOUR Kinfolio\n1 _CURRENT @I2@\n"
             "0 @I2@ INDI\n1 NAME Bob /Lee/\n1 OBJE\n2 FILE b.jpg\n2 FORM jpeg\n"
             "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I1@\n1 _PARTNERSHIP 1 WIFE\n0 TRLR\n"},
        {"lines changed in reading: runs of blanks, @@, CR LF, LF CR and stray CRs",
         "0 HEAD\r\n1 SOUR test\r\n1 CHAR UTF-8\r\n0 @I1@  INDI\r\n1 NAME Ann  /Lee/\n\r"
         "1 NOTE mail@@home\r and more\n0 @I2@ INDI\n\r1 NAME Bob /Lee/\r\n"
         "0\t@F1@ FAM\n1 HUSB @I2@\n1 WIFE   @I1@\n0 @F2@ FAM\n1 CHIL @I1@\n0 TRLR"},
        {"lines that end in bare CRs",
         "0 HEAD\r1 SOUR test\r0 @I1@ INDI\r1 NAME Ann /Lee/\r0 @I2@ INDI\r1 NAME Bob /Lee/\r"
         "0 @F1@ FAM\r1 HUSB @I2@\r1 CHIL @I1@\r0 TRLR\r"},
        {"no trailer, and the last line without its end",
         std::string(kHead) + "0 @I1@ INDI\n1 NAME Ann /Lee/\n0 @F1@ FAM\n1 CHIL @I1@"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        ExpectSameInPieces(dir.Write("case.ged", c.text));
    }
}

TEST(GedcomReadInPieces, NamesakesOfEveryKindGetTheNamesOneReaderGives) {
    // Namesakes are made unique in parts, by the text before the first comma: plain ones,
    // titles, namesakes written out in the file; and, from a name the parts cannot do alone (a
    // long name's namesakes reach the limit of 255 characters), one by one.
    std::string text = kHead;
    int ref = 0;
    auto person = [&](const std::string& name, const std::string& title = {}) {
        text += "0 @I" + std::to_string(++ref) + "@ INDI\n1 NAME " + name + "\n";
        if (!title.empty())
            text += "1 TITL " + title + "\n";
    };
    for (int round = 0; round < 12; ++round) {
        person("Ann /Lee/");
        person("Ann /Lee/", "Dr.");
        person("Bob /Ray/");
        person(round % 3 == 0 ? "Bob Ray (" + std::to_string(round / 3 + 3) + ")" : "Bob /Ray/");
        person(std::string(248, 'a'));
        person("Cy /Fox/ (9)");
    }
    TempDir dir;
    ExpectSameInPieces(dir.Write("namesakes.ged", text + "0 TRLR\n"));
}
