/*
 * Runs the command line in process on small GEDCOM files and checks exit status, both streams and
 * the files written. Test data goes into a temporary folder, and results are judged through the
 * program itself: what convert writes is opened again with list or info, so reading and writing
 * are checked against each other. The tests share only the constant kGedcom and can run in any
 * order.
 */
#include "cli/CliRun.h"
#include "document/DocTestHelpers.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The high bytes are ANSI: C5 is Å, D6 is Ö and F6 is ö. A hex escape runs on through every
// following hex digit, so the letter after one must not be 0-9 or A-F unless the literal is split
// there.
const char* const kGedcom = "0 HEAD\r\n1 CHAR ANSI\r\n"
                            "0 @I1@ INDI\r\n1 NAME \xC5SA /NYSTR\xD6M/\r\n1 SEX F\r\n"
                            "1 OCCU Weaver\r\n"
                            "0 @I2@ INDI\r\n1 NAME Per /Nystr\xF6m/\r\n1 SEX M\r\n"
                            "0 @F1@ FAM\r\n1 HUSB @I2@\r\n1 WIFE @I1@\r\n"
                            "1 MARR\r\n2 DATE 1 JUN 1905\r\n"
                            "0 TRLR\r\n";

} // namespace

TEST(CliGedcom, InfoAndListShowAnImportedFile) {
    TempDir dir;
    const std::string path = dir.Write("family.txt", kGedcom); // found by content, not by name
    const CliRun info = Cli({"info", path});
    EXPECT_EQ(info.status, 0);
    EXPECT_NE(info.out.find("format: GEDCOM\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("persons: 2\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("partnerships: 1\n"), std::string::npos) << info.out;

    const CliRun list = Cli({"list", path, "--json"});
    EXPECT_EQ(list.status, 0);
    EXPECT_TRUE(list.out.starts_with(R"({"format":"GEDCOM",)")) << list.out;
    // The source has ÅSA /NYSTRÖM/, so this covers both the decoding to UTF-8 and the change from
    // capitals.
    EXPECT_NE(list.out.find(R"("name":"Åsa Nyström","sex":"F")"), std::string::npos);
    // An occupation has no field of its own in the list; it arrives in the biography as tag,
    // colon, value and full stop.
    EXPECT_NE(list.out.find(R"("biography":"OCCU: Weaver. ")"), std::string::npos);
}

TEST(CliGedcom, LimitGedcomLeavesTheOtherFactsOut) {
    TempDir dir;
    const std::string path = dir.Write("family.ged", kGedcom);
    const CliRun list = Cli({"list", path, "--json", "--limit-gedcom"});
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.out.find("OCCU"), std::string::npos) << list.out;
    // Without this check an empty list would also pass the search for the absent OCCU.
    EXPECT_NE(list.out.find(R"("name":"Åsa Nyström")"), std::string::npos);
}

TEST(CliGedcom, ConvertReadsAndWritesGedcom) {
    TempDir dir;
    const std::string ged = dir.Write("family.ged", kGedcom);
    const std::string fam = dir.Path("family.fam");
    ASSERT_EQ(Cli({"convert", ged, fam}).status, 0);
    EXPECT_NE(Cli({"info", fam}).out.find("format: 1.002\n"), std::string::npos);

    // The capital extension must still select GEDCOM for writing.
    const std::string back = dir.Path("again.GED");
    ASSERT_EQ(Cli({"convert", fam, back}).status, 0);
    const std::string written = ReadAll(back);
    EXPECT_TRUE(written.starts_with("0 HEAD\r\n1 SOUR Kinfolio\r\n")) << written;
    EXPECT_NE(written.find("1 CHAR UTF-8\r\n"), std::string::npos);

    const CliRun again = Cli({"list", back, "--json"});
    EXPECT_TRUE(again.out.starts_with(R"({"format":"GEDCOM",)")) << again.out;
    EXPECT_NE(again.out.find(R"("name":"Åsa Nyström")"), std::string::npos);
    // 1 JUN 1905 has passed through the .fam file and back, and is shown month first.
    EXPECT_NE(again.out.find(R"("began":"6/1/1905")"), std::string::npos);
}

TEST(CliGedcom, ReferenceFaultsOfAFileAreOneSummaryOnTheErrorStream) {
    TempDir dir;
    // I1 and I2 are each defined twice and I9 is never defined, which gives the counts 2 and 1
    // below.
    const std::string path =
        dir.Write("damaged.ged", "0 HEAD\n0 @I1@ INDI\n0 @I1@ INDI\n0 @I2@ INDI\n0 @I2@ INDI\n"
                                 "0 @F1@ FAM\n1 CHIL @I9@\n0 TRLR\n");
    const CliRun info = Cli({"info", path});
    EXPECT_EQ(info.status, 0);
    EXPECT_EQ(info.err, "Kinfolio: GEDCOM errors in this file:\n"
                        "2 references assigned to two individuals: \"I1\", \"I2\"\n"
                        "1 reference to an individual that is not in the file: \"I9\"\n");
    // Each INDI record becomes a person, even when its reference is already taken: 2 + 2 = 4.
    EXPECT_NE(info.out.find("persons: 4\n"), std::string::npos) << info.out;
}

TEST(CliGedcom, ConvertWritesTheGedcomFormAsked) {
    TempDir dir;
    const std::string ged = dir.Write("family.ged", kGedcom);
    // An empty form gives no option at all and must yield the same version as asking for 5.0.
    struct Case {
        std::vector<std::string> form;
        const char* version; // the GEDC line's
    } cases[] = {
        {{}, "1 GEDC\r\n2 VERS 5.0\r\n"},
        {{"--gedcom", "5.0"}, "1 GEDC\r\n2 VERS 5.0\r\n"},
        {{"--gedcom", "5.5.1"}, "1 GEDC\r\n2 VERS 5.5.1\r\n2 FORM LINEAGE-LINKED\r\n"},
    };
    for (const Case& c : cases) {
        const std::string out = dir.Path("out.ged");
        std::vector<std::string> args = {"convert", ged, out};
        args.insert(args.end(), c.form.begin(), c.form.end());
        ASSERT_EQ(Cli(args).status, 0) << c.version;
        const std::string written = ReadAll(out);
        EXPECT_NE(written.find(c.version), std::string::npos) << written;
        const CliRun again = Cli({"list", out, "--json"});
        EXPECT_NE(again.out.find(R"("began":"6/1/1905")"), std::string::npos) << again.out;
    }
    // 5.5 is refused, not rounded to a neighbour, and the message must name the accepted 5.5.1.
    const CliRun wrong = Cli({"convert", ged, dir.Path("x.ged"), "--gedcom", "5.5"});
    EXPECT_NE(wrong.status, 0);
    EXPECT_NE(wrong.err.find("5.5.1"), std::string::npos) << wrong.err;
}
