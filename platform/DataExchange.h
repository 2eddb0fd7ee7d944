#pragma once
// What the old dialogs' data exchange and validation did with the text of a number field: read
// it in the standard forms, check it against a range, and when it fails give the standard
// message, after which the dialog stays open on that field. Locale-independent, so a number
// reads the same on the command line, in a test and in a window.

#include <string>
#include <string_view>

namespace ddx {

// An integer: optional blanks, an optional sign, decimal digits, optional blanks. Empty on
// success; otherwise "Please enter an integer." or, outside minimum..maximum,
// "Please enter an integer between 0 and 9999.".
std::string ParseInteger(std::string_view text, long minimum, long maximum, long& value);

// A decimal number ("0.25", "1", "-.5", "2e-1"), blanks around allowed. Empty on success;
// otherwise "Please enter a number." or "Please enter a number between 0 and 11.".
std::string ParseNumber(std::string_view text, double minimum, double maximum, float& value);

// A number as a field shows it: up to six significant digits, no trailing zeros ("0.25").
std::string FormatNumber(float value);

} // namespace ddx
