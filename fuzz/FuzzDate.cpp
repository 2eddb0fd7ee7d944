// libFuzzer target: see DateEntry.h for what one input exercises.
#include "fuzz/DateEntry.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string fault = fuzz_entry::Date(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "date: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
