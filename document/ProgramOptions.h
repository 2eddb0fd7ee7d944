#pragma once
// The program's options in the options file: the date order, the report font and margins and the
// tree chart options, read once at start-up (before the document exists, so that its report
// settings see them) and written back at exit.

#include <string>

class IniFile;

namespace program_options {

inline constexpr const char* kSection = "KinfolioOptions";

// Sets the program-wide values from the file; a missing key keeps the value as it is (the
// default at start-up), a malformed list sets the values it can read and keeps the rest.
void Read(const IniFile& ini);
// The tree chart options alone, as Read sets them.
void ReadTreeOptions(const IniFile& ini);
// Writes the five keys, in their order, from the program-wide values.
void Write(IniFile& ini);
// Puts every program-wide value back to its default.
void ResetToDefaults();

// Where the options file lives: $XDG_CONFIG_HOME/kinfolio.ini, else ~/.config/kinfolio.ini.
std::string FilePath();

} // namespace program_options
