#include "gedcom/GedcomNotes.h"

#include "platform/Text.h"

#include <algorithm>

namespace {

bool EqualsIgnoringCase(std::string_view word, std::string_view keyword) {
    if (word.size() != keyword.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i) {
        char c = word[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != keyword[i])
            return false;
    }
    return true;
}

// Without the notes (kNotes false) the words that go to them are passed over.
template <bool kNotes>
void Split(std::string_view biography, std::string& bornPlace, std::string& diedPlace,
           std::string& notes) {
    bornPlace.clear();
    diedPlace.clear();
    notes.clear();
    enum class State { notes, born, died } state = State::notes;
    bool bornSeen = false;
    bool diedSeen = false;

    // Words are short: stepping over them byte by byte costs less than a search call each.
    const size_t size = biography.size();
    size_t pos = 0;
    for (;;) {
        while (pos < size && biography[pos] == ' ')
            ++pos;
        if (pos == size)
            break;
        const size_t start = pos;
        while (pos < size && biography[pos] != ' ')
            ++pos;
        const std::string_view word = biography.substr(start, pos - start);

        if (word.back() == ':')
            state = State::notes;
        if (EqualsIgnoringCase(word, "BORN") || EqualsIgnoringCase(word, "BIRTH")) {
            if (!bornSeen) {
                state = State::born;
                bornSeen = true;
            }
        } else if (EqualsIgnoringCase(word, "DIED")) {
            if (!diedSeen) {
                state = State::died;
                diedSeen = true;
            }
        } else if (kNotes || state != State::notes) {
            std::string& target = state == State::born   ? bornPlace
                                  : state == State::died ? diedPlace
                                                         : notes;
            const bool skipped = state != State::notes && target.empty() &&
                                 (EqualsIgnoringCase(word, "AT") || EqualsIgnoringCase(word, "IN"));
            if (!skipped)
                target.append(word).push_back(' ');
        }
        if (word.back() == '.')
            state = State::notes;
    }
}

} // namespace

void SplitBiography(std::string_view biography, std::string& bornPlace, std::string& diedPlace,
                    std::string& notes) {
    Split<true>(biography, bornPlace, diedPlace, notes);
}

void SplitPlaces(std::string_view biography, std::string& bornPlace, std::string& diedPlace) {
    std::string none;
    Split<false>(biography, bornPlace, diedPlace, none);
}

void AppendEscaped(std::string& out, std::string_view text) {
    size_t from = 0;
    for (size_t at = text.find('@'); at != std::string_view::npos; at = text.find('@', at + 1)) {
        out.append(text.substr(from, at + 1 - from)).push_back('@');
        from = at + 1;
    }
    out.append(text.substr(from));
}

namespace {

// No "@" and no byte of a longer character: every byte is a character of its own, counted once.
bool IsPlainAscii(std::string_view text) {
    bool plain = true;
    for (const char c : text)
        plain &= static_cast<unsigned char>(c) < 0x80 && c != '@';
    return plain;
}

} // namespace

size_t NextNoteCut(std::string_view rest, size_t limit) {
    // Most notes are plain text: the piece is then the first `limit` bytes, cut before the last
    // blank in them when they fill the limit.
    const std::string_view window = rest.substr(0, limit);
    if (IsPlainAscii(window)) {
        if (window.size() < limit)
            return window.size();
        const size_t blank = window.rfind(' ');
        return blank != std::string_view::npos && blank != 0 ? blank : window.size();
    }
    size_t chars = 0; // characters the piece holds, a doubled "@" counting two
    size_t end = 0;   // bytes of rest taken
    size_t lastBlank = std::string_view::npos;
    bool lastWasAt = false;
    while (chars < limit && end < rest.size()) {
        const char c = rest[end];
        if (c == ' ' && end != 0)
            lastBlank = end;
        lastWasAt = c == '@';
        chars += lastWasAt ? 2 : 1;
        end += static_cast<unsigned char>(c) < 0x80 ? 1 : text::PrefixBytes(rest.substr(end), 1);
    }
    if (chars >= limit) {
        if (lastBlank != std::string_view::npos)
            end = lastBlank;
        else if (lastWasAt && end > 1)
            end -= 1;
    }
    return end;
}

void NextNoteChunk(std::string_view& rest, size_t limit, std::string& chunk) {
    const size_t end = NextNoteCut(rest, limit);
    chunk.clear();
    AppendEscaped(chunk, rest.substr(0, end));
    rest.remove_prefix(end);
}

void NextConcPiece(std::string_view& rest, size_t limit, std::string& piece) {
    size_t bytes = 0;                         // of the piece, with "@" doubled
    size_t end = 0;                           // bytes of rest taken
    size_t lastGood = std::string_view::npos; // the last cut between two non-blanks
    size_t lastFair = std::string_view::npos; // the last cut before a non-blank
    while (end < rest.size()) {
        const char c = rest[end];
        const size_t size =
            static_cast<unsigned char>(c) < 0x80 ? 1 : text::PrefixBytes(rest.substr(end), 1);
        const size_t cost = c == '@' ? 2 : size;
        if (bytes + cost > limit)
            break;
        bytes += cost;
        end += size;
        if (end < rest.size() && rest[end] != ' ') {
            lastFair = end;
            if (rest[end - 1] != ' ')
                lastGood = end;
        }
    }
    // A piece that starts with a blank would lose it to the line's delimiter; one that ends
    // with a blank keeps it, at least for readers that do not trim.
    if (end < rest.size())
        end = lastGood != std::string_view::npos   ? lastGood
              : lastFair != std::string_view::npos ? lastFair
                                                   : end;
    if (end == 0 && !rest.empty()) // a limit below one character still moves on
        end = std::max<size_t>(1, text::PrefixBytes(rest, 1));

    piece.clear();
    AppendEscaped(piece, rest.substr(0, end));
    rest.remove_prefix(end);
}
