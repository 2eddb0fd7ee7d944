#include "bench/BenchData.h"

#include <malloc.h>
#include <map>
#include <memory>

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
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}
