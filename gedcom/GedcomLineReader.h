#pragma once
// GEDCOM lines: a level number, an optional cross-reference between "@" signs, a tag and an
// optional value. The bytes are text the import has already decoded to UTF-8.
//
// Every function reads through ReadTextLine, so they share its line ends, its blank and "@"
// collapsing and its end-of-data rule: false means the data ran out while reading, and the
// out-parameters still hold the last, unterminated line.

#include "gedcom/GedcomOwnTags.h"
#include "platform/ByteReader.h"

#include <string>
#include <string_view>

// One line, split. The views lie in the data the line was read from, or in the line's own
// buffers where reading changed the line (blanks, "@@", line ends) or the tag (upper-cased);
// they are valid until the next line is read into it.
struct GedcomLine {
    int level = 0;
    std::string_view xref, tag, value;

    GedcomLine() = default;
    GedcomLine(const GedcomLine&) = delete; // the copy's views would lie in this one's buffers
    GedcomLine& operator=(const GedcomLine&) = delete;

    std::string lineBuffer, tagBuffer;
};

// Reads one line and splits it. A line whose first word has no digit, or that has fewer than two
// words, gives level 0 and an empty cross-reference, tag and value. The tag is upper-cased.
// A level too large for an int reads as the largest int.
bool ReadGedcomLine(ByteReader& in, GedcomLine& line);
// The same, copied into strings.
bool ReadGedcomLine(ByteReader& in, int& level, std::string& xref, std::string& tag,
                    std::string& value);

// Called while the out-parameters hold a line that opens a structure: consumes every line below
// it and folds their tags, cross-references and values into `text` ("DATE: 12 MAR 1850. PLAC:
// Boston"). CONT and CONC lines join with a single blank. On return the out-parameters hold the
// first line that is not below the structure, or the last line of the data.
bool CollectGedcomText(ByteReader& in, std::string& text, GedcomLine& line);
bool CollectGedcomText(ByteReader& in, std::string& text, int& level, std::string& xref,
                       std::string& tag, std::string& value);

// The same for an event (a birth, a death, a marriage, a divorce), whose date also comes out
// on its own: the value of the first DATE line right below the structure, or the structure
// line's own value when it has no DATE line. Read from the folded text, a date would be found
// in a place ("PLAC Hoya/Jona/Hoia" reads as a numeric date, "PLAC 5th Street" as 1905) or a
// source reference.
bool CollectGedcomEvent(ByteReader& in, std::string& text, std::string& date, GedcomLine& line);
bool CollectGedcomEvent(ByteReader& in, std::string& text, std::string& date, int& level,
                        std::string& xref, std::string& tag, std::string& value);

// The same for a NOTE. A note that this program wrote as a person's whole biography (it has a
// _BIOGRAPHY line below it, and nothing but CONT and CONC lines besides) is read as it was
// written: a CONT line starts a new line of the text (CR LF, the program's own line break) and a
// CONC line goes on with the same one; wholeBiography then says so. Any other note folds as
// CollectGedcomText folds it.
bool CollectGedcomNote(ByteReader& in, std::string& text, bool& wholeBiography, GedcomLine& line);
bool CollectGedcomNote(ByteReader& in, std::string& text, bool& wholeBiography, int& level,
                       std::string& xref, std::string& tag, std::string& value);

// The same, but keeps only the structure's own value with its CONT and CONC lines; every other
// line below it is consumed and dropped. A NAME line is the name: the GIVN, SURN, NSFX, SOUR
// and NOTE lines that files of the format's later versions put below it repeat it or say
// something else, and folded in they would become part of the person's name.
bool CollectGedcomValue(ByteReader& in, std::string& text, GedcomLine& line);
bool CollectGedcomValue(ByteReader& in, std::string& text, int& level, std::string& xref,
                        std::string& tag, std::string& value);
