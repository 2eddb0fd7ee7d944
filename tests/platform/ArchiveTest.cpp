/*
 * Checks the byte forms an Archive writes and reads, the errors it throws, and how it handles
 * large blocks and separately added parts; one test covers the progress dialog. Most tests write a
 * value, compare the bytes with a literal list, then read them through a second Archive and expect
 * nothing to remain. That last check matters because a length read in the wrong form would leave
 * the reader out of step with everything after it.
 */
#include "platform/Archive.h"
#include "platform/ProgressDlg.h"
#include "support/ScriptedUiHost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <unistd.h>

// The length takes the smallest form that holds it, and an all-ones value in one form means that
// the next follows: a byte, then a word, then a double word. So 254 is FE, 255 is FF and the word
// 00FF, and 70000, which is 0x11170, is FF, FFFF and then 70 11 01 00.
TEST(Archive, StringLengthForms) {
    struct Case {
        size_t len;
        std::vector<uint8_t> prefix;
    } cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {0xFFFE, {0xFF, 0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        Archive out;
        out.WriteString(std::string(c.len, 'x'));
        std::vector<uint8_t> bytes = out.TakeBytes();
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.len) << c.len;
        EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), bytes.begin())) << c.len;
        Archive in(bytes);
        EXPECT_EQ(in.ReadString().size(), c.len);
        EXPECT_EQ(in.Remaining(), 0u);
    }
}

// Counts have no byte form: they start with a word, and 0xFFFF leads to a double word. The value
// 0xFFFF itself must be escaped, or it would be read as the mark.
TEST(Archive, CountsBelow0xFFFFAreAWordAndLargerOnesEscaped) {
    struct Case {
        uint64_t count;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {0, {0, 0}},
        {16383, {0xFF, 0x3F}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0}},
        {100000, {0xFF, 0xFF, 0xA0, 0x86, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        Archive out;
        out.WriteCount(c.count);
        EXPECT_EQ(out.Bytes(), c.bytes) << c.count;
        Archive in(c.bytes);
        EXPECT_EQ(in.ReadCount(), c.count);
        EXPECT_EQ(in.Remaining(), 0u);
    }
    // A small count may come escaped too.
    Archive in(std::vector<uint8_t>{0xFF, 0xFF, 2, 0, 0, 0});
    EXPECT_EQ(in.ReadCount(), 2u);
    // A count of 2 to the power of 32 does not fit the double word and throws instead of being cut
    // to 0.
    Archive out;
    EXPECT_THROW(out.WriteCount(uint64_t{1} << 32), ArchiveException);
}

// The inputs run out at different points: before the length, before a promised byte, after two of
// five bytes, and in the middle of the length's word form.
TEST(Archive, ReadingPastTheEndIsAnEndOfFileError) {
    std::vector<std::vector<uint8_t>> inputs = {{}, {0x01}, {0x05, 'a', 'b'}, {0xFF, 0x10}};
    for (const auto& bytes : inputs) {
        Archive in(bytes);
        try {
            in.ReadString();
            FAIL() << "no error";
        } catch (const ArchiveException& e) {
            EXPECT_EQ(e.cause(), ArchiveException::endOfFile);
        }
    }
    Archive w({0x01});
    EXPECT_THROW(w.ReadWord(), ArchiveException);
}

// "Müller" is seven bytes in UTF-8 but six in Windows-1252, so the length counts the bytes
// written. "Łukasz" has no Windows-1252 form and throws, unless UTF-8 is set, where Ł takes two
// bytes and the length is 7.
TEST(Archive, WordsAreLittleEndianAndStringsWindows1252) {
    Archive out;
    out.WriteWord(0x1234);
    out.WriteString("Müller");
    EXPECT_EQ(out.Bytes(), (std::vector<uint8_t>{0x34, 0x12, 6, 'M', 0xFC, 'l', 'l', 'e', 'r'}));
    Archive in(out.Bytes());
    EXPECT_EQ(in.ReadWord(), 0x1234);
    EXPECT_EQ(in.ReadString(), "Müller");
    Archive bad;
    EXPECT_THROW(bad.WriteString("Łukasz"), ArchiveException);
    Archive utf8;
    utf8.SetUtf8(true);
    utf8.WriteString("Łukasz");
    EXPECT_EQ(utf8.Bytes()[0], 7);
}

TEST(ProgressDlg, RangesStepsAndRepaints) {
    ScriptedUiHost host;
    {
        // A range with equal ends is widened by one, so the fraction never divides by a span of
        // zero.
        CProgressDlg p(host, "x", 1, 1);
        EXPECT_EQ(p.End(), 2);
        EXPECT_EQ(p.Fraction(), 0.0f);
    }
    CProgressDlg p(host, "Loading People...", 0, 1000);
    EXPECT_EQ(p.Step(), 10);
    int base = p.RepaintCount();
    // With steps of 10, position 15 is kept but not painted. Position 20 falls on a step and is
    // painted once, however often it is set.
    p.SetPos(15);
    EXPECT_EQ(p.Pos(), 15);
    EXPECT_EQ(p.RepaintCount(), base);
    p.SetPos(20);
    p.SetPos(20);
    EXPECT_EQ(p.RepaintCount(), base + 1);
    // A position past the end is held at the end, so the text cannot go above 100%.
    p.SetPos(5000);
    EXPECT_EQ(p.Pos(), 1000);
    EXPECT_EQ(CProgressDlg::PercentText(p.Fraction()), "100%");
    p.Reset("y", 0, 50);
    EXPECT_EQ(p.Step(), 1);
    p.SetPos(25);
    EXPECT_EQ(CProgressDlg::PercentText(p.Fraction()), "50%");
    // Half of 101 is 50.5, and the part is rounded down.
    EXPECT_EQ(CProgressDlg::Split(101, p.Fraction()), 50);
    EXPECT_EQ(host.progressMessages.back(), "y");
}

TEST(Archive, BytesGivenBackStepByStepAreEveryWholePageBeforeTheLastStep) {
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    ByteBlock block = ByteBlock::Allocate(8 * page);
    std::memset(block.data(), 'x', block.size());
    // Taken before the block is moved into the archive; the page arithmetic below relies on the
    // bytes staying at this address.
    const uintptr_t begin = reinterpret_cast<uintptr_t>(block.data());
    Archive in(std::move(block));
    // The ends are mostly not on page borders, so a page cut by one step has to be released by a
    // later one. The final step goes backwards and must change nothing.
    const size_t last = 5 * page + page / 4;
    for (size_t end : {page / 2, 2 * page + page / 2, last, 3 * page})
        in.ReleaseBytesBefore(end);
    const std::span<const uint8_t> bytes = in.Input();
    for (size_t i = 0; i < bytes.size(); ++i) {
        // The block need not start on a page border. A page counts as released, and reads as
        // zeros, only if it lies wholly between the block's start and the furthest end given;
        // bytes sharing a page with anything else keep their 'x'.
        const uintptr_t pageStart = (begin + i) & ~(page - 1);
        const bool released = pageStart >= begin && pageStart + page <= begin + last;
        ASSERT_EQ(bytes[i], released ? 0 : 'x') << i;
    }
}

// Written bytes gather in one piece until a part is added, and each part is a piece of its own,
// even next to another part. Asking for Bytes joins them all into one.
TEST(Archive, PartsStandWhereTheyWereWrittenAmongTheBytes) {
    Archive ar;
    ar.WriteBytes("ab");
    ar.WritePart("CDE");
    ar.WritePart(""); // nothing: no piece
    ar.WriteByte('f');
    ar.WritePart("GH");
    ar.WritePart("IJ");
    EXPECT_EQ(ar.Size(), 10u);
    std::string joined;
    std::vector<size_t> sizes;
    for (std::span<const uint8_t> piece : ar.Pieces()) {
        joined.append(piece.begin(), piece.end());
        sizes.push_back(piece.size());
    }
    EXPECT_EQ(joined, "abCDEfGHIJ");
    EXPECT_EQ(sizes, (std::vector<size_t>{2, 3, 1, 2, 2}));
    // Put together once asked for in one buffer; writing goes on after it.
    EXPECT_EQ(std::string(ar.Bytes().begin(), ar.Bytes().end()), "abCDEfGHIJ");
    EXPECT_EQ(ar.Pieces().size(), 1u);
    ar.WriteByte('k');
    ar.WritePart("L");
    const std::vector<uint8_t> taken = ar.TakeBytes();
    EXPECT_EQ(std::string(taken.begin(), taken.end()), "abCDEfGHIJkL");
}
