#pragma once
// A valid 24-bit bitmap file of the given size, as the bytes a picture file holds, for tests
// that need a person with a real picture.

#include <cstdint>
#include <string>

inline std::string SmallBitmapFile(int32_t width, int32_t height) {
    const uint32_t row = (static_cast<uint32_t>(width) * 24 + 31) / 32 * 4;
    const uint32_t bits = row * static_cast<uint32_t>(height);
    std::string b(14 + 40 + bits, '\0');
    auto put = [&b](size_t at, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, static_cast<uint32_t>(b.size()), 4);
    put(10, 14 + 40, 4);
    put(14, 40, 4);
    put(18, static_cast<uint32_t>(width), 4);
    put(22, static_cast<uint32_t>(height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (size_t i = 54; i < b.size(); ++i)
        b[i] = static_cast<char>(i * 7);
    return b;
}
