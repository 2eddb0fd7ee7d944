// libFuzzer target: see DatabaseEntry.h for what one input exercises.
#include "fuzz/DatabaseEntry.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string fault = fuzz_entry::Database(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "database: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
