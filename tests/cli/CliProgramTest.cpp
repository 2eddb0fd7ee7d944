// kinfolio-cli as a user starts it: the program loads its drawing part from its own folder, and
// only for a command that draws; without the part the drawing fails with the reason and every
// other command works as before.
#include "cli/CliRun.h"
#include "document/CKinfolioDoc.h"
#include "document/DocTestHelpers.h"
#include "support/ScriptedUiHost.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

const std::string kProgram = KINFOLIO_CLI_PROGRAM;

// The program started in `folder` with the words given; `env` goes before it on the shell's
// line. Every word is a path or an option made by the test.
CliRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                  const std::string& folder, const std::string& env = "") {
    const TempDir streams;
    const std::string out = streams.Path("out"), err = streams.Path("err");
    // In a build with the leak checker, what fontconfig and Qt keep to the end is no leak of
    // ours, nor are the thread-local blocks of Qt's plugins (see ReportCommandTest.cpp).
    std::string line = "cd '" + folder + "' && LSAN_OPTIONS=suppressions='" +
                       KINFOLIO_LSAN_SUPPRESSIONS + "' ASAN_OPTIONS=intercept_tls_get_addr=0 " +
                       env + " '" + program + "'";
    for (const std::string& a : args)
        line += " '" + a + "'";
    line += " >'" + out + "' 2>'" + err + "'";
    const int raw = std::system(line.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadAll(out), ReadAll(err)};
}

class CliProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // A database whose current person has a photo in a format that Qt reads, not the core.
        QImage photo(12, 16, QImage::Format_RGB32);
        photo.fill(QColor(200, 40, 40));
        const std::string png = dir.Path("ann.png");
        ASSERT_TRUE(photo.save(QString::fromStdString(png), "PNG"));
        ScriptedUiHost host;
        CKinfolioDoc doc(host);
        AddPerson(doc, "Ann Smith").SetPicture(png);
        AddPerson(doc, "Bob Smith");
        doc.GoToPerson("Ann Smith");
        photoFile = dir.Path("PHOTO.FAM");
        ASSERT_TRUE(doc.OnSaveDocument(photoFile));
        plainFile = dir.Write("plain.ged", "0 HEAD\n1 CHAR ASCII\n0 @I1@ INDI\n1 NAME Cy /Lee/\n"
                                           "0 TRLR\n");
    }

    // The program copied alone into a folder of its own.
    std::string Alone() {
        const std::string copy = alone.Path("kinfolio-cli");
        fs::copy_file(kProgram, copy);
        return copy;
    }

    TempDir dir;
    TempDir alone;
    std::string photoFile, plainFile;
};

} // namespace

TEST_F(CliProgram, LoadsItsDrawingPartFromBesideTheRealProgram) {
    // Started through a link in another folder, the part is still found beside the program.
    const std::string link = alone.Path("kinfolio-cli");
    fs::create_symlink(kProgram, link);
    const std::string loaded = dir.Path("loaded"), linked = dir.Path("linked");
    const CliRun program = RunProgram(
        link, {"report", photoFile, "--kind", "mosaic", "--png", loaded}, dir.path().string());
    const CliRun inProcess = Cli({"report", photoFile, "--kind", "mosaic", "--png", linked});
    ASSERT_EQ(program.status, 0) << program.err;
    ASSERT_EQ(inProcess.status, 0) << inProcess.err;
    EXPECT_EQ(program.out, loaded + ": 1 page\n");
    const std::string page = "page-001.png";
    EXPECT_EQ(ReadAll(loaded + "/" + page), ReadAll(linked + "/" + page))
        << "the loaded part draws as the linked one";

    // The photo of the current person is read on open, also by a command that draws nothing.
    const CliRun info = RunProgram(kProgram, {"info", photoFile}, dir.path().string());
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_EQ(info.out, Cli({"info", photoFile}).out);
    EXPECT_EQ(info.err, "") << "the photo was decoded";
}

TEST_F(CliProgram, WithoutItsPartOnlyWhatDrawsFails) {
    const std::string program = Alone();
    const std::string missing = alone.Path("kinfolio-cli-drawing.so") + " is missing";
    // Neither the current folder nor the library path is where the part is looked for.
    const std::string realFolder = fs::path(kProgram).parent_path().string();
    const std::string env = "LD_LIBRARY_PATH='" + realFolder + "'";

    const CliRun plain = RunProgram(program, {"info", plainFile}, realFolder, env);
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out, Cli({"info", plainFile}).out);
    EXPECT_EQ(plain.err, "");

    const std::string pdf = dir.Path("out.pdf");
    const CliRun report =
        RunProgram(program, {"report", plainFile, "--kind", "mosaic", "-o", pdf}, realFolder, env);
    EXPECT_EQ(report.status, 1);
    EXPECT_EQ(report.out, "");
    EXPECT_EQ(report.err, "kinfolio-cli report: cannot make PDF/PNG: " + missing + "\n");
    EXPECT_FALSE(fs::exists(pdf));

    // The photo goes unread: the command says why and does not end as a success.
    const CliRun photo = RunProgram(program, {"info", photoFile}, realFolder, env);
    EXPECT_EQ(photo.status, 1);
    EXPECT_EQ(photo.out, Cli({"info", photoFile}).out);
    EXPECT_NE(
        photo.err.find("kinfolio-cli: cannot read pictures other than bitmaps: " + missing + "\n"),
        std::string::npos)
        << photo.err;
}
