// kinfolio-cli report for the mosaic, the tree chart and the life lines: real PDFs of the
// pages, the tree chart's options from the options file and the command line, and the messages
// of damaged pictures.
#include "cli/CliRun.h"
#include "cli/PdfText.h"
#include "document/CKinfolioDoc.h"
#include "document/DocTestHelpers.h"
#include "document/TreeOptions.h"
#include "platform/Clock.h"
#include "support/ScriptedUiHost.h"
#include "support/SmallBitmap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

// An environment variable set for the test's life.
class EnvScope {
public:
    // The old value is copied into a string before the change, because setenv or unsetenv may
    // invalidate the pointer from getenv. A nullopt value unsets the variable, while an empty
    // string leaves it set but empty.
    EnvScope(const char* name, std::optional<std::string> value) : m_name(name) {
        if (const char* old = std::getenv(name))
            m_saved = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // A variable that did not exist before is removed again, not left empty. Nested scopes on one
    // name work because they end in reverse order.
    ~EnvScope() {
        if (m_saved)
            setenv(m_name, m_saved->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    // The pointer is borrowed and must outlive the scope; the callers here pass literals.
    const char* m_name;
    std::optional<std::string> m_saved;
};

// Saves a family of four around Ann: two ancestors, John and Eve, and one descendant, Kid. Ann and
// John have good pictures, Kid a damaged one and Eve none.
class DrawnReports : public ::testing::Test {
protected:
    void SetUp() override {
        // Ann, Eve and Kid have no death date, so today's date is fixed to keep the pages from
        // depending on the day of the run. TearDown must clear it, as it outlives the fixture.
        clock_today::SetToday({2024, 3, 5});
        ScriptedUiHost host;
        CKinfolioDoc doc(host);
        CPerson& ann = AddPerson(doc, "Ann Mary Smith", {"John Smith", "Eve Smith"});
        ann.SetBornText("1/3/1950");
        ann.SetPicture(dir.Write("pics/ann.bmp", SmallBitmapFile(120, 150)));
        CPerson& john = AddPerson(doc, "John Smith");
        john.SetBornText("1920");
        john.SetDiedText("1990");
        john.SetPicture(dir.Write("pics/john.bmp", SmallBitmapFile(120, 150)));
        AddPerson(doc, "Eve Smith").SetBornText("1925");
        CPerson& kid = AddPerson(doc, "Kid Smith", {"Ann Mary Smith"});
        kid.SetBornText("1980");
        // The assignment keeps the path for the tests that look for it in the messages. The data
        // starts with the bitmap signature BM but has no valid header after it.
        kid.SetPicture(damaged = dir.Write("pics/kid.bmp", "BM damaged"));
        doc.GoToPerson("Ann Mary Smith");
        file = dir.Path("SMITH.FAM");
        ASSERT_TRUE(doc.OnSaveDocument(file));
    }
    void TearDown() override { clock_today::ClearToday(); }

    // Runs a report on the saved family. Every run writes to the same pdf path, so a test must
    // read the result before it calls this again.
    CliRun Report(const std::string& kind, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"report", file, "--kind", kind, "-o", pdf};
        args.insert(args.end(), extra.begin(), extra.end());
        return Cli(args);
    }

    TempDir dir;
    // Must stay above xdg, which takes its path on construction. The order also restores the
    // variable before this folder's object is destroyed. Pointing the program here keeps the
    // developer's own options file out of the tests.
    TempDir config;
    EnvScope xdg{"XDG_CONFIG_HOME", config.path().string()};
    std::string file;
    std::string damaged;
    std::string pdf = dir.Path("out.pdf");
};

} // namespace

TEST_F(DrawnReports, EachReportWritesItsPagesAsRealText) {
    const struct {
        const char* kind;
        std::vector<std::string> texts;
    } cases[] = {
        {"mosaic", {"Mosaic of Pictures", "Ann", "Smith", "(ann)", "John", "(john)"}},
        {"tree",
         {"Tree Chart for ancestors and descendents of A. M. Smith", "A. M. Smith", "J. Smith",
          "E. Smith", "K. Smith"}},
        {"lifelines", {"Life Lines", "1900", "2000", "Ann M. Smith", "John Smith", "B", "D"}},
    };
    for (const auto& c : cases) {
        const CliRun r = Report(c.kind);
        ASSERT_EQ(r.status, 0) << c.kind << ": " << r.err;
        EXPECT_EQ(r.out, pdf + ": 1 page\n");
        // Empty text is taken to mean that the tool is absent, and the skip ends the whole test,
        // including the remaining kinds.
        const std::string text = PdfText(pdf);
        if (text.empty())
            GTEST_SKIP() << "pdftotext is not installed";
        for (const std::string& t : c.texts)
            EXPECT_NE(text.find(t), std::string::npos) << c.kind << ": " << t << "\n" << text;
        const std::string bytes = ReadAll(pdf);
        // The life lines are left out of the image check. The conversion to std::string makes this
        // compare the text, not two pointers.
        if (std::string(c.kind) != "lifelines") {
            EXPECT_NE(bytes.find("/Subtype /Image"), std::string::npos) << "pictures as images";
        }
    }
}

TEST_F(DrawnReports, ADamagedPictureIsReportedOncePerRun) {
    for (const char* kind : {"mosaic", "tree"}) {
        // The damaged picture is Kid's, so descendants must be on the page for it to be needed. It
        // costs a message, not the report: the status stays 0.
        const CliRun r = Report(kind, {"--descendants", "3"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Count(r.err, damaged), 1u) << kind << ": " << r.err;
        EXPECT_NE(r.err.find("Unsupported Picture File: : " + damaged), std::string::npos) << r.err;
    }
}

TEST_F(DrawnReports, TreeOptionsComeFromTheOptionsFileAndTheCommandLine) {
    // The third case uses the same options line as the second, so its different result shows that
    // the command line wins over the file. Format 4 gives "Smith, Ann Mary" and format 0 gives
    // "AMS"; a person without a death date shows as "( 1950 - )".
    const struct {
        const char* options; // the options file's line; null: no file
        std::vector<std::string> extra;
        std::vector<std::string> shown, hidden;
    } cases[] = {
        {nullptr, {}, {"A. M. Smith"}, {"( 1950 -"}},
        {"0,3,1,0,1", {}, {"Ann Mary Smith", "( 1950 - )", "( 1920 - 1990 )"}, {"J. Smith"}},
        {"0,3,1,0,1",
         {"--tree-name-format", "4", "--no-tree-years"},
         {"Smith, Ann Mary"},
         {"( 1950"}},
        {nullptr, {"--tree-years", "--tree-name-format", "0"}, {"AMS", "( 1920 - 1990 )"}, {}},
    };
    for (const auto& c : cases) {
        // The folder serves all cases, so the previous case's file must go before one that expects
        // no file.
        std::filesystem::remove(config.Path("kinfolio.ini"));
        if (c.options)
            config.Write("kinfolio.ini",
                         std::string("[KinfolioOptions]\nTreeOptions=") + c.options + "\n");
        const CliRun r = Report("tree", c.extra);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string text = PdfText(pdf);
        if (text.empty())
            GTEST_SKIP() << "pdftotext is not installed";
        for (const std::string& t : c.shown)
            EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
        for (const std::string& t : c.hidden)
            EXPECT_EQ(text.find(t), std::string::npos) << t << "\n" << text;
    }
    // The reports ran in this process and changed these globals for their own length only; 1 and 0
    // are the defaults, initials with surname and no years.
    EXPECT_EQ(g_nTreeNameFormat, 1) << "the program's options are put back";
    EXPECT_EQ(g_bTreeYears, 0);
}

TEST_F(DrawnReports, PicturesCanBeLeftOffTheTree) {
    // This run proves that the images are there by default; otherwise their absence below would
    // show nothing.
    const CliRun with = Report("tree");
    ASSERT_EQ(with.status, 0) << with.err;
    EXPECT_NE(ReadAll(pdf).find("/Subtype /Image"), std::string::npos);
    const CliRun without = Report("tree", {"--no-tree-picture"});
    ASSERT_EQ(without.status, 0) << without.err;
    EXPECT_EQ(ReadAll(pdf).find("/Subtype /Image"), std::string::npos);
    EXPECT_EQ(Count(without.err, damaged), 0u) << "a picture not drawn is not read";
}

TEST_F(DrawnReports, RefusedTreeOptions) {
    // A number out of range and a word that is no number get different messages, and -1 must be
    // taken as the option's value, not as another option.
    const struct {
        std::vector<std::string> extra;
        const char* message;
    } cases[] = {
        {{"--tree-orientation", "up"}, "--tree-orientation: Please choose left or right."},
        {{"--tree-name-format", "5"},
         "--tree-name-format: Please enter an integer between 0 and 4."},
        {{"--tree-name-format", "-1"},
         "--tree-name-format: Please enter an integer between 0 and 4."},
        {{"--tree-name-format", "one"}, "--tree-name-format: Please enter an integer."},
        {{"--tree-picture", "--no-tree-picture"}, "excludes"},
    };
    for (const auto& c : cases) {
        const CliRun r = Report("tree", c.extra);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // This must come before the accepted run below, which writes to the same path.
    EXPECT_FALSE(std::filesystem::exists(pdf));
    // The other way round is accepted.
    EXPECT_EQ(Report("tree", {"--tree-orientation", "right", "--tree-name-format", "0"}).status, 0);
}

TEST_F(DrawnReports, AnEmptyHomeGivesTheDefaults) {
    // Hides the folder that the fixture set, so that the empty HOME is all that is left for
    // finding the options file.
    EnvScope noXdg{"XDG_CONFIG_HOME", std::nullopt};
    EnvScope home{"HOME", ""};
    const CliRun r = Report("tree");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string text = PdfText(pdf);
    // Without pdftotext only the exit status is checked. "J. Smith" shows that the default name
    // format is in force.
    if (!text.empty()) {
        EXPECT_NE(text.find("J. Smith"), std::string::npos) << text;
    }
}
