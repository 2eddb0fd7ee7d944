#pragma once
// One fuzz input as a GEDCOM file opened with File Open, in any character set its bytes claim
// or show: imported, used, saved as a database and opened again (see DatabaseEntry.h).

#include "fuzz/DatabaseEntry.h"

namespace fuzz_entry {

inline std::string Gedcom(const uint8_t* data, size_t size) {
    const std::string path = WriteScratchFile("input.ged", data, size);
    std::string fault = OpenSaveReopen(path, "imported.fam");
    RemoveScratchFile(path);
    return fault;
}

} // namespace fuzz_entry
