/*
 * Turns typed text into range-checked numbers, and a float back into text. Both parsers trim
 * blanks, drop a leading plus sign and need from_chars to use up all that is left. They return an
 * empty string on success and otherwise the message to show, writing value only on success, so a
 * caller's earlier number survives a refusal.
 */
#include "platform/DataExchange.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace ddx {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The bounds as the message writes them: 0, 11, 0.5.
std::string BoundText(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

} // namespace

std::string ParseInteger(std::string_view text, long minimum, long maximum, long& value) {
    std::string_view s = Trim(text);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1); // from_chars takes a minus sign only
    long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end check refuses "12a", where from_chars stops after 12 without an error. A number too
    // large for long sets ec, so it gets this message and not the one with the bounds.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        return "Please enter an integer.";
    if (v < minimum || v > maximum)
        return "Please enter an integer between " + std::to_string(minimum) + " and " +
               std::to_string(maximum) + ".";
    value = v;
    return std::string();
}

std::string ParseNumber(std::string_view text, double minimum, double maximum, float& value) {
    std::string_view s = Trim(text);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    double v = 0;
    const auto [end, ec] =
        std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    // "inf" and "nan" are words, not numbers a user types for a margin.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v))
        return "Please enter a number.";
    const float f = static_cast<float>(v);
    if (f < minimum || f > maximum)
        return "Please enter a number between " + BoundText(minimum) + " and " +
               BoundText(maximum) + ".";
    value = f;
    return std::string();
}

std::string FormatNumber(float value) {
    char buf[32];
    // Six significant digits hide the rounding of a float: 0.1f widens to about 0.1000000015 but
    // prints as 0.1.
    std::snprintf(buf, sizeof buf, "%.6g", static_cast<double>(value));
    return buf;
}

} // namespace ddx
