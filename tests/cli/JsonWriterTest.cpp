/*
 * Checks that JsonWriter::Quote puts a string in quotes, escapes quotes, backslashes and control
 * characters, and replaces a byte that is not UTF-8 with U+FFFD.
 */
#include "cli/JsonWriter.h"

#include <gtest/gtest.h>

TEST(JsonWriter, QuotesEveryStringIntoValidJson) {
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"plain", "\"plain\""},
        {"Müller", "\"Müller\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"\r\n\t", "\"\\r\\n\\t\""},
        {std::string("\x01\x1f\0", 3), "\"\\u0001\\u001f\\u0000\""},
        {"M\xFCller", "\"M\xEF\xBF\xBDller\""}, // a Windows-1252 byte is no UTF-8
    };
    for (const Case& c : cases)
        EXPECT_EQ(JsonWriter::Quote(c.in), c.out) << c.in;
}
