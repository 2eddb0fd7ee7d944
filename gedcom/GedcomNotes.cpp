#include "gedcom/GedcomNotes.h"

#include "platform/Text.h"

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

} // namespace

void SplitBiography(std::string_view biography, std::string& bornPlace, std::string& diedPlace,
                    std::string& notes) {
    bornPlace.clear();
    diedPlace.clear();
    notes.clear();
    enum class State { notes, born, died } state = State::notes;
    bool bornSeen = false;
    bool diedSeen = false;

    size_t pos = 0;
    while (pos < biography.size()) {
        const size_t start = biography.find_first_not_of(' ', pos);
        if (start == std::string_view::npos)
            break;
        size_t end = biography.find(' ', start);
        if (end == std::string_view::npos)
            end = biography.size();
        const std::string_view word = biography.substr(start, end - start);
        pos = end;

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
        } else {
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

std::string NextNoteChunk(std::string& rest, size_t limit) {
    std::string chunk;
    size_t chars = 0; // characters in the chunk, a doubled "@" counting two
    size_t taken = 0; // bytes of rest copied
    size_t blankRest = std::string::npos;
    size_t blankChunk = 0;
    bool lastWasAt = false;
    while (chars < limit && taken < rest.size()) {
        const size_t len = text::PrefixBytes(std::string_view(rest).substr(taken), 1);
        const char c = rest[taken];
        if (c == ' ' && taken != 0) {
            blankRest = taken;
            blankChunk = chunk.size();
        }
        chunk.append(rest, taken, len);
        ++chars;
        lastWasAt = c == '@';
        if (lastWasAt) {
            chunk.push_back('@');
            ++chars;
        }
        taken += len;
    }
    if (chars >= limit) {
        if (blankRest != std::string::npos) {
            chunk.resize(blankChunk);
            taken = blankRest;
        } else if (lastWasAt && taken > 1) {
            chunk.resize(chunk.size() - 2);
            taken -= 1;
        }
    }
    rest.erase(0, taken);
    return chunk;
}
