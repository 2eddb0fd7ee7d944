// libFuzzer target: see NameEntry.h for what one input exercises.
#include "fuzz/NameEntry.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string fault = fuzz_entry::Name(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "name: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
