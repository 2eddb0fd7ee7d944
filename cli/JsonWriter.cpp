/*
 * Streams JSON straight to the output, with a stack of flags, one per open container, deciding
 * where commas go. Values and keys pass through BeforeValue before they are written. Begin and End
 * calls must pair up, since End pops the stack as it is, and using keys only inside objects is
 * left to the caller.
 */
#include "cli/JsonWriter.h"

#include "platform/Text.h"

#include <unicode/utf8.h>

void JsonWriter::BeforeValue() {
    // The value after a key takes no comma, because Key has already placed one before itself: in
    // {"a":1,"b":2} the comma is written with "b".
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    // At the top level the stack is empty and a lone value needs no separator.
    if (!m_first.empty()) {
        if (!m_first.back())
            m_out << ',';
        m_first.back() = false;
    }
}

JsonWriter& JsonWriter::BeginObject() {
    BeforeValue();
    m_out << '{';
    m_first.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    m_out << '}';
    m_first.pop_back();
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    BeforeValue();
    m_out << '[';
    m_first.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    m_out << ']';
    m_first.pop_back();
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
    BeforeValue();
    m_out << Quote(key) << ':';
    m_afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view s) {
    BeforeValue();
    m_out << Quote(s);
    return *this;
}

JsonWriter& JsonWriter::Number(int64_t n) {
    BeforeValue();
    m_out << n;
    return *this;
}

JsonWriter& JsonWriter::Null() {
    BeforeValue();
    m_out << "null";
    return *this;
}

std::string JsonWriter::Quote(std::string_view s) {
    std::string out = "\"";
    const auto* p = reinterpret_cast<const uint8_t*>(s.data());
    const int32_t n = static_cast<int32_t>(s.size());
    int32_t i = 0;
    while (i < n) {
        const uint8_t b = p[i];
        if (b >= 0x80) {
            const int32_t start = i;
            UChar32 cp;
            // U8_NEXT moves i past the sequence it read and makes cp negative when the bytes are
            // malformed; valid sequences are copied unchanged.
            U8_NEXT(p, i, n, cp);
            if (cp < 0)
                text::AppendUtf8(out, 0xFFFD);
            else
                out.append(s.substr(static_cast<size_t>(start), static_cast<size_t>(i - start)));
            continue;
        }
        ++i;
        switch (b) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (b < 0x20) {
                static const char kHex[] = "0123456789abcdef";
                out += "\\u00";
                out.push_back(kHex[b >> 4]);
                out.push_back(kHex[b & 0xF]);
            } else {
                out.push_back(static_cast<char>(b));
            }
        }
    }
    out += '"';
    return out;
}
