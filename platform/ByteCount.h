#pragma once
// Counts of bytes over the whole of a large file, in one pass of many bytes at a time.

#include <cstddef>
#include <cstdint>

// The bytes equal to `byte` in [data, data + size).
size_t CountByte(const uint8_t* data, size_t size, uint8_t byte);
// The places i in [0, size) where data[i] is `first` and data[i + 1] is `second`; data[size] is
// read, and must exist.
size_t CountBytePairs(const uint8_t* data, size_t size, uint8_t first, uint8_t second);
