/*
 * Runs the report command on a small saved family and checks the PDF or page images it writes, its
 * messages and its exit status. The fixture fixes today's date and saves the file; each test then
 * hands that file to the command. The PDFs are read back as text, while the images are compared
 * with those made by driving the setup dialog's objects directly, as a user would. The sort key
 * and the left margin are globals shared by both ways, so they are set back between runs.
 */
#include "cli/CliRun.h"
#include "cli/PdfText.h"
#include "cli/drawing/GuiSession.h"
#include "document/CKinfolioDoc.h"
#include "document/DocTestHelpers.h"
#include "document/PrintOptions.h"
#include "platform/Clock.h"
#include "qtsurface/ReportFileWriter.h"
#include "reports/ReportKinds.h"
#include "support/ScriptedUiHost.h"

#include <QImage>

#include <gtest/gtest.h>

#include <sstream>

// The report command draws with Qt's fonts; fontconfig keeps some memory to the end of the
// process, which the leak checker would otherwise count against the test.
extern "C" const char* __lsan_default_suppressions() {
    // The sanitizer's runtime finds this function by its exact name, and ignores a leak when a
    // frame of its stack matches one of these patterns.
    return "leak:libfontconfig\nleak:libQt6Gui\nleak:libQt6Core\n";
}

// The leak checker sizes a thread-local block that glibc allocated for a loaded library (Qt's
// plugins have them) by the heap word before it, which may be anything: it then scans a wild
// range and dies at the end of the run. Those blocks are not ours to check.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

namespace {

class ReportCommand : public ::testing::Test {
protected:
    // Today is fixed because being alive depends on age: Bob Old, born in 1890, is past 100 in
    // 2024 whenever the test runs. Zed's birthday, January 2, comes before Ann's, January 3,
    // though he is ten years younger, so sorting by birth date would give the other order.
    void SetUp() override {
        clock_today::SetToday({2024, 3, 5});
        ScriptedUiHost host;
        CKinfolioDoc doc(host);
        AddPerson(doc, "Ann Smith").SetBornText("1/3/1950");
        AddPerson(doc, "Zed Adams").SetBornText("1/2/1960");
        AddPerson(doc, "Bob Old").SetBornText("3/4/1890"); // past 100: not alive
        AddPerson(doc, "Cy Young").SetBornText("1970");    // no month
        doc.GoToPerson("Ann Smith");
        file = dir.Path("SMITH.FAM");
        ASSERT_TRUE(doc.OnSaveDocument(file));
    }
    // The fixed date would otherwise stay in force for the tests that run after this one.
    void TearDown() override { clock_today::ClearToday(); }

    // The page images a user gets who opens the file, clicks "&Birthdays", confirms both dialogs
    // and saves the preview's pages.
    std::vector<QImage> AsAUserMakesIt(void (*change)(CReportSetupDlg&) = nullptr) {
        // The steps keep the user's order: the presets first, then the changes, which the presets
        // could otherwise overwrite, then OK, and the drawing last. Failures are reported with
        // EXPECT because ASSERT cannot be used in a function that returns a value.
        EnsureGuiSession();
        ScriptedUiHost host;
        CKinfolioDoc doc(host);
        EXPECT_TRUE(doc.OnOpenDocument(file));
        CReportSetupDlg& setup = doc.m_reportSetup;
        setup.ApplyPresets(kReportBirthdays);
        if (change)
            change(setup);
        setup.m_peopleDlg.OnOK();
        setup.m_nReportKind = kReportBirthdays;
        const std::string folder = dir.Path("user");
        const ReportFileResult r = ReportFileWriter::WritePngs(
            doc, QString::fromStdString(folder),
            QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        // The sort key is a global that outlives doc, so it is set to 1 for the runs that follow.
        g_nSortOrder = 1;
        return Images(folder, r.pages);
    }

    // The file names depend on the number of pages, so pages must be the count that was written. A
    // file that cannot be loaded gives a null image, not an error.
    static std::vector<QImage> Images(const std::string& folder, int pages) {
        std::vector<QImage> images;
        for (int p = 1; p <= pages; ++p)
            images.emplace_back(QString::fromStdString(folder + "/") +
                                ReportFileWriter::PngName(p, pages));
        return images;
    }

    TempDir dir;
    std::string file;
};

} // namespace

TEST_F(ReportCommand, BirthdaysAsAPdf) {
    const std::string pdf = dir.Path("b.pdf");
    const CliRun r = Cli({"report", file, "--kind", "birthdays", "-o", pdf});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, pdf + ": 1 page\n");
    const std::string bytes = ReadAll(pdf);
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    // The character after the word is part of each pattern, so that the page tree's "/Type /Pages"
    // is not counted as a page.
    EXPECT_EQ(Count(bytes, "/Type /Page\n") + Count(bytes, "/Type /Page\r") +
                  Count(bytes, "/Type /Page/") + Count(bytes, "/Type /Page "),
              1u);
    // The living persons with a birth month, in birthday order; the rest left out.
    const std::string text = PdfText(pdf);
    // Without this check an empty text, as from a missing pdftotext, would satisfy the tests below
    // that a name is absent.
    ASSERT_FALSE(text.empty()) << "pdftotext found no text in " << pdf;
    // This finds the first "January" on the page. It can lie before Zed's date only if the word
    // also stands above the entries by itself, as a month's heading.
    const size_t january = text.find("January");
    const size_t zed = text.find("January 2, 1960");
    const size_t ann = text.find("January 3, 1950");
    ASSERT_NE(january, std::string::npos) << text;
    ASSERT_NE(zed, std::string::npos) << text;
    ASSERT_NE(ann, std::string::npos) << text;
    EXPECT_LT(january, zed);
    EXPECT_LT(zed, ann);
    EXPECT_LT(text.find("Zed Adams"), text.find("Ann Smith")) << text;
    EXPECT_EQ(text.find("Bob Old"), std::string::npos) << text;
    EXPECT_EQ(text.find("Cy Young"), std::string::npos) << text;
}

TEST_F(ReportCommand, KindDoesWhatTheButtonAndBothOksDo) {
    const std::string folder = dir.Path("cli");
    const CliRun r = Cli({"report", file, "--kind", "birthdays", "--png", folder});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<QImage> cli = Images(folder, 1);
    // The size also proves that the page was loaded: two null images would compare as equal
    // further down.
    ASSERT_EQ(cli[0].size(), QSize(2550, 3300)) << "a letter page at 300 units per inch";
    const std::vector<QImage> user = AsAUserMakesIt();
    ASSERT_EQ(user.size(), 1u);
    EXPECT_TRUE(cli[0] == user[0]);
    EXPECT_EQ(g_nSortOrder, 1) << "the command puts the program's sort key back";

    // Options override the presets, as a user changing the fields before OK.
    const CliRun byName = Cli({"report", file, "--kind", "birthdays", "--png", folder, "--sort",
                               "first", "--no-alive", "--margin-left", "1"});
    ASSERT_EQ(byName.status, 0) << byName.err;
    // The lambda makes the same three changes as the options above: sort order 1 for "first",
    // persons no longer alive let in, and a left margin of 1. It captures nothing, so it can be
    // passed as a plain function pointer.
    const std::vector<QImage> changed = AsAUserMakesIt([](CReportSetupDlg& s) {
        s.m_peopleDlg.m_nSortOrder = 1;
        s.m_peopleDlg.m_bOnlyAlive = false;
        g_fMarginLeft = 1;
    });
    // The lambda left the global margin at 1, and later reports in this process would be drawn
    // with it.
    g_fMarginLeft = 0.25f;
    EXPECT_TRUE(Images(folder, 1)[0] == changed[0]);
    // The changes must show on the page, or the comparison above would also hold if both ways
    // ignored them.
    EXPECT_FALSE(changed[0] == user[0]);
    EXPECT_FLOAT_EQ(g_fMarginLeft, 0.25f);
}

// Status 2 stands for arguments that are refused, status 1 for files that cannot be read or
// written. Several values lie just outside their range, such as 10000 ancestors where 9999 is the
// most, or a picture size of 0 where 1 is the least.
TEST_F(ReportCommand, WrongValuesAreRefusedWithTheDialogsMessages) {
    const std::string pdf = dir.Path("x.pdf");
    struct Case {
        std::vector<std::string> extra;
        const char* message;
    } cases[] = {
        {{"--kind", "pie", "-o", pdf}, "--kind: Please choose one of details|mosaic|birthdays|"},
        {{"--kind", "birthdays"}, "Please give -o OUT.pdf or --png DIR."},
        {{"--kind", "birthdays", "-o", pdf, "--ancestors", "10000"},
         "--ancestors: Please enter an integer between 0 and 9999."},
        {{"--kind", "birthdays", "-o", pdf, "--descendants", "two"},
         "--descendants: Please enter an integer."},
        {{"--kind", "birthdays", "-o", pdf, "--picture-size", "0"},
         "--picture-size: Please enter an integer between 1 and 9."},
        {{"--kind", "birthdays", "-o", pdf, "--margin-top", "11.5"},
         "--margin-top: Please enter a number between 0 and 11."},
        {{"--kind", "birthdays", "-o", pdf, "--margin-left", "8.5"},
         "--margin-left: Please enter a number between 0 and 8."},
        {{"--kind", "birthdays", "-o", pdf, "--sort", "age"},
         "--sort: Please choose one of last|first|birthdate|birthday|picture|none."},
        {{"--kind", "birthdays", "-o", pdf, "--person", "Nobody Here"},
         "--person: nobody is called \"Nobody Here\""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"report", file};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const CliRun r = Cli(args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // While a kind's report is missing, the command says so and names those that are there.
    for (const ReportKind& k : ReportKinds()) {
        // A kind with a create function has its report and is passed over; once all kinds have
        // one, this loop checks nothing.
        if (k.create)
            continue;
        const CliRun r = Cli({"report", file, "--kind", std::string(k.keyword), "-o", pdf});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("the " + std::string(k.name) + " report is not built yet; built: "),
                  std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find("birthdays"), std::string::npos) << r.err;
    }
    // None of the refused runs above may leave a file behind, which is why they all share this one
    // path.
    EXPECT_FALSE(std::filesystem::exists(pdf));

    // The two outputs exclude each other, just as giving neither is refused above.
    const CliRun both = Cli({"report", file, "--kind", "birthdays", "-o", pdf, "--png", "d"});
    EXPECT_EQ(both.status, 2);
    const CliRun unwritable =
        Cli({"report", file, "--kind", "birthdays", "-o", dir.Path("no/such/folder/b.pdf")});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find("Cannot write"), std::string::npos) << unwritable.err;
    const CliRun missing = Cli({"report", dir.Path("none.fam"), "--kind", "birthdays", "-o", pdf});
    EXPECT_EQ(missing.status, 1);
}

TEST_F(ReportCommand, PersonNamesTheCurrentPersonInAnyCase) {
    const std::string pdf = dir.Path("g.pdf");
    // Ann was made the current person before the file was saved, so the command has to move to
    // Zed. With no generations up or down, the genetic choice leaves him alone.
    const CliRun r = Cli({"report", file, "--kind", "birthdays", "-o", pdf, "--person", "zed adams",
                          "--genetic", "--ancestors", "0", "--descendants", "0"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, pdf + ": 1 page\n");
    // Only the person named, not the others of the file.
    const std::string text = PdfText(pdf);
    // Finding Zed first shows that there is text at all, so that Ann's absence means something.
    EXPECT_NE(text.find("Zed Adams"), std::string::npos) << text;
    EXPECT_EQ(text.find("Ann Smith"), std::string::npos) << text;
}
