/*
 * Checks list, info and convert on native databases through in-process runs, comparing exit
 * status, standard output and standard error, often word for word. Input is either the stored
 * old-format file or a sample that WriteSample builds through the document class and saves to a
 * temporary folder. Status 0 means the command did its work, 1 that opening or saving failed, and
 * 2 that the command line itself was wrong. Since the runs share the test's process, an option
 * that sets a global must be undone before the command returns.
 */
#include "cli/CliRun.h"
#include "document/CKinfolioDoc.h"
#include "document/DocTestHelpers.h"
#include "records/CGenDate.h"
#include "support/ScriptedUiHost.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The macro must expand to a string literal, since it is joined to the file name at compile time.
const std::string kOldFile = KINFOLIO_TEST_DATA "/old-text-1000.fam";

// A small database written by the program.
std::string WriteSample(const TempDir& dir) {
    // The document lives only inside this function; the tests see just the saved file, so what
    // they check has gone through a save and a load.
    ScriptedUiHost host;
    CKinfolioDoc doc(host);
    CPerson& ann = AddPerson(doc, "Ann Smith", {"John Smith"});
    ann.m_nSex = CPerson::kFemale;
    ann.SetBornText("3/12/1850");
    // The backslashes here, and the quotes and line break in the biography, are there to be
    // escaped in the JSON.
    ann.m_strPicture = "C:\\PICS\\ANN.BMP";
    ann.m_strBiography = "Said \"hi\".\r\nLeft.";
    AddPerson(doc, "John Smith").SetDiedText("1900");
    // Mary Jones is never added as a person, so she appears in the partnership but not among the
    // persons.
    AddPartner(doc, "John Smith", "Mary Jones", "6/1849");
    doc.GoToPerson("Ann Smith");
    const std::string path = dir.Path("sample.fam");
    // EXPECT is needed here: a gtest ASSERT returns without a value and does not compile in a
    // function that returns a string.
    EXPECT_TRUE(doc.OnSaveDocument(path));
    return path;
}

} // namespace

TEST(Cli, ListJsonHasTheDocumentedShape) {
    TempDir dir;
    // The _dmy arrays hold day, month and year, with 0 for a part not given: 3/12/1850 gives
    // [12,3,1850], 6/1849 gives [0,6,1849] and 1900 gives [0,0,1900].
    const CliRun r = Cli({"list", WriteSample(dir), "--json"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // Registry order: Ann Smith (bucket 1) before John Smith (bucket 12).
    EXPECT_EQ(
        r.out,
        R"({"format":"1.002","current":"Ann Smith","persons":[)"
        R"({"name":"Ann Smith","sex":"F","born":"3/12/1850","died":"","born_dmy":[12,3,1850],)"
        R"("died_dmy":[0,0,0],"picture":"C:\\PICS\\ANN.BMP","biography":"Said \"hi\".\r\nLeft.",)"
        R"("ancestors":["John Smith"]},)"
        R"({"name":"John Smith","sex":"M","born":"","died":"1900","born_dmy":[0,0,0],)"
        R"("died_dmy":[0,0,1900],"picture":"","biography":"","ancestors":[]}],)"
        R"("partnerships":[{"partner1":"John Smith","partner2":"Mary Jones","began":"6/1849",)"
        R"("ended":"","began_dmy":[0,6,1849],"ended_dmy":[0,0,0]}],"messages":[]})"
        "\n");
}

TEST(Cli, AltDateOrderGovernsReadingAndShowing) {
    const CliRun usual = Cli({"list", kOldFile, "--json"});
    EXPECT_NE(usual.out.find(R"("born":"3/12/1850","died":"1910","born_dmy":[12,3,1850])"),
              std::string::npos);
    // For the old file the shown text stays the same and its reading changes: 3/12/1850 is now day
    // 3 of month 12.
    const CliRun alt = Cli({"list", kOldFile, "--json", "--alt-date-order"});
    EXPECT_NE(alt.out.find(R"("born":"3/12/1850","died":"1910","born_dmy":[3,12,1850])"),
              std::string::npos);
    EXPECT_NE(alt.out.find(R"("format":"1.000")"), std::string::npos);
    // A flag left set would change how later tests in this process read and show dates.
    EXPECT_FALSE(g_bAltDateOrder) << "the option lasts for the command only";

    TempDir dir;
    // WriteSample runs before Cli, so the sample is saved under the usual order as day 12, month
    // 3; the option then shows it day first, as 12/3/1850.
    const CliRun shown = Cli({"list", WriteSample(dir), "--json", "--alt-date-order"});
    EXPECT_NE(shown.out.find(R"("born":"12/3/1850")"), std::string::npos);
}

TEST(Cli, MessagesGoToStandardErrorAndIntoTheJson) {
    TempDir dir;
    // Text that no reader recognises still opens, so the format is null and the status 0; a
    // missing file, below, gives 1.
    const CliRun r = Cli({"list", dir.Write("notes.txt", "just text\n"), "--json"});
    EXPECT_EQ(r.status, 0) << "the file opened, as an empty database";
    EXPECT_EQ(r.err, "Kinfolio: Not a valid Lineagebook File\n");
    EXPECT_EQ(r.out, R"({"format":null,"current":"","persons":[],"partnerships":[],)"
                     R"("messages":[{"caption":"Kinfolio","text":"Not a valid Lineagebook File"}]})"
                     "\n");

    const std::string missing = dir.Path("missing.fam");
    const CliRun m = Cli({"list", missing, "--json"});
    EXPECT_EQ(m.status, 1);
    EXPECT_EQ(m.err, "Kinfolio: " + missing +
                         "\nCannot find this file.\nPlease verify that the correct path and file "
                         "name are given.\n");
    // In the raw string \n is a backslash and an n, the JSON escape, whereas standard error above
    // has a real line break.
    EXPECT_NE(m.out.find(R"("text":")" + missing + R"(\nCannot find this file.)"),
              std::string::npos);
}

TEST(Cli, InfoShowsFormatCountsAndCurrentPerson) {
    const CliRun r = Cli({"info", kOldFile});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "format: 1.000\npersons: 3\npartnerships: 1\nancestors: 4\npictures: 1\n"
                     "current: Ann Smith\n");

    TempDir dir;
    // The first 60 bytes keep the header but lose the rest, which gives a different message from
    // the damaged header in the convert test below.
    const CliRun hostile =
        Cli({"info", dir.Write("cut.fam", ReadAll(WriteSample(dir)).substr(0, 60))});
    EXPECT_EQ(hostile.status, 1);
    EXPECT_EQ(hostile.err, "Kinfolio: Unexpected file format.\n");
}

TEST(Cli, ConvertOpensAndSavesAsTheProgramDoes) {
    TempDir dir;
    const std::string out = dir.Path("SMITH.FAM");
    const CliRun r = Cli({"convert", kOldFile, out});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The version rises from 1.000 to 1.002 while the counts and the current person stay as in the
    // old file.
    const CliRun info = Cli({"info", out});
    EXPECT_EQ(info.out, "format: 1.002\npersons: 3\npartnerships: 1\nancestors: 4\npictures: 1\n"
                        "current: Ann Smith\n");

    // Converting a file already in the current format must reproduce it byte for byte.
    const CliRun again = Cli({"convert", out, dir.Path("COPY.FAM")});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(ReadAll(dir.Path("COPY.FAM")), ReadAll(out));

    const CliRun failed = Cli({"convert", out, dir.Path("no/such/folder/X.FAM")});
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("Cannot find this file."), std::string::npos);
}

TEST(Cli, ConvertOfAFileNoReaderTakesWritesNothing) {
    TempDir dir;
    std::string damaged = ReadAll(WriteSample(dir));
    damaged[5] = '-'; // a header byte
    const std::string in = dir.Write("damaged.fam", damaged);
    const std::string out = dir.Path("OUT.FAM");
    // List accepts such a file as an empty database, but convert must stop, or it would save that
    // empty database. With the source as its own target, that would destroy the user's data.
    for (const std::string& target : {out, in}) {
        const CliRun r = Cli({"convert", in, target});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "Kinfolio: Not a valid Lineagebook File\n");
    }
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_EQ(ReadAll(in), damaged);
}

TEST(Cli, ConvertSaysWhatASourceOrATargetIs) {
    TempDir dir;
    // The folder bears the .fam extension, so the refusal cannot come from the name.
    const std::string folder = dir.Path("folder.fam");
    std::filesystem::create_directories(folder);
    const std::string in = WriteSample(dir);
    struct Case {
        std::string in, out, message;
    } cases[] = {
        {folder, dir.Path("OUT.FAM"), "Unable to read from " + folder + ", it is a folder."},
        {in, folder, "Unable to write to " + folder + ", it is a folder."},
        {in, "/dev/null", "Unable to write to /dev/null, it is a device, not a file."},
    };
    for (const Case& c : cases) {
        const CliRun r = Cli({"convert", c.in, c.out});
        EXPECT_EQ(r.status, 1) << c.message;
        EXPECT_EQ(r.err, "Kinfolio: " + c.message + "\n");
    }
    // The first case names this target, but its source could not be read, so nothing may be
    // created.
    EXPECT_FALSE(std::filesystem::exists(dir.Path("OUT.FAM")));
}

TEST(Cli, AWrongCommandLineExitsWith2) {
    // In order: no command, an unknown command, a missing file, one file too many, a missing
    // target and an unknown option. None of the files named need exist, as the words are refused
    // first.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{},
                                               {"nonsense"},
                                               {"list"},
                                               {"list", "a", "b"},
                                               {"convert", "in"},
                                               {"info", "x", "--colour"}}) {
        const CliRun r = Cli(args);
        EXPECT_EQ(r.status, 2) << (args.empty() ? "" : args[0]);
        EXPECT_FALSE(r.err.empty());
    }
    // Help is asked for, not an error: it needs no file, goes to standard output and ends with 0.
    const CliRun help = Cli({"list", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--alt-date-order"), std::string::npos);
}
