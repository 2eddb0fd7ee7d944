/*
 * Scans numbers from a text and prints them with from_chars and to_chars, which ignore the locale.
 * The scanners share a position that moves behind a number once it is accepted; on failure it has
 * passed the leading blanks at most, and the output is untouched. ScanList strings such scans
 * together with commas, while ReadInt takes a single number and clamps it.
 */
#include "platform/FormattedScan.h"

#include <cfloat>
#include <charconv>
#include <cmath>

namespace formatted {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

void SkipSpace(std::string_view text, size_t& at) {
    while (at < text.size() && IsSpace(text[at]))
        ++at;
}

// An optionally signed decimal integer at `at`; false without digits.
bool ScanInt(std::string_view text, size_t& at, long long& value) {
    SkipSpace(text, at);
    size_t p = at;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-'))
        negative = text[p++] == '-';
    size_t digits = p;
    long long v = 0;
    // The last digit taken brings v to 9999999999999 at most, well within long long yet far beyond
    // 32 bits, so ReadInt still clamps correctly. Digits after that are passed over, not left
    // behind, so that a comma following the number is still found.
    while (p < text.size() && IsDigit(text[p])) {
        // Saturate rather than overflow on an absurdly long number.
        if (v < 1000000000000LL)
            v = v * 10 + (text[p] - '0');
        ++p;
    }
    if (p == digits)
        return false;
    value = negative ? -v : v;
    at = p;
    return true;
}

// A decimal floating-point number: sign, digits with an optional point, optional exponent.
bool ScanFloat(std::string_view text, size_t& at, float& value) {
    SkipSpace(text, at);
    size_t p = at;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-'))
        negative = text[p++] == '-';
    size_t start = p;
    size_t mantissa = 0;
    while (p < text.size() && IsDigit(text[p]))
        ++p, ++mantissa;
    if (p < text.size() && text[p] == '.') {
        ++p;
        while (p < text.size() && IsDigit(text[p]))
            ++p, ++mantissa;
    }
    // Digits on either side of the point will do: "5." and ".5" are numbers, "." and "-" are not.
    if (mantissa == 0)
        return false;
    if (p < text.size() && (text[p] == 'e' || text[p] == 'E')) {
        size_t e = p + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-'))
            ++e;
        // An exponent counts only with a digit in it. In "2e+" the number ends before the "e", and
        // a list stops there after assigning 2, because no comma follows.
        if (e < text.size() && IsDigit(text[e])) {
            while (e < text.size() && IsDigit(text[e]))
                ++e;
            p = e;
        }
    }
    double v = 0;
    // from_chars accepts no plus sign, so it is given the text behind the sign, which is applied
    // afterwards. The range test catches what fits a double but not a float, such as 1e39.
    auto result = std::from_chars(text.data() + start, text.data() + p, v);
    if (result.ec != std::errc() || !(std::fabs(v) <= FLT_MAX))
        return false;
    value = float(negative ? -v : v);
    at = p;
    return true;
}

// The comma is tested before blanks are skipped, so "1,2 ,3" yields 2 and leaves the third value
// alone. Text behind the last wanted value is not looked at.
template <typename T, typename Scan>
int ScanList(std::string_view text, T* values, int count, Scan scan) {
    size_t at = 0;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            if (at >= text.size() || text[at] != ',')
                return i;
            ++at;
        }
        if (!scan(text, at, values[i]))
            return i;
    }
    return count;
}

} // namespace

int ScanInts(std::string_view text, int16_t* values, int count) {
    return ScanList(text, values, count, [](std::string_view t, size_t& at, int16_t& out) {
        // A value beyond sixteen bits wraps instead of failing: 40000 is stored as -25536.
        long long v = 0;
        if (!ScanInt(t, at, v))
            return false;
        // The old program's int was sixteen bits wide.
        out = int16_t(uint16_t(uint64_t(v)));
        return true;
    });
}

int ScanFloats(std::string_view text, float* values, int count) {
    return ScanList(text, values, count, ScanFloat);
}

int ReadInt(std::string_view text) {
    size_t at = 0;
    long long v = 0;
    if (!ScanInt(text, at, v))
        return 0;
    if (v > INT32_MAX)
        return INT32_MAX;
    if (v < INT32_MIN)
        return INT32_MIN;
    return int(v);
}

std::string FormatFixed2(float value) {
    // The longest float takes 43 characters: a sign, 39 digits, the point and two decimals.
    char buffer[64];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, double(value), std::chars_format::fixed, 2);
    if (result.ec != std::errc())
        return "0.00";
    return std::string(buffer, result.ptr);
}

} // namespace formatted
