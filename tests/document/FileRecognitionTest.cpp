// Opening files that no reader takes, and large files that one does.
#include "document/CKinfolioDoc.h"
#include "document/DocTestHelpers.h"
#include "document/FileBytesBuilder.h"
#include "platform/FileBytes.h"
#include "support/ScriptedUiHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The host stands before the document because the document is built with it.
class FileRecognitionTest : public ::testing::Test {
protected:
    TempDir dir;
    ScriptedUiHost host;
    CKinfolioDoc doc{host};

    // Saves from a document of its own, so the fixture's document is still unused when the test
    // opens something. Both share the host, so a message shown during this save would add to the
    // count a test checks.
    std::string SavedSample() {
        CKinfolioDoc source(host);
        AddPerson(source, "Ann Smith", {"John Smith"});
        AddPerson(source, "John Smith");
        source.GoToPerson("Ann Smith");
        const std::string path = dir.Path("sample.fam");
        EXPECT_TRUE(source.OnSaveDocument(path));
        return ReadAll(path);
    }
};

// More than the start that open looks at, so that the look decides.
const std::string kPastTheLook(Document::kLookLength + 1000, 'x');

} // namespace

TEST_F(FileRecognitionTest, ADamagedHeaderLeavesTheFileUntitledAndUntouched) {
    std::string bytes = SavedSample();
    // Byte 0 is the length, so index 10 is the tenth character of the text, the "e" of
    // "Lineagebook". Flipping 0x20 makes it "E" and leaves all lengths as they were.
    bytes[10] ^= 0x20; // "Lineagebook" with one letter's case changed
    const std::string path = dir.Write("damaged.fam", bytes);

    EXPECT_TRUE(doc.OnOpenDocument(path));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Not a valid Lineagebook File");
    EXPECT_EQ(doc.GetPersonCount(), 0u);
    EXPECT_EQ(doc.GetFormatRead(), CKinfolioDoc::FileFormat::none);
    EXPECT_EQ(doc.GetPathName(), "") << "a plain Save asks for a name";
    EXPECT_FALSE(doc.IsModified());
    // Opening must not write to the file, even when it was not recognised.
    EXPECT_EQ(ReadAll(path), bytes);
}

TEST_F(FileRecognitionTest, LargeFilesOfEveryFormatStillOpen) {
    // The long note puts the end of the file beyond the look. The format has to be found from the
    // start alone, and the reader must then still get the rest.
    const std::string gedcomTail =
        "0 @I1@ INDI\n1 NAME Ann /Smith/\n1 NOTE " + kPastTheLook + "\n0 TRLR\n";
    std::string utf16;
    // The text is plain ASCII, so a zero after each byte gives little-endian UTF-16. There is no
    // byte-order mark, so the encoding has to be told from the pattern itself.
    for (char c : "0 HEAD\r\n1 CHAR UNICODE\r\n" + gedcomTail) {
        utf16.push_back(c);
        utf16.push_back('\0');
    }
    const std::string sample = SavedSample();
    // The biography is cut to 65000 characters because the builder writes at most a 16-bit length.
    // The padding after the last count then takes the file past the look whatever the biography's
    // length.
    struct Case {
        const char* what;
        std::string bytes;
        CKinfolioDoc::FileFormat format;
    } cases[] = {
        {"version 1.002 with a long biography",
         FileBytesBuilder()
             .Header1002()
             .Str("")
             .Str("Ann Smith")
             .Word(1)
             .Str("Ann Smith")
             .PersonClass()
             .Str("Ann Smith")
             .Word(0)
             .Date(0, 0, 0)
             .Date(0, 0, 0)
             .Str("")
             .Str(kPastTheLook.substr(0, 65000))
             .Word(0)
             .Word(0)
             .Raw(kPastTheLook) // bytes after the last partnership are not read
             .bytes,
         CKinfolioDoc::FileFormat::v1002},
        {"version 1.000",
         "===== Lineagebook Version 1.000 =====\r\n1\r\nAnn Smith\r\n\r\n\r\n\r\n" + kPastTheLook +
             "\r\n0\r\nAnn Smith\r\n0\r\n",
         CKinfolioDoc::FileFormat::v1000},
        {"GEDCOM after a byte-order mark, blank lines and a preamble",
         "\xEF\xBB\xBF\r\n\r\nExported by hand on a rainy day\r\n0 HEAD\r\n1 CHAR UTF-8\r\n" +
             gedcomTail,
         CKinfolioDoc::FileFormat::gedcom},
        {"GEDCOM in UTF-16 without a byte-order mark", utf16, CKinfolioDoc::FileFormat::gedcom},
    };
    for (const Case& c : cases) {
        ScriptedUiHost h;
        CKinfolioDoc d(h);
        ASSERT_GT(c.bytes.size(), Document::kLookLength) << c.what;
        EXPECT_TRUE(d.OnOpenDocument(dir.Write("big.dat", c.bytes))) << c.what;
        // The text after the check is evaluated only when the check fails, so at(0) is not reached
        // with an empty list.
        EXPECT_TRUE(h.messages.empty()) << c.what << ": " << h.messages.at(0).text;
        EXPECT_EQ(d.GetFormatRead(), c.format) << c.what;
        EXPECT_EQ(d.m_current.m_strName, "Ann Smith") << c.what;
    }
}

TEST_F(FileRecognitionTest, JunkIsRecognisedFromItsStart) {
    const std::string path = dir.Path("huge.bin");
    {
        // A sparse file far larger than memory: reading it whole could not succeed.
        std::ofstream(path, std::ios::binary) << "random bytes, no header\n";
        // 1 << 41 is 2 TiB. The stream above was a temporary and is closed by now, so its text is
        // at the start of the file; truncate then only moves the end, and the rest reads as zeros.
        if (truncate(path.c_str(), off_t(1) << 41) != 0)
            GTEST_SKIP() << "the file system holds no file this large";
    }
    EXPECT_TRUE(doc.OnOpenDocument(path));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Not a valid Lineagebook File");
    EXPECT_EQ(doc.GetPathName(), "");

    // The look ends where it ends: a header line past it is not searched for.
    ScriptedUiHost h;
    CKinfolioDoc late(h);
    // The records at the end would open as GEDCOM if they stood at the start. Here they begin 1000
    // bytes after the look has ended.
    late.OnOpenDocument(dir.Write(
        "late.ged", kPastTheLook + "\n0 HEAD\n0 @I1@ INDI\n1 NAME Ann /Smith/\n0 TRLR\n"));
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, "Not a valid Lineagebook File");
}

// The callback sees the first 100 bytes and decides whether the other 4900 are read. A refusal is
// no error: the status stays ok, cutShort is set, and length still gives the full 5000.
TEST(ReadFileBytes, ALookThatRefusesReadsNoFurther) {
    TempDir dir;
    const std::string path = dir.Write("f.bin", std::string(5000, 'a'));
    std::vector<size_t> looked;
    for (bool want : {false, true}) {
        const FileBytes f = ReadFileBytes(path, UINT64_MAX, 100, [&](std::span<const uint8_t> s) {
            looked.push_back(s.size());
            return want;
        });
        EXPECT_EQ(f.status, FileBytes::ok);
        EXPECT_EQ(f.cutShort, !want);
        EXPECT_EQ(f.bytes.size(), want ? 5000u : 100u);
        EXPECT_EQ(f.length, 5000u);
    }
    EXPECT_EQ(looked, (std::vector<size_t>{100, 100}));
    // A file no longer than the look is read without one.
    const FileBytes small = ReadFileBytes(path, UINT64_MAX, 5000, [&](auto) {
        ADD_FAILURE() << "looked at a file read whole anyway";
        return false;
    });
    // The look length equals the file length here, the edge at which there is nothing left to
    // decide and the callback is not called.
    EXPECT_EQ(small.bytes.size(), 5000u);
}

TEST(ReadFileBlock, ALargeFileReadInPiecesIsTheFileByteForByte) {
    TempDir dir;
    // Long enough to be read in several pieces at once, and a multiple of no piece's length.
    std::string content((size_t(33) << 20) + 12345, '\0');
    // The term i / 4099 shifts the pattern every 4099 bytes, so it repeats only after 251 * 4099 =
    // 1,028,849 bytes. A piece put in the wrong place then shows, unless it is off by a multiple
    // of that.
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>((i * 7 + i / 4099) % 251);
    const std::string path = dir.Write("big.bin", content);
    // With 100 the file is read on after an accepted look; with SIZE_MAX it is no longer than the
    // look and is read without one. Both ways must give the same bytes.
    for (size_t look : {size_t(100), SIZE_MAX}) {
        const FileBlock f = ReadFileBlock(path, UINT64_MAX, look, [](auto) { return true; });
        ASSERT_EQ(f.status, FileBytes::ok) << look;
        EXPECT_EQ(f.length, content.size()) << look;
        // Fatal on purpose: std::equal below is given only the start of the second range and would
        // run past a block that is too short.
        ASSERT_EQ(f.bytes.size(), content.size()) << look;
        EXPECT_TRUE(std::equal(content.begin(), content.end(),
                               reinterpret_cast<const char*>(f.bytes.data())))
            << look;
    }
}
