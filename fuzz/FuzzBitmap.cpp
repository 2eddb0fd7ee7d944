// libFuzzer target: see BitmapEntry.h for what one input exercises.
#include "fuzz/BitmapEntry.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string fault = fuzz_entry::Bitmap(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "bitmap: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
