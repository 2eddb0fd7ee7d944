// A large file's line ends are judged on several threads, each counting a stretch of it. A
// carriage return at the edge of a stretch is told apart by its neighbours in the next one,
// and the judgement must come out as the one made in a single pass over the whole.
#include "platform/ByteReader.h"

#include <gtest/gtest.h>

#include <string>

TEST(LineEndJudgement, CountedInStretchesItIsTheJudgementOfTheWhole) {
    // Four stretches of eight megabytes and more for four threads; each case puts two bytes
    // across every edge between them (the second is the first byte of a stretch), and lone
    // returns or line feeds elsewhere so that the counts tie or tip by one.
    constexpr size_t kSize = size_t{33} << 20;
    const struct {
        const char* what;
        char before, after;         // across each of the three edges
        int loneReturns, lineFeeds; // elsewhere
        bool lineFeedsEnd;
    } cases[] = {
        {"CR LF across each edge: no lone return", '\r', '\n', 3, 0, true},
        {"LF CR across each edge: no lone return", '\n', '\r', 3, 0, true},
        {"CR CR across each edge: the first comes before another", '\r', '\r', 0, 4, true},
        {"a lone return as each stretch's first byte, as many as the line feeds", 'a', '\r', 0, 3,
         true},
        {"and one lone return more", 'a', '\r', 1, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text(kSize, 'a');
        for (size_t i = 1; i < 4; ++i) {
            text[kSize * i / 4 - 1] = c.before;
            text[kSize * i / 4] = c.after;
        }
        size_t at = 1000;
        for (int i = 0; i < c.loneReturns; ++i, at += 1000)
            text[at] = '\r';
        for (int i = 0; i < c.lineFeeds; ++i, at += 1000)
            text[at] = '\n';

        ASSERT_EQ(ByteReader(std::string_view(text)).LineFeedsEndLines(), c.lineFeedsEnd);
        for (unsigned threads : {2u, 4u, 7u}) {
            ByteReader reader{std::string_view(text)};
            reader.JudgeLineEnds(threads);
            EXPECT_EQ(reader.LineFeedsEndLines(), c.lineFeedsEnd) << threads << " threads";
        }
    }
}
