/*
 * Checks how CDib loads pictures, reports failures and draws. Bmp builds bitmap files in memory
 * with chosen sizes, depths and defects; the fixture writes them to a temporary folder, and
 * CDib::Load reads them with a ScriptedUiHost that collects the messages and stands in for the
 * decoder of other formats. Drawing goes to a RecordingSurface, whose recorded lines are compared
 * as text. A recurring rule is that the held block is the file without its 14-byte header plus 14
 * zero bytes at the end, which decides how much pixel data may be missing.
 */
#include "document/CDib.h"
#include "support/RecordingSurface.h"
#include "support/ScriptedUiHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Bitmap files store numbers with the low byte first, whatever the byte order of the machine
// running the test. The buffer must already reach past the written bytes, as nothing here makes it
// grow.
void Put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

// Colour-table entry i, so that a palette can be checked entry by entry.
SurfaceColor TableColor(uint32_t i) {
    // The casts wrap above 255, so entry 200 gives 55, 144 and 200. The first component differs
    // for each of the 256 possible entries, so a shifted or shortened palette shows up.
    return {static_cast<uint8_t>(255 - i), static_cast<uint8_t>(2 * i), static_cast<uint8_t>(i)};
}

// Describes a bitmap file by its header fields; Bytes turns it into the file's contents. The
// defaults give a sound 4 x 2 picture of 24 bits, so a case names just what it changes. The fields
// are not checked against each other, which lets a test declare sizes that the contents do not
// bear out.
struct Bmp {
    bool core = false;
    uint32_t headerSize = 0; // 0: 40, or 12 for the core form
    int32_t width = 4;
    int32_t height = 2;
    uint16_t bitCount = 24;
    uint32_t colorsUsed = 0;
    uint32_t compression = 0;
    int64_t bitsShortBy = 0; // pixel bytes left off the end

    uint32_t Entries() const {
        // The core header has no field for the number of colours, so there the count follows from
        // the depth alone. In the other form a count given wins, even at 24 bits, where the table
        // would otherwise be empty.
        if (!core && colorsUsed)
            return colorsUsed;
        return bitCount == 1 ? 2 : bitCount == 4 ? 16 : bitCount == 8 ? 256 : 0;
    }

    std::vector<uint8_t> Bytes() const {
        // A header size or a colour count that would not fit in any file is declared, not
        // written.
        const uint32_t declared = headerSize ? headerSize : core ? 12 : 40;
        // The declared size still goes into the header field, while the buffer gets an ordinary
        // 40-byte header. That way a size near 4 GB can be tested with a tiny file.
        const uint32_t hs = declared > 4096 ? 40 : declared;
        const uint32_t written = Entries() > 65536 ? 0 : Entries();
        // Colour entries take 3 bytes in the core form and 4 in the other.
        const size_t table = size_t{written} * (core ? 3 : 4);
        // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) /
        // 32 gives 3 units, so 12 bytes. A width of zero or less counts as one pixel, which keeps
        // the buffer size sensible.
        const size_t row = (size_t(width > 0 ? width : 1) * bitCount + 31) / 32 * 4;
        // The height is widened before its sign is changed, because the negative of -2147483648
        // does not fit in 32 bits.
        const size_t rows = height > 0 ? size_t(height) : height < 0 ? size_t(-int64_t(height)) : 1;
        // bitsShortBy must not exceed the full pixel size, or the unsigned subtraction would wrap
        // to a huge number.
        const size_t bits = row * rows - size_t(bitsShortBy);
        std::vector<uint8_t> b(14 + hs + table + bits, 0);
        b[0] = 'B';
        b[1] = 'M';
        Put32(b, 2, uint32_t(b.size()));
        // The offset of the pixels follows from what is really written, not from the declared
        // header size or colour count.
        Put32(b, 10, uint32_t(14 + hs + table));
        Put32(b, 14, declared);
        if (core) {
            // The core form keeps sizes in 16 bits, so a width of 40000 reads back as -25536 when
            // taken as signed.
            Put16(b, 18, uint16_t(width));
            Put16(b, 20, uint16_t(height));
            Put16(b, 22, 1);
            Put16(b, 24, bitCount);
        } else {
            Put32(b, 18, uint32_t(width));
            Put32(b, 22, uint32_t(height));
            Put16(b, 26, 1);
            Put16(b, 28, bitCount);
            Put32(b, 30, compression);
            Put32(b, 46, colorsUsed);
        }
        for (uint32_t i = 0; i < written; ++i) {
            const size_t at = 14 + hs + i * (core ? 3 : 4);
            const SurfaceColor c = TableColor(i);
            // The file order is blue, green, red; the fourth byte of the longer entries stays
            // zero.
            b[at] = c.b;
            b[at + 1] = c.g;
            b[at + 2] = c.r;
        }
        // The pixels get a pattern that repeats only after 256 bytes, so a block copied from the
        // wrong offset would not compare equal by chance.
        for (size_t i = 14 + hs + table; i < b.size(); ++i)
            b[i] = static_cast<uint8_t>(i * 7);
        return b;
    }
};

// Puts all messages into one string, so a single comparison checks the number, order, wording,
// icon and buttons together. No messages give "", and an icon other than the two named shows as
// "?".
std::string Describe(const std::vector<ShownMessage>& messages) {
    std::string out;
    for (const ShownMessage& m : messages) {
        out += "[" + m.caption + "|" + m.text + "|";
        out += m.icon == MsgIcon::information ? "i" : m.icon == MsgIcon::none ? "-" : "?";
        out += m.buttons == MsgButtons::ok ? "|ok]" : "|okcancel]";
    }
    return out;
}

class CDibTest : public testing::Test {
protected:
    void SetUp() override {
        // The process number and test name keep tests that run at the same time out of each
        // other's folders.
        m_dir = fs::temp_directory_path() /
                ("kinfolio-cdib-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        std::error_code ec;
        // One test takes all rights from this file; they are given back before the folder is
        // removed. The error code overloads keep a missing file from throwing, which is the usual
        // case.
        fs::permissions(m_dir / "locked.bmp", fs::perms::owner_all, ec);
        fs::remove_all(m_dir, ec);
    }

    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        const fs::path p = m_dir / name;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a caller opens the path. An existing file of that name is replaced.
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return p.string();
    }

    // A dib holding a good 2 x 3 picture, to see what a failure does to it.
    void LoadGood(CDib& dib) {
        Bmp good;
        good.width = 2;
        good.height = 3;
        // Uses a host of its own, so nothing from this load can mix with the messages a test
        // checks afterwards.
        ScriptedUiHost host;
        ASSERT_TRUE(dib.Load(Write("good.bmp", good.Bytes()), host));
    }

    fs::path m_dir;
};

} // namespace

TEST_F(CDibTest, LoadsEveryBitDepthInBothHeaderForms) {
    // Two cases sit on a limit. The 32767 square picture has rows of 32768 bytes, and the amount
    // left off leaves 8 bytes in the file; it loads because its compression field is set, so the
    // full pixel size is not demanded. The 4 x 4 picture needs 48 bytes and has 34, which the
    // block's 14 zero bytes bring up to 48 exactly.
    struct Case {
        const char* what;
        Bmp bmp;
        uint32_t paletteEntries; // 0: no palette
    } cases[] = {
        {"1 bit", {.width = 9, .height = 3, .bitCount = 1}, 2},
        {"4 bits", {.width = 3, .height = 5, .bitCount = 4}, 16},
        {"8 bits", {.width = 5, .height = 2, .bitCount = 8}, 256},
        {"24 bits", {.width = 3, .height = 3, .bitCount = 24}, 0},
        {"8 bits, 20 colours used", {.width = 4, .height = 4, .bitCount = 8, .colorsUsed = 20}, 20},
        {"24 bits with a colour table", {.bitCount = 24, .colorsUsed = 3}, 3},
        {"core 1 bit", {.core = true, .width = 17, .height = 2, .bitCount = 1}, 2},
        {"core 4 bits", {.core = true, .width = 3, .height = 7, .bitCount = 4}, 16},
        {"core 8 bits", {.core = true, .width = 6, .height = 1, .bitCount = 8}, 256},
        {"core 24 bits", {.core = true, .width = 2, .height = 2, .bitCount = 24}, 0},
        {"a later Windows header",
         {.headerSize = 124, .width = 7, .height = 3, .bitCount = 8},
         256},
        {"32767 square, run-length bits",
         {.width = 32767,
          .height = 32767,
          .bitCount = 8,
          .compression = 1,
          .bitsShortBy = int64_t(32768) * 32767 - 8},
         256},
        {"pixel bits 14 bytes short", {.width = 4, .height = 4, .bitsShortBy = 14}, 0},
        {"0 x 0", {.width = 0, .height = 0}, 0},
        {"top-down 24 bits", {.width = 3, .height = -2, .bitCount = 24}, 0},
        {"top-down 8 bits", {.width = 5, .height = -7, .bitCount = 8}, 256},
        {"top-down, 32767 rows", {.width = 1, .height = -32767, .bitCount = 1}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> bytes = c.bmp.Bytes();
        ScriptedUiHost host;
        CDib dib;
        ASSERT_TRUE(dib.Load(Write("picture.bmp", bytes), host));
        EXPECT_EQ(Describe(host.messages), "");
        // The sign of the height tells the row order and is not part of the size, so a height of
        // -7 gives a rectangle 7 high.
        EXPECT_EQ(dib.GetRect(), (SurfaceRect{0, 0, c.bmp.width, std::abs(c.bmp.height)}));
        RecordingSurface drawn;
        dib.DrawScaled(drawn, {0, 0, 40000, 40000});
        const std::string size =
            std::to_string(c.bmp.width) + "x" + std::to_string(std::abs(c.bmp.height));
        ASSERT_EQ(drawn.Lines("bitmap").size(), 1u);
        // The 8 added to the length covers "bitmap " and the blank after the size. The blank
        // matters: without it 3x3 would also match 3x30.
        EXPECT_EQ(drawn.Lines("bitmap")[0].substr(0, 8 + size.size()), "bitmap " + size + " ");
        // The block is the file after its header, padded with zeros to the file's length.
        ASSERT_NE(dib.GetHandle(), nullptr);
        const DibBlock& block = *dib.GetHandle();
        // Losing 14 bytes in front and gaining 14 at the end leaves the block as long as the file.
        ASSERT_EQ(block.size(), bytes.size());
        EXPECT_TRUE(std::equal(block.begin(), block.end() - 14, bytes.begin() + 14));
        EXPECT_EQ(std::count(block.end() - 14, block.end(), 0), 14);
        if (c.paletteEntries == 0) {
            EXPECT_EQ(dib.GetPalette(), nullptr);
            continue;
        }
        ASSERT_NE(dib.GetPalette(), nullptr);
        const std::vector<SurfaceColor>& entries = dib.GetPalette()->entries;
        ASSERT_EQ(entries.size(), c.paletteEntries);
        // Comparing with TableColor also catches red and blue being swapped.
        for (uint32_t i = 0; i < entries.size(); ++i)
            ASSERT_EQ(entries[i], TableColor(i)) << i;
    }
}

TEST_F(CDibTest, EveryFailureHasOneMessageNamingTheFileAndWhy) {
    const std::string notBmp = "The file is not a Windows bitmap (.BMP) picture.";
    const std::string damaged =
        "The file is damaged: it ends before the picture's colours and pixels do.";
    Bmp wrongType;
    // A complete, sound picture with just the second letter of its mark changed, so the mark must
    // be the reason for refusing it.
    std::vector<uint8_t> notBm = wrongType.Bytes();
    notBm[1] = 'A';
    // The values lie at or beyond the limits. 0x40000000 colours of 4 bytes make 2^32, which would
    // wrap to 0 in 32-bit arithmetic and let the file pass. Likewise 2147483648, the height given
    // for -2^31, needs more than 32 signed bits. With 15 bytes missing, the 14 spare zeros fall
    // one short, where 14 missing still load.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string why;
    } cases[] = {
        {"10 bytes", {'B', 'M', 1, 2, 3, 4, 5, 6, 7, 8}, notBmp},
        {"not BM", notBm, notBmp},
        {"40000 wide", Bmp{.width = 40000, .height = 1}.Bytes(),
         "The picture is 40000 by 1 pixels: it may be at most 32767 pixels wide and high."},
        {"40000 high", Bmp{.width = 1, .height = 40000, .bitCount = 1}.Bytes(),
         "The picture is 1 by 40000 pixels: it may be at most 32767 pixels wide and high."},
        {"top-down, 40000 high", Bmp{.width = 1, .height = -40000, .bitCount = 1}.Bytes(),
         "The picture is 1 by 40000 pixels: it may be at most 32767 pixels wide and high."},
        {"core, 40000 wide", Bmp{.core = true, .width = 40000, .height = 1, .bitCount = 1}.Bytes(),
         "The file gives the picture a size of -25536 by 1 pixels, which no picture can have."},
        {"negative width", Bmp{.width = -4, .height = 2}.Bytes(),
         "The file gives the picture a size of -4 by 2 pixels, which no picture can have."},
        {"core, negative height", Bmp{.core = true, .width = 2, .height = -2}.Bytes(),
         "The file gives the picture a size of 2 by -2 pixels, which no picture can have."},
        {"height of -2^31",
         Bmp{.width = 1, .height = INT32_MIN, .bitsShortBy = int64_t(4) * 2147483648 - 4}.Bytes(),
         "The picture is 1 by 2147483648 pixels: it may be at most 32767 pixels wide and high."},
        {"colour table past the end", Bmp{.bitCount = 8, .colorsUsed = 0x40000000}.Bytes(),
         damaged},
        {"colours used 0xFFFFFFFF", Bmp{.bitCount = 24, .colorsUsed = 0xFFFFFFFF}.Bytes(), damaged},
        {"pixel bits 15 bytes short", Bmp{.width = 4, .height = 4, .bitsShortBy = 15}.Bytes(),
         damaged},
        {"top-down, pixel bits 15 bytes short",
         Bmp{.width = 4, .height = -4, .bitsShortBy = 15}.Bytes(), damaged},
        {"header size past the end", Bmp{.headerSize = 0xFFFFFFF0}.Bytes(), damaged},
        {"Windows header cut short",
         {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 0, 0, 0, 1, 0},
         damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDib dib;
        // Starting from a held picture shows that a failed load drops the old one, not merely that
        // nothing new arrives.
        LoadGood(dib);
        ScriptedUiHost host;
        const std::string path = Write("bad.bmp", c.bytes);
        EXPECT_FALSE(dib.Load(path, host));
        // The text has the path, an empty line and the reason. Comparing the whole string also
        // rules out a second message.
        EXPECT_EQ(Describe(host.messages),
                  "[Unsupported Picture File: |" + path + "\n\n" + c.why + "|-|ok]");
        EXPECT_EQ(dib.GetHandle(), nullptr);
        EXPECT_EQ(dib.GetPalette(), nullptr);
        EXPECT_EQ(dib.GetRect(), SurfaceRect{});
    }
}

TEST_F(CDibTest, AFileTooLargeForMemoryIsUnsupported) {
    const fs::path p = m_dir / "huge.bmp";
    Write("huge.bmp", Bmp{}.Bytes());
    // The file grows to 300 MB with a sound bitmap at its start, so its length is the one thing
    // that can be refused.
    fs::resize_file(p, uint64_t{300} << 20); // sparse: nothing is written
    CDib dib;
    ScriptedUiHost host;
    EXPECT_FALSE(dib.Load(p.string(), host));
    EXPECT_EQ(Describe(host.messages),
              "[Unsupported Picture File: |" + p.string() +
                  "\n\nThe picture is too large to be held in memory.|-|ok]");
}

TEST_F(CDibTest, FailuresWhileReading) {
    // These results are handed to Load directly, since a disk error or a file that shrinks is hard
    // to produce on a real disk; the path just has to turn up in the message. The short read holds
    // a whole bitmap of 78 bytes beside the figure 4000, so it is refused although those bytes
    // alone would load. A read error has a caption of its own.
    struct Case {
        const char* what;
        FileBytes file;
        std::string caption;
        std::string why;
    } cases[] = {
        {"read error",
         {FileBytes::readFailed, 5, 4000, {}},
         "Bad File: ",
         "The file could not be read from the disk."},
        {"short read",
         {FileBytes::ok, 0, 4000, Bmp{}.Bytes()},
         "Unsupported Picture File: ",
         "The file became shorter while it was being read."},
        {"no memory for the block",
         {FileBytes::tooLarge, 12, 4000, {}},
         "Unsupported Picture File: ",
         "The picture is too large to be held in memory."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDib dib;
        LoadGood(dib);
        ScriptedUiHost host;
        EXPECT_FALSE(dib.Load("C:\\PICS\\ANN.BMP", c.file, host));
        EXPECT_EQ(Describe(host.messages),
                  "[" + c.caption + "|C:\\PICS\\ANN.BMP\n\n" + c.why + "|-|ok]");
        EXPECT_EQ(dib.GetHandle(), nullptr);
        EXPECT_EQ(dib.GetPalette(), nullptr);
    }
}

TEST_F(CDibTest, AFileThatCannotBeOpenedChangesNothing) {
    // An empty path, a missing file, a missing folder and a folder in place of a file are treated
    // alike: Load returns false without a message, and the caller keeps its picture.
    std::vector<std::string> paths = {"", (m_dir / "missing.bmp").string(),
                                      (m_dir / "no-folder" / "x.bmp").string(), m_dir.string()};
    const std::string locked = Write("locked.bmp", Bmp{}.Bytes());
    fs::permissions(locked, fs::perms::none);
    if (::geteuid() != 0) // the superuser reads it anyway
        paths.push_back(locked);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        CDib dib;
        LoadGood(dib);
        // The address is compared, so a picture dropped and loaded again would not pass for one
        // left alone.
        const DibBlock* before = dib.GetHandle();
        ScriptedUiHost host;
        EXPECT_FALSE(dib.Load(path, host));
        EXPECT_TRUE(host.messages.empty());
        EXPECT_EQ(dib.GetHandle(), before);
        EXPECT_EQ(dib.GetRect(), (SurfaceRect{0, 0, 2, 3}));
    }
    // Load returns false in both situations; the status of the lower-level read is what tells a
    // missing file from a forbidden one.
    EXPECT_EQ(ReadFileBytes((m_dir / "missing.bmp").string(), 100).status, FileBytes::notFound);
    if (::geteuid() != 0) {
        EXPECT_EQ(ReadFileBytes(locked, 100).status, FileBytes::noPermission);
    }
}

TEST_F(CDibTest, SetHandleWithNullClearsThePicture) {
    CDib dib;
    // At 8 bits the picture has a palette of 256 entries, so there is one to lose when the handle
    // is cleared.
    Bmp eightBit{.bitCount = 8};
    ScriptedUiHost host;
    ASSERT_TRUE(dib.Load(Write("p.bmp", eightBit.Bytes()), host));
    ASSERT_NE(dib.GetPalette(), nullptr);
    dib.SetHandle(0);
    EXPECT_EQ(dib.GetHandle(), nullptr);
    EXPECT_EQ(dib.GetPalette(), nullptr);
    EXPECT_EQ(dib.GetRect(), SurfaceRect{});
}

namespace {

// What a decoder hands back: a bitmap file's contents without the file header, the block's
// 14 spare bytes at the end.
std::vector<uint8_t> Packed(const Bmp& bmp) {
    std::vector<uint8_t> bytes = bmp.Bytes();
    // The header goes from the front before the zeros are added at the end, so the result has the
    // file's length and the layout Load itself builds from a bitmap file.
    bytes.erase(bytes.begin(), bytes.begin() + 14);
    bytes.resize(bytes.size() + 14, 0);
    return bytes;
}

// Just the beginning of a file, with no picture in it. That is enough, because the tests supply
// the decoder's answer themselves; what counts is that it does not start with BM.
const std::vector<uint8_t> kJpegStart = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F'};

} // namespace

TEST_F(CDibTest, OtherFormatsComeFromTheHostsDecoder) {
    // The one message of a failure: its caption, and what its text says after the path.
    const std::string notBitmap = "The file is not a Windows bitmap (.BMP) picture.";
    const std::string notAPicture = "The file is not a picture of a kind the program reads (BMP, "
                                    "PNG, JPEG, GIF, WebP), or it is damaged.";
    const std::string damaged = "The file is damaged: it ends before the picture's colours and "
                                "pixels do.";
    // A refusal and an empty answer are separate cases, since a decoder may report success and
    // still deliver nothing; both lead to the same message. The cut picture keeps its whole
    // header, which asks for 300 x 4 x 200 = 240000 bytes of pixels, but it is 100 bytes long in
    // all.
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        std::optional<std::vector<uint8_t>> decoded; // none: the decoder refuses
        bool held;
        std::string why; // "" for no message
        int decodeRequests;
    } cases[] = {
        {"a photo", kJpegStart, Packed(Bmp{.width = 3, .height = 2, .bitCount = 32}), true, "", 1},
        {"bytes the decoder refuses", kJpegStart, std::nullopt, false, notAPicture, 1},
        {"an empty answer", kJpegStart, std::vector<uint8_t>{}, false, notAPicture, 1},
        // What the decoder gives is checked like a bitmap file's contents.
        {"pixels short of the header's size", kJpegStart,
         [] {
             std::vector<uint8_t> cut = Packed(Bmp{.width = 300, .height = 200, .bitCount = 32});
             cut.resize(100);
             return cut;
         }(),
         false, damaged, 1},
        {"a photo wider than a bitmap can be", kJpegStart,
         Packed(Bmp{.width = 40000, .height = 1, .bitCount = 32}), false,
         "The picture is 40000 by 1 pixels: it may be at most 32767 pixels wide and high.", 1},
        // A bitmap file never goes to the decoder, broken or not.
        {"a bitmap", Bmp{}.Bytes(), Packed(Bmp{.width = 9, .height = 9}), true, "", 0},
        {"a broken bitmap",
         {'B', 'M', 1, 2, 3},
         Packed(Bmp{.width = 9, .height = 9}),
         false,
         notBitmap,
         0},
        {"an empty file", {}, std::nullopt, false, notAPicture, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDib dib;
        ScriptedUiHost host;
        std::vector<uint8_t> seen;
        // The decoder keeps a copy of what it was given, so the test can tell that the whole file
        // reached it unchanged. For the bitmap cases it has a 9 x 9 picture ready that must not be
        // asked for.
        host.decoder = [&](const std::vector<uint8_t>& file, std::vector<uint8_t>& packed) {
            seen = file;
            if (!c.decoded)
                return false;
            packed = *c.decoded;
            return true;
        };
        // All cases use the name photo.jpg, even the bitmaps, so the choice of decoder has to come
        // from the contents and not from the extension.
        const std::string path = Write("photo.jpg", c.file);
        EXPECT_EQ(dib.Load(path, host), c.held);
        EXPECT_EQ(Describe(host.messages), c.why.empty() ? ""
                                                         : "[Unsupported Picture File: |" + path +
                                                               "\n\n" + c.why + "|-|ok]");
        EXPECT_EQ(host.decodeRequests, c.decodeRequests);
        if (c.decodeRequests) {
            EXPECT_EQ(seen, c.file);
        }
        EXPECT_EQ(dib.GetHandle() != nullptr, c.held);
        // Every failure here counts as unreadable, whether the decoder refused the file or its
        // answer did not hold up.
        EXPECT_EQ(dib.GetLoadFailure(),
                  c.held ? CDib::LoadFailure::none : CDib::LoadFailure::unreadable);
    }
}

TEST_F(CDibTest, ADecodedPhotoIsDrawnLikeABitmap) {
    CDib dib;
    ScriptedUiHost host;
    host.decoder = [](const std::vector<uint8_t>&, std::vector<uint8_t>& packed) {
        packed = Packed(Bmp{.width = 100, .height = 50, .bitCount = 32});
        return true;
    };
    ASSERT_TRUE(dib.Load(Write("photo.png", kJpegStart), host));
    EXPECT_EQ(dib.GetRect(), (SurfaceRect{0, 0, 100, 50}));
    EXPECT_EQ(dib.GetPalette(), nullptr);
    RecordingSurface surface;
    dib.DrawScaled(surface, {0, 0, 300, 100});
    // The box is 300 x 100, so the height limits the picture: it doubles to 200 x 100 and stands
    // against the right edge, from 100 to 300.
    EXPECT_EQ(surface.Lines("bitmap"), std::vector<std::string>{"bitmap 100x50 100 0 300 100"});
}

TEST_F(CDibTest, TheReasonWhyNoPictureIsHeld) {
    const std::string good = Write("good.bmp", Bmp{}.Bytes());
    const std::string bad = Write("bad.bmp", {'B', 'M', 1});
    // A folder exists but cannot be read as a file, so it counts as unreadable, while a missing
    // folder on the way to a file counts as not found.
    struct Case {
        const char* what;
        std::string path;
        CDib::LoadFailure problem;
        const char* text;
    } cases[] = {
        {"no picture asked for", "", CDib::LoadFailure::none, ""},
        {"a picture", good, CDib::LoadFailure::none, ""},
        {"a missing file", (m_dir / "gone.jpg").string(), CDib::LoadFailure::notFound, "not found"},
        {"a missing folder", (m_dir / "gone" / "x.jpg").string(), CDib::LoadFailure::notFound,
         "not found"},
        {"a folder", m_dir.string(), CDib::LoadFailure::unreadable, "cannot be read"},
        {"a broken file", bad, CDib::LoadFailure::unreadable, "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDib dib;
        ScriptedUiHost host;
        dib.Load(bad, host); // the reason of an earlier picture does not stay
        // An empty path asks for no picture, so it must clear the earlier reason rather than leave
        // it or report a missing file.
        dib.Load(c.path, host);
        dib.SetHandle(nullptr); // as callers clear after a failure; the reason stays
        EXPECT_EQ(dib.GetLoadFailure(), c.problem);
        EXPECT_STREQ(CDib::LoadFailureText(dib.GetLoadFailure()), c.text);
    }
}

namespace {

// Skips the 14-byte file header, as SetHandle takes the block from the picture's own header on.
// The drawing tests can thus do without files and a host. Sizes of zero are allowed, since Bytes
// still supplies one small row.
std::unique_ptr<DibBlock> Block(int width, int height) {
    std::vector<uint8_t> bytes = Bmp{.width = width, .height = height}.Bytes();
    return std::make_unique<DibBlock>(bytes.begin() + 14, bytes.end());
}

std::string Rect(const SurfaceRect& r) {
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) +
           " " + std::to_string(r.bottom);
}

} // namespace

TEST(CDibDrawing, ScaledRectangles) {
    // Both ways keep the proportions and stand against the right edge, but they differ in height:
    // noEnlarge centres the picture and scaled puts it at the top. So 600 x 100 shrunk to 300 x 50
    // starts at 25, while a scaled 300 x 50 starts at 0. Halves are cut off: a height of 10 in 101
    // leaves 91, and the top is 45.
    enum Op { scaled, noEnlarge };
    struct Case {
        int width, height;
        Op op;
        SurfaceRect box, drawn;
    } cases[] = {
        {100, 50, noEnlarge, {0, 0, 300, 100}, {200, 25, 300, 75}},
        {100, 50, scaled, {0, 0, 300, 100}, {100, 0, 300, 100}},
        {50, 100, scaled, {0, 0, 300, 100}, {250, 0, 300, 100}},
        {600, 300, noEnlarge, {0, 0, 300, 100}, {100, 0, 300, 100}},
        {300, 50, scaled, {0, 0, 300, 100}, {0, 0, 300, 50}},      // wider: against the top
        {100, 50, scaled, {10, 10, 210, 110}, {10, 10, 210, 110}}, // same proportions
        {20, 10, noEnlarge, {0, 0, 300, 101}, {280, 45, 300, 55}}, // never enlarged, centred
        {600, 100, noEnlarge, {0, 0, 300, 100}, {0, 25, 300, 75}},
        {3, 1, scaled, {0, 0, 10, 10}, {0, 0, 10, 3}}, // 10 x 1/3 truncates to 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " op " << c.op);
        CDib dib;
        dib.SetHandle(Block(c.width, c.height));
        RecordingSurface s;
        if (c.op == scaled)
            dib.DrawScaled(s, c.box);
        else
            dib.DrawScaledNoEnlarge(s, c.box);
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_EQ(s.Lines("bitmap"),
                  std::vector<std::string>{"bitmap " + size + " " + Rect(c.drawn)});
        const SurfaceRect outer{c.drawn.left - 3, c.drawn.top - 3, c.drawn.right + 3,
                                c.drawn.bottom + 3};
        EXPECT_EQ(s.Lines("framerect"),
                  std::vector<std::string>{"framerect " + Rect(outer) + " #000000"});
    }
}

TEST(CDibDrawing, TheFrameIsABevelThreePixelsWideAndABlackLine) {
    CDib dib;
    dib.SetHandle(Block(4, 4));
    RecordingSurface s;
    SurfacePen before;
    before.color = {1, 2, 3};
    s.SelectPen(before);
    // Clears the record of choosing the pen but not the choice, so the expected text starts with
    // the frame's own calls while the pen to be restored is still in place.
    s.Clear();
    dib.DrawFrame(s, {10, 20, 30, 40});
    std::string expected;
    // Three rings, each one pixel further out. The light pen goes from the lower left corner up
    // and across the top; the grey one carries on from there down the right side and back along
    // the bottom, so it needs no moveto. The last ring is 8 18 32 42, which puts the black line at
    // 7 17 33 43.
    for (int g = 0; g < 3; ++g) {
        const std::string l = std::to_string(10 - g), t = std::to_string(20 - g),
                          r = std::to_string(30 + g), b = std::to_string(40 + g);
        expected += "pen 1 #dcc8dc\n";
        expected +=
            "moveto " + l + " " + b + "\nlineto " + l + " " + t + "\nlineto " + r + " " + t + "\n";
        expected += "pen 1 #9f9f9f\n";
        expected += "lineto " + r + " " + b + "\nlineto " + l + " " + b + "\n";
    }
    expected += "framerect 7 17 33 43 #000000\n";
    expected += "pen " + std::to_string(before.width) + " #010203\n";
    EXPECT_EQ(s.Dump(), expected);
    // Drawing a frame changes pens six times, and the caller must get back the pen it had
    // selected.
    EXPECT_EQ(s.CurrentPen(), before);
}

TEST(CDibDrawing, NothingIsDrawnWithoutAPicture) {
    CDib dib;
    RecordingSurface s;
    dib.DrawScaled(s, {0, 0, 300, 100});
    dib.DrawScaledNoEnlarge(s, {0, 0, 300, 100});
    dib.DrawFrame(s, {0, 0, 300, 100});
    // The whole record must be empty, so a missing picture leaves no frame and no change of pen
    // behind either.
    EXPECT_EQ(s.Dump(), "");
}

TEST(CDibDrawing, DegenerateSizesStayInRange) {
    // Zero widths and heights would be divisors when the proportions are worked out, and the
    // longest strips stretch the products. The boxes include empty ones and one whose right and
    // bottom lie before its left and top.
    const std::pair<int, int> sizes[] = {{0, 0}, {0, 10}, {10, 0}, {1, 32767}, {32767, 1}};
    const SurfaceRect boxes[] = {{0, 0, 0, 0}, {0, 0, 300, 100}, {300, 100, 0, 0}, {0, 0, 0, 50}};
    for (auto [w, h] : sizes) {
        for (const SurfaceRect& box : boxes) {
            CDib dib;
            dib.SetHandle(Block(w, h));
            RecordingSurface s;
            dib.DrawScaled(s, box);
            dib.DrawScaledNoEnlarge(s, box);
            // One bitmap call is expected from each of the two ways of drawing, even if the result
            // has no area. Where it lands is not checked.
            EXPECT_EQ(s.Lines("bitmap").size(), 2u);
        }
    }
}

TEST_F(CDibTest, EveryPictureTakenHasItsOwnId) {
    // A window keeps a scaled copy by the id: a new picture must never look like the old one.
    CDib dib;
    ScriptedUiHost host;
    const std::string path = Write("p.bmp", Bmp{}.Bytes());
    std::vector<uint64_t> ids;
    // Notes the id on its way to the recorder, because the recorded text does not show it.
    struct IdSurface : RecordingSurface {
        uint64_t id = 0;
        void DrawBitmap(const SurfaceBitmap& b, const SurfaceRect& r) override {
            id = b.id;
            RecordingSurface::DrawBitmap(b, r);
        }
    };
    // The same file is loaded each time, so an id taken from the path or the contents would
    // repeat.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(dib.Load(path, host));
        IdSurface s;
        dib.DrawScaled(s, {0, 0, 10, 10});
        ids.push_back(s.id);
    }
    // A block handed over directly must draw its id from the same supply as the loaded pictures.
    dib.SetHandle(Block(2, 2));
    IdSurface s;
    dib.DrawScaled(s, {0, 0, 10, 10});
    ids.push_back(s.id);
    std::sort(ids.begin(), ids.end());
    // std::unique finds equal neighbours only, hence the sort before it. After sorting, the front
    // is the smallest id, so one check covers all four; 0 is also what IdSurface holds when no
    // bitmap was drawn.
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
    EXPECT_NE(ids.front(), 0u);
}
