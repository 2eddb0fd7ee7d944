#pragma once
// The synthetic families and files the benchmarks share, made once per run and kept: making a
// million persons takes longer than most of what is measured on them.

#include "bench/SyntheticFamily.h"

#include <cstddef>
#include <string>

const SyntheticFamily& FamilyOf(size_t persons);
const std::string& GedcomOf(size_t persons);

// The bytes the program holds in memory now, once its allocator has given back what it holds
// free: what the program has allocated and not freed, whichever allocator holds it.
size_t HeapBytesInUse();
