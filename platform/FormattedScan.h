#pragma once
// The C runtime's formatted scanning and printing of the option values ("%d,%d,%d",
// "%f,%f,%f,%f", "%.2f"), without the process locale: Qt sets the user's locale at start-up, and
// a decimal comma would make the options file unreadable to the next run.

#include <cstdint>
#include <string>
#include <string_view>

namespace formatted {

// Scans values separated by single commas, as sscanf with "%d,%d,..." does: each value may be
// preceded by blanks and a sign; a comma must follow a value at once. Assigns from the left as
// long as the text matches and returns how many were assigned (at most count); the others keep
// their values.
int ScanInts(std::string_view text, int16_t* values, int count);
int ScanFloats(std::string_view text, float* values, int count);

// The whole-number value at the start of the text, as the platform's profile functions read an
// integer key: blanks, a sign and digits; 0 when there are no digits.
int ReadInt(std::string_view text);

// "%.2f" in the C locale.
std::string FormatFixed2(float value);

} // namespace formatted
