#pragma once
// The hash of a short text (a name, a cross-reference) for the tables that are looked up for
// every record of a large file. Eight bytes at a time, each word mixed in by a multiplication (a
// byte at a time, the hash of a name would cost more than the memory it looks up); the final
// steps spread every bit over the low ones that choose a place. Never 0, which tables may use to
// mark a free place.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

inline uint64_t TextHash(std::string_view key) {
    constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;
    const char* p = key.data();
    size_t n = key.size();
    uint64_t h = static_cast<uint64_t>(n) * kMul;
    auto mix = [&h](uint64_t word) {
        h = (h ^ word) * kMul;
        h ^= h >> 32;
    };
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        mix(word);
    }
    if (n > 0) {
        uint64_t word = 0;
        std::memcpy(&word, p, n);
        mix(word);
    }
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h != 0 ? h : 1;
}
