#include "platform/ByteCount.h"

// Each block of up to 255 bytes is counted into a byte, which the compiler keeps in the lanes of
// a vector, and then added to the whole: a byte-wide count takes a tenth of the time of a
// count in words. GCC does so only when told to optimise these loops fully.
#if defined(__GNUC__) && !defined(__clang__)
#define KINFOLIO_FULLY_OPTIMISED __attribute__((optimize("O3")))
#else
#define KINFOLIO_FULLY_OPTIMISED
#endif

namespace {
constexpr size_t kBlock = 255;
} // namespace

KINFOLIO_FULLY_OPTIMISED size_t CountByte(const uint8_t* data, size_t size, uint8_t byte) {
    size_t total = 0;
    size_t i = 0;
    for (; i + kBlock <= size; i += kBlock) {
        uint8_t block = 0;
        for (size_t j = 0; j < kBlock; ++j)
            block += data[i + j] == byte;
        total += block;
    }
    for (; i < size; ++i)
        total += data[i] == byte;
    return total;
}

KINFOLIO_FULLY_OPTIMISED size_t CountBytePairs(const uint8_t* data, size_t size, uint8_t first,
                                               uint8_t second) {
    size_t total = 0;
    size_t i = 0;
    for (; i + kBlock <= size; i += kBlock) {
        uint8_t block = 0;
        for (size_t j = 0; j < kBlock; ++j)
            block += (data[i + j] == first) & (data[i + j + 1] == second);
        total += block;
    }
    for (; i < size; ++i)
        total += (data[i] == first) & (data[i + 1] == second);
    return total;
}
