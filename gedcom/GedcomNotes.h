#pragma once
// The export's view of a biography. The program keeps places and notes only inside the free
// biography text, where the import wrote them as sentences ("Born Boston"); a word-level scan
// takes them out again, and the notes are then cut into lines of GEDCOM's length.

#include <cstddef>
#include <string>
#include <string_view>

// Splits the biography at blanks into the birth place (the words after the first "Born" or
// "Birth", up to a word ending in "."), the death place (the same after "Died") and the notes
// (all other words). A word ending in ":" also ends a place. "at" and "in" right after the
// keyword are skipped. Every word is followed by a blank in its result.
void SplitBiography(std::string_view biography, std::string& bornPlace, std::string& diedPlace,
                    std::string& notes);
// The same places alone, for a caller that has no use for the notes.
void SplitPlaces(std::string_view biography, std::string& bornPlace, std::string& diedPlace);

// Appends the text with every "@" doubled, GEDCOM's escape of it within a value.
void AppendEscaped(std::string& out, std::string_view text);

// Takes the next piece of at most `limit` characters off the front of `rest`, with every "@"
// doubled (and counted twice). A piece that fills the limit is cut before the last blank in it,
// which then begins the rest; without such a blank it is cut where the limit fell, though never
// between the two halves of a doubled "@" nor inside a character.
// `rest` is a view of the remaining text, moved on past the piece; `chunk` receives the piece
// (its buffer is kept from one piece to the next).
void NextNoteChunk(std::string_view& rest, size_t limit, std::string& chunk);
// Where NextNoteChunk would cut `rest`: the bytes of it the piece takes.
size_t NextNoteCut(std::string_view rest, size_t limit);

// The same for GEDCOM 5.5.1, whose CONC pieces join without a separator: at most `limit` bytes
// of the piece (a doubled "@" counting two), cut where neither side of the cut is a blank, as
// readers that trim their values would otherwise lose it; failing such a place (a run of
// one-letter words), after a blank, and failing that at the last whole character that fits.
void NextConcPiece(std::string_view& rest, size_t limit, std::string& piece);
