// libFuzzer target: see PictureEntry.h for what one input exercises.
#include "fuzz/PictureEntry.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string fault = fuzz_entry::Picture(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "picture: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
