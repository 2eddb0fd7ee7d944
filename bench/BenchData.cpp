#include "bench/BenchData.h"

#include <cstdio>
#include <dlfcn.h>
#include <malloc.h>
#include <map>
#include <memory>
#include <unistd.h>

const SyntheticFamily& FamilyOf(size_t persons) {
    static std::map<size_t, std::unique_ptr<SyntheticFamily>> families;
    auto& slot = families[persons];
    if (!slot)
        slot = std::make_unique<SyntheticFamily>(MakeFamily(persons));
    return *slot;
}

const std::string& GedcomOf(size_t persons) {
    static std::map<size_t, std::string> files;
    std::string& text = files[persons];
    if (text.empty())
        text = WriteSyntheticGedcom(FamilyOf(persons));
    return text;
}

size_t HeapBytesInUse() {
    // The programs may allocate through mimalloc (allocator/) and keep persons in pools of their
    // own, which the C library's heap statistics do not see. What stays resident once the
    // allocator has given back all it holds free is what is in use, whoever holds it.
    using Collect = void (*)(bool);
    static const auto collect = reinterpret_cast<Collect>(dlsym(RTLD_DEFAULT, "mi_collect"));
    if (collect)
        collect(true);
    else
        malloc_trim(0);
    size_t pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%zu %zu", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}
