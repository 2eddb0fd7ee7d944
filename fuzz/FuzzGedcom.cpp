// libFuzzer target: see GedcomEntry.h for what one input exercises.
#include "fuzz/GedcomEntry.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string fault = fuzz_entry::Gedcom(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "gedcom: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
