// The 5.5.1 export against a standard validator: Debian's libgedcom-perl, whose validate method
// checks every record against the 5.5.1 grammar. Where Perl or the module is absent (install it
// with scripts/install-deps.sh), the tests are skipped.
#include "GedcomTestHelpers.h"

#include "../document/DocTestHelpers.h"
#include "bench/SyntheticDocument.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

namespace {

const std::string kSamples = KINFOLIO_TEST_DATA "/../../samples";
const std::string kOtherPrograms = KINFOLIO_TEST_DATA "/../../../shared/gedcom-samples";

bool ValidatorPresent() {
    static const bool present = std::system("perl -MGedcom -e 1 >/dev/null 2>&1") == 0;
    return present;
}

// What the validator says about the file: empty when it finds nothing.
std::string Validate(const std::string& path) {
    std::string quoted = "'";
    for (char c : path)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    quoted += "'";
    const std::string command = "perl -MGedcom -e 'my $g = Gedcom->new(grammar_version => "
                                "\"5.5.1\", gedcom_file => $ARGV[0]); $g->validate' " +
                                quoted + " 2>&1";
    std::string said;
    if (FILE* out = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, out)) > 0)
            said.append(buffer, n);
        pclose(out);
    }
    return said;
}

// The document saved as a .ged file of the given form, and what the validator says of it.
std::string SaveAndValidate(CKinfolioDoc& doc, const TempDir& dir, const std::string& name,
                            GedcomForm form) {
    const std::string path = dir.Path(name);
    doc.SetGedcomForm(form);
    EXPECT_TRUE(doc.OnSaveDocument(path)) << name;
    return Validate(path);
}

#define SKIP_WITHOUT_VALIDATOR()                                                                   \
    if (!ValidatorPresent())                                                                       \
    GTEST_SKIP() << "Perl with the Gedcom module (Debian's libgedcom-perl, which "                 \
                    "scripts/install-deps.sh installs) is not here: the validator is not run"

} // namespace

TEST(GedcomValidator, TheSampleFamilyIn551HasNothingToSay) {
    SKIP_WITHOUT_VALIDATOR();
    TempDir dir;
    ScriptedUiHost host;
    CKinfolioDoc doc(host);
    ASSERT_TRUE(doc.OnOpenDocument(kSamples + "/family.fam"));
    EXPECT_EQ(SaveAndValidate(doc, dir, "family.ged", GedcomForm::v551), "");

    // The 5.0 form is the older program's, which the 5.5.1 grammar does not describe: what the
    // validator says of it is shown, not judged.
    const std::string old = SaveAndValidate(doc, dir, "family50.ged", GedcomForm::v50);
    std::cout << "The validator on the sample family in the 5.0 form:\n" << old;
    ::testing::Test::RecordProperty("validator_on_5_0", old);
}

TEST(GedcomValidator, ASyntheticFamilyOfAThousandIn551HasNothingToSay) {
    SKIP_WITHOUT_VALIDATOR();
    TempDir dir;
    QuietUiHost host;
    CKinfolioDoc doc(host);
    FillDocument(MakeFamily(1000), doc);
    ASSERT_EQ(doc.GetPersonCount(), 1000u);
    EXPECT_EQ(SaveAndValidate(doc, dir, "synthetic.ged", GedcomForm::v551), "");
}

TEST(GedcomValidator, FilesOfOtherProgramsImportedAndWrittenIn551HaveNothingToSay) {
    SKIP_WITHOUT_VALIDATOR();
    if (!std::filesystem::is_directory(kOtherPrograms))
        GTEST_SKIP() << "no folder of other programs' GEDCOM files beside the repository";
    TempDir dir;
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kOtherPrograms)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".ged" && ext != ".GED")
            continue;
        ScriptedUiHost host;
        CKinfolioDoc doc(host);
        ASSERT_TRUE(doc.OnOpenDocument(entry.path().string())) << entry.path();
        EXPECT_EQ(SaveAndValidate(doc, dir, "other.ged", GedcomForm::v551), "") << entry.path();
        ++files;
    }
    EXPECT_GT(files, 0u);
}
