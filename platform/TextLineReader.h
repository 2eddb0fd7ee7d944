#pragma once
// The line reader shared by the GEDCOM import and the old text database format.

#include "platform/ByteReader.h"

#include <string>
#include <string_view>

// Reads one line into `line` (emptied first), starting at the reader's position.
//
// Line ends are decided by the whole data (ByteReader::LineFeedsEndLines). Where lines end at
// line feeds, a carriage return is dropped wherever it stands: CR LF, LF CR and CR CR LF are each
// one line end, and a CR inside a line leaves the line whole. Otherwise (files written on old
// Macintoshes end their lines with bare CRs) CR alone, LF, CR LF and LF CR each end one line,
// the pair consumed as one end. Either way "A\r\n\r\nB" is "A", "", "B".
//
// Within a line: every run of blanks becomes one blank (tabs are kept), and of two adjacent "@"
// only the first is kept ("@@" gives "@", "@@@" gives "@@"). Every other byte, NUL included, is
// kept as it is. A line has no length limit.
//
// End of the data: returns false when the data ran out before a line end was found; `line` then
// holds what was read of the last, unterminated line, possibly nothing. So a file "A\n" gives
// ("A", true) and then ("", false), and a file "A" gives ("A", false) at once. Once false has been
// returned, every further call gives ("", false): running out of lines reads as empty lines.
// A true result leaves the reader just after the consumed line end.
bool ReadTextLine(ByteReader& in, std::string& line);

// The same line as a view, valid until the next call with the same scratch. Most lines are
// their own bytes (no run of blanks, no "@@", no carriage return but one just before the line
// feed): those are viewed where they lie; any other is read as above into `scratch`.
bool ReadTextLine(ByteReader& in, std::string& scratch, std::string_view& line);
