#pragma once
// Hand-made database files, built item by item.

#include <cstdint>
#include <string>
#include <string_view>

struct FileBytesBuilder {
    std::string bytes;

    FileBytesBuilder& Byte(int b) {
        bytes.push_back(static_cast<char>(b));
        return *this;
    }
    FileBytesBuilder& Word(int w) { return Byte(w & 0xFF).Byte((w >> 8) & 0xFF); }
    FileBytesBuilder& Raw(std::string_view s) {
        bytes.append(s);
        return *this;
    }
    // An archive string of bytes as they are on disk.
    FileBytesBuilder& Str(std::string_view s) {
        if (s.size() < 255)
            Byte(static_cast<int>(s.size()));
        else
            Byte(0xFF).Word(static_cast<int>(s.size()));
        return Raw(s);
    }
    FileBytesBuilder& Date(int month, int day, int year) {
        return Word(month).Word(day).Word(year);
    }
    FileBytesBuilder& Header1002() { return Str("===== Lineagebook Version 1.002 =====\x19"); }
    FileBytesBuilder& PersonClass() { return Word(0xFFFF).Word(1).Word(7).Raw("CPerson"); }
    FileBytesBuilder& PartnerClass() { return Word(0xFFFF).Word(1).Word(8).Raw("CPartner"); }
    // A person body with no dates, picture or biography.
    FileBytesBuilder& Person(std::string_view name, std::string_view ancestor = {}) {
        Str(name).Word(1).Date(0, 0, 0).Date(0, 0, 0).Str("").Str("");
        if (ancestor.empty())
            return Word(0);
        return Word(1).Str(ancestor);
    }
};
