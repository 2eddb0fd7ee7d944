// kinfolio-cli find, relatives and roots.
#include "cli/CliRun.h"
#include "document/CKinfolioDoc.h"
#include "document/DocTestHelpers.h"
#include "document/OldFormNamesFile.h"
#include "support/ScriptedUiHost.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Grandparents Peter and Kate, parents John and Mary, children Ann and Bob, an in-law Sue.
class NavigationCli : public ::testing::Test {
protected:
    // The document lives only in here: the tests see the family through the saved file and through
    // keys, which are taken from the same document so that no test has to spell out the registry
    // order. Parents are added before the children that name them. If saving fails, the ASSERT
    // keeps the test body from running.
    void SetUp() override {
        ScriptedUiHost host;
        CKinfolioDoc doc(host);
        AddPerson(doc, "Peter Smith");
        AddPerson(doc, "Kate Smith");
        AddPerson(doc, "John Paul Smith", {"Peter Smith", "Kate Smith"});
        AddPerson(doc, "Mary Mitchell");
        AddPerson(doc, "Ann Smith", {"John Paul Smith", "Mary Mitchell"});
        AddPerson(doc, "Bob Smith", {"John Paul Smith", "Mary Mitchell"});
        AddPerson(doc, "Sue Jones");
        AddPartner(doc, "John Paul Smith", "Mary Mitchell");
        AddPartner(doc, "Bob Smith", "Sue Jones");
        keys = RegistryKeys(doc);
        path = dir.Path("family.fam");
        ASSERT_TRUE(doc.OnSaveDocument(path));
    }
    // The keys holding the text, in registry order.
    std::vector<std::string> KeysWith(const std::string& text) const {
        // The search minds case, unlike the command's own: with "Smith" it gives five keys, and
        // the command must find the same five for "SMITH".
        std::vector<std::string> found;
        for (const std::string& k : keys)
            if (k.find(text) != std::string::npos)
                found.push_back(k);
        return found;
    }

    TempDir dir;
    std::string path;
    std::vector<std::string> keys;
};

std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines)
        out += l + "\n";
    return out;
}

} // namespace

TEST_F(NavigationCli, FindListsTheMatchesInRegistryOrder) {
    const std::vector<std::string> smiths = KeysWith("Smith");
    CliRun r = Cli({"find", path, "SMITH"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, Lines(smiths));
    EXPECT_EQ(r.err, "");

    // The search goes on behind the second match, which is itself left out: of five Smiths,
    // numbers 2 to 4 counted from zero remain.
    r = Cli({"find", path, "smith", "--after", smiths[1], "--json"});
    std::string json = R"({"matches":[)";
    for (size_t i = 2; i < smiths.size(); ++i)
        json += (i > 2 ? "," : "") + ("\"" + smiths[i] + "\"");
    EXPECT_EQ(r.out, json + "]}\n");

    r = Cli({"find", path, "nobody", "--json"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "{\"matches\":[]}\n");
}

TEST_F(NavigationCli, FindRefusesWhatTheDialogRefuses) {
    // One character more than the limit of 128.
    CliRun r = Cli({"find", path, std::string(129, 'a')});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "Please enter no more than 128 characters.\n");
    // An unknown name to start after is an error that repeats the name, not an empty list of
    // matches.
    r = Cli({"find", path, "smith", "--after", "No Such Person"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("No Such Person"), std::string::npos);
}

TEST_F(NavigationCli, RelativesByGenerationWithTheCounts) {
    CliRun r = Cli({"relatives", path, "john paul smith", "--json"});
    EXPECT_EQ(r.status, 0);
    std::string kids;
    // Brothers and sisters are numbered in registry order, so whichever of the two comes first in
    // keys gets order 1.
    for (const std::string& k : keys)
        if (k == "Ann Smith" || k == "Bob Smith")
            kids +=
                (kids.empty() ? "" : ",") + (R"({"name":")" + k + R"(","generation":1,"order":)" +
                                             (kids.empty() ? "1" : "2") + "}");
    std::string grandparents;
    // The rows follow the registry here too, but the order number is fixed by the parent's place:
    // Peter is 1 and Kate 2, even where Kate's row comes first.
    for (const std::string& k : keys)
        if (k == "Peter Smith" || k == "Kate Smith")
            grandparents += (grandparents.empty() ? "" : ",") +
                            (R"({"name":")" + k + R"(","generation":-1,"order":)" +
                             (k == "Peter Smith" ? "1" : "2") + "}");
    // The whole output is compared, so a row for the wife Mary or the daughter-in-law Sue would
    // fail the test.
    EXPECT_EQ(r.out, R"({"persons":[)" + grandparents +
                         R"(,{"name":"John Paul Smith","generation":0,"order":0},)" + kids +
                         R"(],"ancestor_generations":1,"descendant_generations":1})"
                         "\n");

    // Sue has a partner but neither parents nor children, so she stands alone and both counts are
    // 0.
    r = Cli({"relatives", path, "Sue Jones"});
    EXPECT_EQ(r.out, "generation order name\n0 0 Sue Jones\nAncestor generations: 0\n"
                     "Descendant generations: 0\n");
    r = Cli({"relatives", path, "No Such Person"});
    EXPECT_EQ(r.status, 2);
}

// Roots are the persons without parents, so Mary and Sue, who married in, count as well. They are
// sorted by last name, then first name, and each entry ends in a blank that belongs to the
// expected text.
TEST_F(NavigationCli, RootsLastNameFirst) {
    CliRun r = Cli({"roots", path, "--json"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, R"({"roots":["Jones, Sue ","Mitchell, Mary ","Smith, Kate ","Smith, Peter "]})"
                     "\n");
    r = Cli({"roots", path});
    EXPECT_EQ(r.out, "Jones, Sue \nMitchell, Mary \nSmith, Kate \nSmith, Peter \n");
    // A file that cannot be opened gives status 1; a refused argument gives 2.
    r = Cli({"roots", dir.Path("missing.fam")});
    EXPECT_EQ(r.status, 1);
}

// The typed name has to lead to the stored person in both places that take one: as the person of
// relatives and behind --after. The output must show the name as it was typed.
TEST(NavigationCliOldForms, APersonStoredOutOfNormalFormIsFoundAsTyped) {
    TempDir dir;
    const std::string path = dir.Write("old.fam", OldFormNamesFile());
    CliRun r = Cli({"relatives", path, "Ann ébert"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "generation order name\n0 0 Ann ébert\n1 1 Bo Ray\nAncestor generations: 0\n"
                     "Descendant generations: 1\n");
    r = Cli({"find", path, "ray", "--after", "Ann ébert"});
    EXPECT_EQ(r.out, "Bo Ray\n") << r.err;
}
