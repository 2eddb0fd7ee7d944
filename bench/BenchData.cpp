#include "bench/BenchData.h"

#include <fstream>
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

size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}
