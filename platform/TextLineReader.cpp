#include "platform/TextLineReader.h"

bool ReadTextLine(ByteReader& in, std::string& line) {
    line.clear();
    bool afterAt = false;    // the previous byte was a kept "@"
    bool afterBlank = false; // the previous byte was a blank
    for (;;) {
        const int c = in.Next();
        switch (c) {
        case ByteReader::end:
            return false;
        case '\n':
            if (in.Peek() == '\r')
                in.Next();
            return true;
        case '\r':
            if (in.LineFeedsEndLines()) {
                // A stray byte: a CR CR LF end, or a CR inside a line, must not cut the record.
                afterAt = false;
                afterBlank = false;
                continue;
            }
            if (in.Peek() == '\n')
                in.Next();
            return true;
        case '@':
            afterBlank = false;
            if (afterAt) {
                afterAt = false; // the pair is done; a third "@" starts a new one
                continue;
            }
            afterAt = true;
            line.push_back('@');
            continue;
        case ' ':
            afterAt = false;
            if (afterBlank)
                continue;
            afterBlank = true;
            line.push_back(' ');
            continue;
        default:
            afterAt = false;
            afterBlank = false;
            line.push_back(static_cast<char>(c));
        }
    }
}
