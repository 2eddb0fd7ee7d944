/*
 * Checks the settings file, the scanning of numbers out of its values, and the list of recent
 * files that is kept in it. The settings are parsed into an IniFile that can be looked up, changed
 * and turned back into text, with lines that were not touched staying as they were. The recent
 * file list writes itself into such an object and reads itself back.
 */
#include "platform/IniFile.h"
#include "platform/FormattedScan.h"
#include "platform/RecentFileList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

// The same key stands in [Other] with the value 7, so the lookup must stay within its section. A
// key with nothing after the equals sign gives an empty string, while a missing key or section
// gives nullopt.
TEST(IniFile, FindsKeysWithoutRegardToCaseAndTrimsValues) {
    IniFile ini;
    ini.Parse("; comment\r\n[Other]\r\nAltDateOrder=7\r\n[kinfoliooptions]\r\n"
              "  altdateorder =  1  \r\nPrintFontFace=Times New Roman\r\nEmpty=\r\n");
    EXPECT_EQ(ini.GetString("KinfolioOptions", "AltDateOrder"), "1");
    EXPECT_EQ(ini.GetString("KinfolioOptions", "PrintFontFace"), "Times New Roman");
    EXPECT_EQ(ini.GetString("KinfolioOptions", "Empty"), "");
    EXPECT_EQ(ini.GetString("KinfolioOptions", "Missing"), std::nullopt);
    EXPECT_EQ(ini.GetString("Missing", "AltDateOrder"), std::nullopt);
}

// A new key goes after the last entry of its section, before the blank line that parts it from the
// next; a new section goes to the end with a blank line before it.
TEST(IniFile, WritingReplacesInPlaceAndKeepsEverythingElse) {
    IniFile ini;
    ini.Parse("[A]\nx=1\n\n[KinfolioOptions]\n; keep me\nPrintFontHeight=30\n\n[B]\ny=2\n");
    ini.WriteString("KinfolioOptions", "PrintFontHeight", "45");
    ini.WriteString("KinfolioOptions", "TreeOptions", "1,1,0,0,0");
    ini.WriteString("New", "k", "v");
    EXPECT_EQ(ini.Text(), "[A]\nx=1\n\n[KinfolioOptions]\n; keep me\nPrintFontHeight=45\n"
                          "TreeOptions=1,1,0,0,0\n\n[B]\ny=2\n\n[New]\nk=v\n");
    ini.DeleteKey("A", "x");
    EXPECT_EQ(ini.GetString("A", "x"), std::nullopt);
}

// The process id in the folder name keeps runs at the same time apart.
TEST(IniFile, SavesAndLoadsThroughAFolderThatDidNotExist) {
    std::string dir =
        std::filesystem::temp_directory_path() / ("kinfolio-ini-" + std::to_string(::getpid()));
    std::string path = dir + "/sub/kinfolio.ini";
    IniFile ini;
    ini.WriteString("S", "k", "v");
    ASSERT_TRUE(ini.Save(path));
    IniFile back;
    ASSERT_TRUE(back.Load(path));
    EXPECT_EQ(back.GetString("S", "k"), "v");
    IniFile none;
    // A file that does not exist counts as loaded and empty, not as a failure.
    EXPECT_TRUE(none.Load(dir + "/absent.ini"));
    EXPECT_EQ(none.Text(), "");
    std::filesystem::remove_all(dir);
}

TEST(FormattedScan, AssignsFromTheLeftWhileTheTextMatches) {
    struct Case {
        const char* text;
        int assigned;
        float first, second;
    } cases[] = {
        {"1", 1, 1.0f, 9.0f},        {"0.5,0.75", 2, 0.5f, 0.75f}, {" 1.5, 2", 2, 1.5f, 2.0f},
        {"1 ,2", 1, 1.0f, 9.0f},     {"x,2", 0, 9.0f, 9.0f},       {"-.5,+3e1", 2, -0.5f, 30.0f},
        {"1.25abc", 1, 1.25f, 9.0f}, {"nan,1", 0, 9.0f, 9.0f},     {"1e999,1", 0, 9.0f, 9.0f},
        {",1", 0, 9.0f, 9.0f},
    };
    for (const Case& c : cases) {
        // The 9 stays wherever nothing was assigned, which shows that a failed field leaves its
        // target alone. Blanks before a number are skipped, but one before the comma ends the
        // scan: "1 ,2" gives only the first value.
        float v[2] = {9.0f, 9.0f};
        EXPECT_EQ(formatted::ScanFloats(c.text, v, 2), c.assigned) << c.text;
        EXPECT_FLOAT_EQ(v[0], c.first) << c.text;
        EXPECT_FLOAT_EQ(v[1], c.second) << c.text;
    }
}

TEST(FormattedScan, IntegersAreSixteenBitsAndSigned) {
    int16_t v[3] = {7, 7, 7};
    // 65537 is 0x10001, and only the low sixteen bits are kept, giving 1.
    EXPECT_EQ(formatted::ScanInts("1,-2,65537", v, 3), 3);
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[1], -2);
    EXPECT_EQ(v[2], 1);
    // The empty second field stops the scan after one value, so v[1] still holds the -2 from the
    // scan before.
    EXPECT_EQ(formatted::ScanInts("4,,5", v, 3), 1);
    EXPECT_EQ(v[0], 4);
    EXPECT_EQ(v[1], -2);
    EXPECT_EQ(formatted::ReadInt(" -45x"), -45);
    EXPECT_EQ(formatted::ReadInt("abc"), 0);
    EXPECT_EQ(formatted::FormatFixed2(0.25f), "0.25");
    EXPECT_EQ(formatted::FormatFixed2(1.0f), "1.00");
    EXPECT_EQ(formatted::FormatFixed2(0.125f), "0.12"); // round half to even, as printf does
}

// The fifth path pushes out the oldest, /a.fam, and adding /c.fam again moves it to the front
// instead of listing it twice. Remove counts from 0, so 1 takes out /e.fam.
TEST(RecentFileList, KeepsFourNewestFirstWithoutRepeats) {
    RecentFileList list;
    for (const char* p : {"/a.fam", "/b.fam", "/c.fam", "/d.fam", "/e.fam", "/c.fam"})
        list.Add(p);
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"/c.fam", "/e.fam", "/d.fam", "/b.fam"}));
    list.Remove(1);
    IniFile ini;
    // Three entries are left, so the old File4 has to go when the list is written, or it would
    // come back on the next read.
    ini.Parse("[Recent File List]\nFile4=/old.fam\n");
    list.Write(ini);
    EXPECT_EQ(ini.Text(), "[Recent File List]\nFile1=/c.fam\nFile2=/d.fam\nFile3=/b.fam\n");
    RecentFileList back;
    back.Read(ini);
    EXPECT_EQ(back.Entries(), list.Entries());
}
