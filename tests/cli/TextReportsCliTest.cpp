/*
 * Runs the command line's report command on a small saved family and compares the PDF it writes
 * with the same report drawn in process. The fixture builds and saves the family file; a test
 * passes that file, or a changed copy, to Cli and reads the PDF back with PdfText. The main test
 * takes its reference from Recorded, which draws onto a RecordingSurface, so a string has to
 * appear in both outputs. The shared state is the saved file, the date set for the test and the
 * global sort order, and the fixture puts the last two back.
 */
#include "cli/CliRun.h"
#include "cli/PdfText.h"
#include "cli/drawing/GuiSession.h"
#include "document/CKinfolioDoc.h"
#include "document/DocTestHelpers.h"
#include "document/PrintOptions.h"
#include "platform/Clock.h"
#include "reports/ReportKinds.h"
#include "reports/ReportRun.h"
#include "support/RecordingSurface.h"
#include "support/ScriptedUiHost.h"
#include "support/SmallBitmap.h"

#include <gtest/gtest.h>

namespace {

// Runs of blanks as one: a PDF reader sets out the words by their positions.
std::string Collapsed(const std::string& s) {
    std::string out;
    // A blank is dropped when the last kept character is a blank too, so "a   b" becomes "a b".
    // Line breaks are kept, and a leading run shrinks to one blank.
    for (char c : s)
        if (c != ' ' || out.empty() || out.back() != ' ')
            out += c;
    return out;
}

// The strings of the recorded drawing calls, without the blanks the flowing adds after words.
std::vector<std::string> DrawnTexts(const RecordingSurface& dc) {
    std::vector<std::string> texts;
    for (const std::string& line : dc.Lines()) {
        if (line.rfind("text ", 0) != 0 && line.rfind("drawtext ", 0) != 0)
            continue;
        // The first and the last quote on the line bound the string, so quotes inside the drawn
        // text stay part of it.
        const size_t open = line.find('"');
        const size_t close = line.rfind('"');
        std::string t = line.substr(open + 1, close - open - 1);
        while (!t.empty() && t.front() == ' ')
            t.erase(t.begin());
        while (!t.empty() && t.back() == ' ')
            t.pop_back();
        // Strings made of blanks alone are trimmed to nothing and left out; an empty string would
        // be found in any PDF text and prove nothing.
        if (!t.empty())
            texts.push_back(Collapsed(t));
    }
    return texts;
}

class TextReports : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed date keeps whatever depends on today the same from run to run; TearDown removes
        // it again.
        clock_today::SetToday({2024, 3, 5});
        ScriptedUiHost host;
        CKinfolioDoc doc(host);
        AddPerson(doc, "Ann Smith").SetBornText("1/3/1880");
        CPerson& john = AddPerson(doc, "John Paul Smith", {"Ann Smith"});
        john.SetBornText("3/4/1901");
        john.SetDiedText("5/6/1950");
        john.SetBiography("Farmer at York.");
        john.SetPicture(dir.Write("john.bmp", SmallBitmapFile(30, 40)));
        AddPerson(doc, "Kate Smith", {"Ann Smith"}).SetBornText("1905");
        AddPerson(doc, "Mary Jones").SetBornText("2/2/1903");
        AddPerson(doc, "Tom Smith", {"John Paul Smith", "Mary Jones"}).SetBornText("7/7/1930");
        AddPartner(doc, "John Paul Smith", "Mary Jones", "1/1/1925");
        // The current person is saved with the file, and the descendents report starts from it, so
        // this has to come before the save.
        doc.GoToPerson("John Paul Smith");
        file = dir.Path("SMITH.FAM");
        // A fatal failure here makes GoogleTest skip the test body, so no test runs on a file that
        // was not written.
        ASSERT_TRUE(doc.OnSaveDocument(file));
    }
    void TearDown() override { clock_today::ClearToday(); }

    // The texts the same report draws when a user picks its button and confirms both dialogs,
    // recorded call by call.
    std::vector<std::string> Recorded(int16_t kind) {
        ScriptedUiHost host;
        CKinfolioDoc doc(host);
        // EXPECT rather than ASSERT, because the fatal form cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(doc.OnOpenDocument(file));
        doc.m_reportSetup.ApplyPresets(kind);
        doc.m_reportSetup.m_peopleDlg.OnOK();
        doc.m_reportSetup.m_nReportKind = kind;
        RecordingSurface dc;
        std::vector<std::string> texts;
        ReportRun run(doc, dc);
        for (int p = 1; p <= run.PageCount(); ++p) {
            // Without clearing, the texts of earlier pages would be collected again with each new
            // page.
            dc.Clear();
            run.DrawPage(p);
            for (std::string& t : DrawnTexts(dc))
                texts.push_back(std::move(t));
        }
        // The sort order is global and outlives the document, so it is set back to 1 for whatever
        // runs next.
        g_nSortOrder = 1;
        return texts;
    }

    TempDir dir;
    std::string file;
};

} // namespace

// Every string the report draws is real text in the PDF, in the family's real faces.
TEST_F(TextReports, EachReportIsAPdfWhoseTextReadsBack) {
    // John's "Age: 49 (d)" follows from his birth in 1901 and death in 1950, and Tom's "( 7/7/1930
    // - )" has an open end because no death was entered for him.
    struct Case {
        const char* keyword;
        int16_t kind;
        const char* pages;
        std::vector<std::string> expected; // among what is drawn
        std::vector<std::string> faces;
    } cases[] = {
        {"details",
         kReportFullDetails,
         "1 page",
         {"John Paul Smith", "Age: 49 (d)", "Descendents:", "Farmer", "Mary Jones: 1/1/1925 to"},
         {"LiberationSans-Bold", "LiberationSans-Italic"}},
        {"descendents",
         kReportDescendents,
         "1 page",
         {"John Paul Smith ( 3/4/1901 - 5/6/1950 )", "Tom Smith ( 7/7/1930 - )"},
         {"LiberationSans-Bold", "LiberationSans-Italic"}},
        {"individuals",
         kReportIndividuals,
         "1 page",
         {"John Paul Smith", "Ancestors:", "Ann Smith", "Kate Smith", "Age: 49 (d)"},
         {"LiberationSans-Bold", "LiberationSans-Italic"}},
    };
    for (const Case& c : cases) {
        const std::string pdf = dir.Path(std::string(c.keyword) + ".pdf");
        const CliRun r = Cli({"report", file, "--kind", c.keyword, "-o", pdf});
        ASSERT_EQ(r.status, 0) << c.keyword << ": " << r.err;
        EXPECT_EQ(r.out, pdf + ": " + c.pages + "\n");
        EXPECT_EQ(r.err, "") << c.keyword;
        const std::string text = Collapsed(PdfText(pdf));
        ASSERT_FALSE(text.empty()) << "pdftotext found no text in " << pdf;
        const std::vector<std::string> drawn = Recorded(c.kind);
        // These must match a whole drawn string. They guard the reference itself: if Recorded drew
        // little or nothing, the loop after this one would pass without checking much.
        for (const std::string& e : c.expected)
            EXPECT_NE(std::find(drawn.begin(), drawn.end(), e), drawn.end()) << c.keyword << e;
        // The strings may stand anywhere in the PDF text, as their order is not compared. One
        // broken over two lines would not be found, since Collapsed leaves line breaks alone.
        for (const std::string& t : drawn)
            EXPECT_NE(text.find(t), std::string::npos) << c.keyword << ": \"" << t << "\"\n"
                                                       << text;
        const std::string fonts = PdfFonts(pdf);
        for (const std::string& face : c.faces)
            EXPECT_NE(fonts.find(face), std::string::npos) << c.keyword << "\n" << fonts;
    }
}

TEST_F(TextReports, ADatabaseWithoutACurrentPersonHasNoDescendents) {
    ScriptedUiHost host;
    CKinfolioDoc doc(host);
    EXPECT_TRUE(doc.OnOpenDocument(file));
    // Saving after the current person is cleared gives a file with the whole family but no
    // starting point for the report.
    doc.GoToPerson("");
    const std::string empty = dir.Path("EMPTY.FAM");
    ASSERT_TRUE(doc.OnSaveDocument(empty));
    const std::string pdf = dir.Path("none.pdf");
    const CliRun r = Cli({"report", empty, "--kind", "descendents", "-o", pdf});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, pdf + ": 1 page\n");
    // The report still succeeds and has its one page, but no Smith may appear on it.
    EXPECT_EQ(PdfText(pdf).find("Smith"), std::string::npos);
    // Naming a person makes it current first.
    const CliRun named =
        Cli({"report", empty, "--kind", "descendents", "-o", pdf, "--person", "ann smith"});
    // The name is given in lower case and still finds Ann Smith. Tom is her grandson through John,
    // so his name shows that the report goes down more than one generation. The run writes over
    // the first PDF.
    ASSERT_EQ(named.status, 0) << named.err;
    EXPECT_NE(PdfText(pdf).find("Tom Smith"), std::string::npos);
}

// Told once for the run, not once for each page it would stand on.
TEST_F(TextReports, AnUnreadablePictureIsToldOnceOnStandardError) {
    {
        // The inner scope ends the document before the command line opens the file it has just
        // saved again.
        ScriptedUiHost host;
        CKinfolioDoc doc(host);
        ASSERT_TRUE(doc.OnOpenDocument(file));
        // Two bytes are enough to begin like a bitmap and too few to be one. John's picture stays
        // good, so Kate's is the one to be reported.
        doc.LookupPerson("Kate Smith")->SetPicture(dir.Write("kate.bmp", "BM"));
        ASSERT_TRUE(doc.OnSaveDocument(file));
    }
    for (const char* kind : {"details", "individuals"}) {
        const std::string pdf = dir.Path("d.pdf");
        const CliRun r = Cli({"report", file, "--kind", kind, "-o", pdf, "--no-genetic"});
        ASSERT_EQ(r.status, 0) << r.err;
        const size_t told = Count(r.err, "kate.bmp");
        EXPECT_EQ(told, 1u) << kind << "\n" << r.err;
    }
}
