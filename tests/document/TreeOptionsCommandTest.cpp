// Options > Tree Chart Options: the dialog opens on the program's tree options, OK makes what it
// shows the options (and so the options file's line at exit), Cancel keeps them.
#include "document/CKinfolioDoc.h"
#include "document/CommandIds.h"
#include "document/ProgramOptions.h"
#include "document/TreeOptions.h"
#include "platform/IniFile.h"
#include "support/ScriptedUiHost.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Stands in for the user at the dialog: it notes what the dialog shows, then lets the test's
// answer change the fields and choose OK (true) or Cancel (false).
class TreeOptionsHost : public ScriptedUiHost {
public:
    bool RunTreeOptions(CTreeOptionsDlg& dlg) override {
        // The copy is taken before the answer runs, so shown holds the values the dialog opened
        // with, not those the answer put in.
        shown.push_back(dlg);
        return answer(dlg);
    }
    std::function<bool(CTreeOptionsDlg&)> answer = [](CTreeOptionsDlg&) { return false; };
    std::vector<CTreeOptionsDlg> shown;
};

class TreeOptionsCommand : public ::testing::Test {
protected:
    // The options belong to the whole program, not to the document. Resetting them on both sides
    // keeps the tests independent of each other.
    void SetUp() override { program_options::ResetToDefaults(); }
    void TearDown() override { program_options::ResetToDefaults(); }

    std::string OptionsLine() {
        IniFile ini;
        program_options::Write(ini);
        // Dereferenced unchecked, so Write must always produce this key.
        return *ini.GetString(program_options::kSection, "TreeOptions");
    }

    TreeOptionsHost host;
    CKinfolioDoc doc{host};
};

} // namespace

TEST_F(TreeOptionsCommand, OkStoresEveryFieldInTheOptionsFilesOrder) {
    host.answer = [](CTreeOptionsDlg& d) {
        d.m_bPicture = false;
        d.m_nNameFormat = 4;
        d.m_nOrientation = 1;
        d.m_bBiography = true;
        d.m_bYears = false;
        return true;
    };
    doc.OnTreeChartOptions();
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_TRUE(host.shown[0].m_bPicture);
    EXPECT_EQ(host.shown[0].m_nNameFormat, 1);
    // The first 0 is the picture, 4 the name format and the last 0 the years.
    EXPECT_EQ(OptionsLine(), "0,4,1,1,0");

    // What is kept survives a restart: read back, the next opening shows it.
    IniFile ini;
    program_options::Write(ini);
    // Without this reset the values would still be in memory, and the check would pass even if
    // Read did nothing.
    program_options::ResetToDefaults();
    program_options::Read(ini);
    host.answer = [](CTreeOptionsDlg&) { return false; };
    doc.OnTreeChartOptions();
    EXPECT_FALSE(host.shown[1].m_bPicture);
    EXPECT_EQ(host.shown[1].m_nNameFormat, 4);
    EXPECT_EQ(host.shown[1].m_nOrientation, 1);
    EXPECT_TRUE(host.shown[1].m_bBiography);
}

TEST_F(TreeOptionsCommand, CancelKeepsTheOptionsAndTheNextOpeningForgetsWhatWasChanged) {
    host.answer = [](CTreeOptionsDlg& d) {
        d.m_bYears = true;
        d.m_nOrientation = 1;
        return false;
    };
    doc.OnTreeChartOptions();
    // These are the defaults, although the answer changed two fields before cancelling.
    EXPECT_EQ(OptionsLine(), "1,1,0,0,0");
    doc.OnTreeChartOptions();
    ASSERT_EQ(host.shown.size(), 2u);
    EXPECT_FALSE(host.shown[1].m_bYears);
    EXPECT_EQ(host.shown[1].m_nOrientation, 0);
}

TEST_F(TreeOptionsCommand, TheMenuCommandOpensTheDialog) {
    // The default answer is Cancel, so only the opening itself is observed.
    doc.OnCommand(cmd::TreeChartOptions);
    EXPECT_EQ(host.shown.size(), 1u);
}
