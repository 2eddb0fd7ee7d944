/*
 * Checks how the program's options pass between an IniFile and the global variables that hold
 * them. Read copies what the [KinfolioOptions] section supplies into the globals, and Write turns
 * the globals back into text, so a test compares either side. The globals outlive a test, so they
 * are reset around each one.
 */
#include "document/ProgramOptions.h"
#include "document/PrintOptions.h"
#include "document/TreeOptions.h"
#include "platform/IniFile.h"
#include "records/CGenDate.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Resetting before a test gives known defaults to compare with; resetting afterwards keeps changed
// globals from reaching tests outside this fixture.
class ProgramOptionsTest : public ::testing::Test {
protected:
    void SetUp() override { program_options::ResetToDefaults(); }
    void TearDown() override { program_options::ResetToDefaults(); }
};

} // namespace

TEST_F(ProgramOptionsTest, FirstStartWritesTheDefaultsAsTheirExactLines) {
    IniFile ini;
    program_options::Read(ini);
    program_options::Write(ini);
    EXPECT_EQ(ini.Text(), "[KinfolioOptions]\n"
                          "AltDateOrder=0\n"
                          "PrintFontFace=Arial\n"
                          "PrintFontHeight=45\n"
                          "PrintMargins=0.25,0.25,0.25,0.25\n"
                          "TreeOptions=1,1,0,0,0\n");
}

// The margin list runs bottom, left, right, top: "1,0.5,0.75,2" gives a bottom of 1 and a top of
// 2. Write puts two decimals on each, so the text comes back as "1.00,0.50,0.75,2.00".
TEST_F(ProgramOptionsTest, ReadsEveryKeyAndWritesItBack) {
    IniFile ini;
    ini.Parse("[KinfolioOptions]\nAltDateOrder=1\nPrintFontFace=Times New Roman\n"
              "PrintFontHeight=-52\nPrintMargins=1,0.5,0.75,2\nTreeOptions=0,3,1,1,1\n");
    program_options::Read(ini);
    EXPECT_TRUE(g_bAltDateOrder);
    EXPECT_EQ(g_strPrintFontFace, "Times New Roman");
    EXPECT_EQ(g_nPrintFontHeight, -52);
    EXPECT_FLOAT_EQ(g_fMarginBottom, 1.0f);
    EXPECT_FLOAT_EQ(g_fMarginLeft, 0.5f);
    EXPECT_FLOAT_EQ(g_fMarginRight, 0.75f);
    EXPECT_FLOAT_EQ(g_fMarginTop, 2.0f);
    EXPECT_EQ(g_bTreePicture, 0);
    EXPECT_EQ(g_nTreeNameFormat, 3);
    EXPECT_EQ(g_nTreeOrientation, 1);
    EXPECT_EQ(g_bTreeBiography, 1);
    EXPECT_EQ(g_bTreeYears, 1);
    IniFile out;
    program_options::Write(out);
    EXPECT_EQ(out.GetString("KinfolioOptions", "PrintMargins"), "1.00,0.50,0.75,2.00");
    EXPECT_EQ(out.GetString("KinfolioOptions", "PrintFontHeight"), "-52");
    EXPECT_EQ(out.GetString("KinfolioOptions", "TreeOptions"), "0,3,1,1,1");
}

// Reading a list stops at the first item that is not a number. In "0,x,1" the 0 is stored, the
// name format keeps its default 1, and the orientation stays 0 although a 1 follows.
TEST_F(ProgramOptionsTest, MalformedListsSetWhatTheyCanRead) {
    IniFile ini;
    ini.Parse("[KinfolioOptions]\nPrintMargins=1\nTreeOptions=0,x,1\n");
    program_options::Read(ini);
    EXPECT_FLOAT_EQ(g_fMarginBottom, 1.0f);
    EXPECT_FLOAT_EQ(g_fMarginLeft, 0.25f);
    EXPECT_FLOAT_EQ(g_fMarginRight, 0.25f);
    EXPECT_FLOAT_EQ(g_fMarginTop, 0.25f);
    EXPECT_EQ(g_bTreePicture, 0);
    EXPECT_EQ(g_nTreeNameFormat, 1);
    EXPECT_EQ(g_nTreeOrientation, 0);
}

TEST_F(ProgramOptionsTest, EmptyListsAndAbsentKeysKeepTheDefaults) {
    IniFile ini;
    ini.Parse("[KinfolioOptions]\nPrintMargins=\nTreeOptions=\nPrintFontFace=\n");
    program_options::Read(ini);
    EXPECT_FLOAT_EQ(g_fMarginBottom, 0.25f);
    EXPECT_EQ(g_bTreePicture, 1);
    EXPECT_EQ(g_nPrintFontHeight, 45);
    EXPECT_FALSE(g_bAltDateOrder);
    // The face is read as it stands, also when it is empty.
    EXPECT_EQ(g_strPrintFontFace, "");
}

TEST_F(ProgramOptionsTest, TheFaceIsReadUpTo79Characters) {
    IniFile ini;
    ini.Parse("[KinfolioOptions]\nPrintFontFace=" + std::string(100, 'A') + "\n");
    program_options::Read(ini);
    EXPECT_EQ(g_strPrintFontFace, std::string(79, 'A'));
}

TEST_F(ProgramOptionsTest, TheFileLivesInTheUsersConfigFolder) {
    const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
    // The value is copied because setenv may invalidate the pointer from getenv; afterwards the
    // pointer only tells whether the variable was set.
    std::string saved = savedXdg ? savedXdg : "";
    ::setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(program_options::FilePath(), "/tmp/cfg/kinfolio.ini");
    ::setenv("XDG_CONFIG_HOME", "relative", 1);
    ::setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/root", 1);
    // A relative XDG_CONFIG_HOME is ignored, and the path falls back to .config under HOME.
    EXPECT_EQ(program_options::FilePath(),
              std::string(std::getenv("HOME")) + "/.config/kinfolio.ini");
    if (savedXdg)
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}
