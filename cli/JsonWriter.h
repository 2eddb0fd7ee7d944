#pragma once
// A small writer of JSON text: objects, arrays, strings, numbers and null, with the commas
// placed by the writer. Text that is not valid UTF-8 is written with U+FFFD in place of each
// bad byte, so the output always parses.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

class JsonWriter {
public:
    explicit JsonWriter(std::ostream& out) : m_out(out) {}

    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    // The key of the next value inside an object.
    JsonWriter& Key(std::string_view key);
    JsonWriter& String(std::string_view s);
    JsonWriter& Number(int64_t n);
    JsonWriter& Null();

    static std::string Quote(std::string_view s);

private:
    void BeforeValue();

    std::ostream& m_out;
    std::vector<bool> m_first; // per open container: nothing written in it yet
    bool m_afterKey = false;
};
