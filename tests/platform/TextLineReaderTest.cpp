#include "platform/TextLineReader.h"
#include "platform/ByteReader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::pair<std::string, bool>>;

// Every line of the input with its result, up to and including the first false.
Lines ReadAll(std::string_view bytes) {
    ByteReader in(bytes);
    Lines lines;
    std::string line;
    for (;;) {
        const bool more = ReadTextLine(in, line);
        lines.emplace_back(line, more);
        if (!more)
            return lines;
    }
}

// The same through the reader that gives views, which must read every input alike and leave
// the reader where the other leaves it (the progress display shows that position).
Lines ReadAllViews(std::string_view bytes) {
    ByteReader in(bytes), alongside(bytes);
    Lines lines;
    std::string scratch, copy;
    std::string_view line;
    for (;;) {
        const bool more = ReadTextLine(in, scratch, line);
        ReadTextLine(alongside, copy);
        EXPECT_EQ(in.Position(), alongside.Position())
            << "after line " << lines.size() << " of " << testing::PrintToString(bytes);
        lines.emplace_back(line, more);
        if (!more)
            return lines;
    }
}

} // namespace

TEST(ByteReader, GivesEveryByteThenEnd) {
    ByteReader in(std::string_view("a\xff", 2));
    EXPECT_EQ(in.Peek(), 'a');
    EXPECT_EQ(in.Next(), 'a');
    EXPECT_EQ(in.Next(), 0xff);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(in.Next(), ByteReader::end);
    EXPECT_EQ(in.Peek(), ByteReader::end);
    EXPECT_EQ(in.Position(), 2u);
    in.Seek(100);
    EXPECT_EQ(in.Position(), 2u);
    in.Seek(1);
    EXPECT_EQ(in.Next(), 0xff);
}

TEST(ByteReader, KeepsItsOwnBytesAcrossAMove) {
    ByteReader first(std::vector<uint8_t>{'x', 'y'});
    first.Next();
    ByteReader second(std::move(first));
    EXPECT_EQ(second.Next(), 'y');
    EXPECT_EQ(second.Next(), ByteReader::end);
}

TEST(ReadTextLine, LineEndsAndTheEndOfTheData) {
    struct Case {
        std::string input;
        Lines lines;
    } cases[] = {
        {"", {{"", false}}},
        {"A\nB\n", {{"A", true}, {"B", true}, {"", false}}},
        {"A\nB", {{"A", true}, {"B", false}}},
        {"A\r\nB\r\n", {{"A", true}, {"B", true}, {"", false}}},
        {"A\rB\r", {{"A", true}, {"B", true}, {"", false}}},
        {"A\n\rB\n\r", {{"A", true}, {"B", true}, {"", false}}},
        {"A\rB", {{"A", true}, {"B", false}}},
        // Empty lines survive in every style: a pair is one end, never two.
        {"A\r\n\r\nB", {{"A", true}, {"", true}, {"B", false}}},
        {"A\n\r\n\rB", {{"A", true}, {"", true}, {"B", false}}},
        {"A\r\rB", {{"A", true}, {"", true}, {"B", false}}},
        {"A\n\nB", {{"A", true}, {"", true}, {"B", false}}},
        // LF then CR LF: the first two bytes pair up, the last LF ends an empty line.
        {"A\n\r\nB", {{"A", true}, {"", true}, {"B", false}}},
        {"\n", {{"", true}, {"", false}}},
        // Where lines end at LF, a CR is a stray byte wherever it stands.
        {"A\r\r\nB\r\r\n", {{"A", true}, {"B", true}, {"", false}}},
        {"A x\ry\nB\n", {{"A xy", true}, {"B", true}, {"", false}}},
        {"A\r\nB\rC\r\n", {{"A", true}, {"BC", true}, {"", false}}},
        {"A\nB\r", {{"A", true}, {"B", false}}},
        // Bare CRs end the lines of a file that has more of them than LFs, LFs and all.
        {"A\rB\nC\rD\r", {{"A", true}, {"B", true}, {"C", true}, {"D", true}, {"", false}}},
        // A CR after CR LF is part of the line end where LFs end the lines, an empty line
        // where CRs do.
        {"A\r\n\rB\n", {{"A", true}, {"B", true}, {"", false}}},
        {"A\rB\r\n\rC\rD\r",
         {{"A", true}, {"B", true}, {"", true}, {"C", true}, {"D", true}, {"", false}}},
        {"A \r\nB@\r\n@C", {{"A ", true}, {"B@", true}, {"@C", false}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadAll(c.input), c.lines) << testing::PrintToString(c.input);
        EXPECT_EQ(ReadAllViews(c.input), c.lines) << "views: " << testing::PrintToString(c.input);
    }
}

TEST(ReadTextLine, BlanksAndAtSigns) {
    struct Case {
        std::string input;
        std::string line;
    } cases[] = {
        {"a  b   c", "a b c"},
        {"   ", " "},
        {"  lead and trail  ", " lead and trail "},
        {"tab\t\tstays \t x", "tab\t\tstays \t x"},
        {"@", "@"},
        {"@@", "@"},
        {"@@@", "@@"},
        {"@@@@", "@@"},
        {"5 @@ 10", "5 @ 10"},
        {"@ @", "@ @"}, // a blank ends the pair
        {"@x@", "@x@"}, // so does any other byte
        {"@  @", "@ @"},
        {std::string("a\0\0b", 4), std::string("a\0\0b", 4)},
        {"\xc3\x85sa \xff\xfe", "\xc3\x85sa \xff\xfe"},
    };
    for (const Case& c : cases) {
        for (const std::string& input : {c.input + "\n", c.input + "\r\n", c.input}) {
            const Lines lines = ReadAll(input);
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.front().first, c.line) << testing::PrintToString(input);
            EXPECT_EQ(ReadAllViews(input), lines) << "views: " << testing::PrintToString(input);
        }
    }
}

// The view reader passes over most bytes several at a time: lines of every length made of the
// bytes it must look at read as the copying reader reads them, wherever those bytes stand.
TEST(ReadTextLine, ViewsOfLinesOfEveryLengthReadAsCopies) {
    std::mt19937 random(7);
    const std::string bytes = "ab  @@\t\r\n";
    for (int round = 0; round < 3000; ++round) {
        std::string input(random() % 40, 'x');
        for (char& c : input)
            c = random() % 3 == 0 ? bytes[random() % bytes.size()] : 'x';
        EXPECT_EQ(ReadAllViews(input), ReadAll(input)) << testing::PrintToString(input);
    }
}

TEST(ReadTextLine, AViewLiesInTheDataUnlessReadingChangedTheLine) {
    const std::string data = "0 @I1@ INDI\r\n1 NAME  Ann\n1 NOTE x@@y\n";
    ByteReader in(data);
    std::string scratch;
    std::string_view line;
    ASSERT_TRUE(ReadTextLine(in, scratch, line));
    EXPECT_EQ(line, "0 @I1@ INDI");
    EXPECT_EQ(line.data(), data.data());
    ASSERT_TRUE(ReadTextLine(in, scratch, line));
    EXPECT_EQ(line, "1 NAME Ann");
    EXPECT_EQ(line.data(), scratch.data());
    ASSERT_TRUE(ReadTextLine(in, scratch, line));
    EXPECT_EQ(line, "1 NOTE x@y");
    EXPECT_EQ(in.Position(), data.size());
}

TEST(ReadTextLine, LeavesTheReaderJustAfterTheLineEnd) {
    ByteReader in(std::string_view("AB\r\nC\n\rD"));
    std::string line;
    ASSERT_TRUE(ReadTextLine(in, line));
    EXPECT_EQ(in.Position(), 4u);
    ASSERT_TRUE(ReadTextLine(in, line));
    EXPECT_EQ(in.Position(), 7u);
    EXPECT_FALSE(ReadTextLine(in, line));
    EXPECT_EQ(line, "D");
    EXPECT_FALSE(ReadTextLine(in, line));
    EXPECT_EQ(line, "");
}

TEST(ReadTextLine, AMegabyteLineIsReadWhole) {
    std::string big(1 << 20, 'x');
    for (size_t i = 0; i < big.size(); i += 7)
        big[i] = ' ';
    big += "\r\nnext";
    ByteReader in(big);
    std::string line;
    ASSERT_TRUE(ReadTextLine(in, line));
    EXPECT_EQ(line.size(), big.size() - 6);
    ASSERT_FALSE(ReadTextLine(in, line));
    EXPECT_EQ(line, "next");

    ByteReader blanks(std::string(1 << 20, ' '));
    EXPECT_FALSE(ReadTextLine(blanks, line));
    EXPECT_EQ(line, " ");

    ByteReader again(big);
    std::string scratch;
    std::string_view view;
    ASSERT_TRUE(ReadTextLine(again, scratch, view));
    EXPECT_EQ(view.size(), big.size() - 6);
    ASSERT_FALSE(ReadTextLine(again, scratch, view));
    EXPECT_EQ(view, "next");
}

TEST(ByteReader, KeepsAHandedOverStringAcrossAMove) {
    ByteReader first(std::string("short"));
    ByteReader second(std::move(first));
    EXPECT_EQ(second.Next(), 's');
    EXPECT_EQ(second.Size(), 5u);
}
