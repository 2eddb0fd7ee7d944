/*
 * Moves the program-wide option variables to and from one section of an ini file. Margins and tree
 * options each travel as one comma-separated list whose values are known only by position, so the
 * reading and writing sides must keep the same order. Reading changes only what the file supplies,
 * so whatever the variables held before serves as the default. FilePath only works out a name and
 * neither opens nor creates anything.
 */
#include "document/ProgramOptions.h"

#include "document/PrintOptions.h"
#include "document/TreeOptions.h"
#include "platform/FormattedScan.h"
#include "platform/IniFile.h"
#include "platform/Text.h"
#include "records/CGenDate.h"

#include <cstdlib>
#include <string>

namespace program_options {
namespace {

// The platform read key texts into a buffer of 80 bytes.
constexpr size_t kMaxValueChars = 79;

std::string Cut(const std::string& value) {
    return value.substr(0, text::PrefixBytes(value, kMaxValueChars));
}

} // namespace

void Read(const IniFile& ini) {
    if (auto v = ini.GetString(kSection, "AltDateOrder"))
        g_bAltDateOrder = formatted::ReadInt(Cut(*v)) != 0;
    if (auto v = ini.GetString(kSection, "PrintFontFace"))
        g_strPrintFontFace = Cut(*v);
    // The cast narrows to 16 bits, so a parsed 70000 would become 4464.
    if (auto v = ini.GetString(kSection, "PrintFontHeight"))
        g_nPrintFontHeight = int16_t(formatted::ReadInt(Cut(*v)));
    // An empty list counts as a missing key, whereas an empty PrintFontFace above does replace the
    // face name.
    if (auto v = ini.GetString(kSection, "PrintMargins"); v && !v->empty()) {
        // The array starts with the present margins, so numbers missing from the text leave them
        // alone: "0.5,1" sets bottom to 0.5 and left to 1, and right and top stay.
        float m[4] = {g_fMarginBottom, g_fMarginLeft, g_fMarginRight, g_fMarginTop};
        formatted::ScanFloats(Cut(*v), m, 4);
        g_fMarginBottom = m[0];
        g_fMarginLeft = m[1];
        g_fMarginRight = m[2];
        g_fMarginTop = m[3];
    }
    ReadTreeOptions(ini);
}

void ReadTreeOptions(const IniFile& ini) {
    if (auto v = ini.GetString(kSection, "TreeOptions"); v && !v->empty()) {
        // The same scheme as for the margins: "0,2" turns the picture off and sets name format 2,
        // and the other three keep their values.
        int16_t t[5] = {g_bTreePicture, g_nTreeNameFormat, g_nTreeOrientation, g_bTreeBiography,
                        g_bTreeYears};
        formatted::ScanInts(Cut(*v), t, 5);
        g_bTreePicture = t[0];
        g_nTreeNameFormat = t[1];
        g_nTreeOrientation = t[2];
        g_bTreeBiography = t[3];
        g_bTreeYears = t[4];
    }
}

void Write(IniFile& ini) {
    using formatted::FormatFixed2;
    ini.WriteString(kSection, "AltDateOrder", g_bAltDateOrder ? "1" : "0");
    ini.WriteString(kSection, "PrintFontFace", g_strPrintFontFace);
    ini.WriteString(kSection, "PrintFontHeight", std::to_string(g_nPrintFontHeight));
    ini.WriteString(kSection, "PrintMargins",
                    FormatFixed2(g_fMarginBottom) + "," + FormatFixed2(g_fMarginLeft) + "," +
                        FormatFixed2(g_fMarginRight) + "," + FormatFixed2(g_fMarginTop));
    ini.WriteString(kSection, "TreeOptions",
                    std::to_string(g_bTreePicture) + "," + std::to_string(g_nTreeNameFormat) + "," +
                        std::to_string(g_nTreeOrientation) + "," +
                        std::to_string(g_bTreeBiography) + "," + std::to_string(g_bTreeYears));
}

// The font and margin values repeat the initialisers in PrintOptions.cpp, so change both together.
// The file keeps its old values until Write is called.
void ResetToDefaults() {
    g_bAltDateOrder = false;
    g_strPrintFontFace = "Arial";
    g_nPrintFontHeight = 45;
    g_fMarginLeft = g_fMarginTop = g_fMarginRight = g_fMarginBottom = 0.25f;
    g_bTreePicture = 1;
    g_nTreeNameFormat = 1;
    g_nTreeOrientation = 0;
    g_bTreeBiography = 0;
    g_bTreeYears = 0;
}

std::string FilePath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // XDG's base-directory rules ignore a relative XDG_CONFIG_HOME.
    if (config && config[0] == '/')
        return std::string(config) + "/kinfolio.ini";
    // When HOME is unset or empty the result is ./.config/kinfolio.ini, which depends on the
    // working directory.
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.config/kinfolio.ini";
}

} // namespace program_options
