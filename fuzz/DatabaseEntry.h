#pragma once
// One fuzz input as a file opened with File Open: whichever reader takes it (version 1.002,
// version 1.000, GEDCOM, none). What opened is then used the way a user would use it, saved,
// and opened again. Returns what went wrong, empty when the promises held: no crash or hang, a
// failed open leaves an empty database, and a saved database reads back identical.

#include "fuzz/DocumentDump.h"
#include "fuzz/FuzzHost.h"
#include "fuzz/ScratchFile.h"
#include "platform/ArchiveObjectTable.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz_entry {

// Walks the opened database as the form and the commands would.
inline void UseDocument(CKinfolioDoc& doc) {
    (void)doc.GetAncestorLinkCount();
    (void)doc.GetPictureCount();
    (void)doc.FindNameContaining("a", "");
    size_t visited = 0;
    std::vector<std::string> names;
    for (const auto& entry : doc.m_mapPersons)
        names.push_back(entry.key());
    for (const std::string& name : names) {
        if (++visited > 64)
            break;
        doc.GoToPerson(name);
        // Hostile files hold loops in the ancestor links; both walks must end.
        if (visited <= 8) {
            int ancestors = 0, descendants = 0;
            doc.MarkRelatives(&ancestors, &descendants);
        }
    }
}

// Saves the database as GEDCOM and opens that file again. The import rebuilds names by its
// own rules (letter case, namesakes), so only this holds: every person comes back as one.
inline std::string ExportReimport(CKinfolioDoc& doc) {
    const std::string exported = ScratchFolder() + "/exported.ged";
    if (!doc.OnSaveDocument(exported))
        return "a database could not be saved as GEDCOM";
    FuzzHost host;
    CKinfolioDoc again(host);
    const bool opened = again.OnOpenDocument(exported);
    RemoveScratchFile(exported);
    if (!opened || again.GetFormatRead() != CKinfolioDoc::FileFormat::gedcom)
        return "an exported GEDCOM file did not open as GEDCOM";
    if (again.GetPersonCount() != doc.GetPersonCount())
        return "an exported GEDCOM file gave " + std::to_string(again.GetPersonCount()) +
               " persons for " + std::to_string(doc.GetPersonCount());
    return {};
}

inline std::string OpenSaveReopen(const std::string& path, const char* savedName) {
    FuzzHost host;
    CKinfolioDoc doc(host);
    if (!doc.OnOpenDocument(path)) {
        if (doc.GetPersonCount() != 0 || doc.GetPartnershipCount() != 0)
            return "a failed open left persons behind";
        return {};
    }
    UseDocument(doc);
    if (std::string fault = ExportReimport(doc); !fault.empty())
        return fault;
    const std::string before = DumpDocument(doc);
    const std::string beforeRegistry = DumpDocument(doc, false);

    const std::string saved = ScratchFolder() + "/" + savedName;
    if (!doc.OnSaveDocument(saved)) {
        // An old text file or a GEDCOM file may hold more than the program's own format: then,
        // and only then, the save is refused with the message that says so.
        const bool overLimit = doc.GetPersonCount() + doc.GetPartnershipCount() >
                               ArchiveObjectTable::kMaxWriteIndex - 3;
        if (overLimit && host.lastText.find(CKinfolioDoc::kObjectLimitLine) != std::string::npos)
            return {};
        return "a database that opened could not be saved: " + host.lastText;
    }
    FuzzHost host2;
    CKinfolioDoc again(host2);
    if (!again.OnOpenDocument(saved))
        return "a saved database did not open again: " + host2.lastText;
    if (again.GetFormatRead() != CKinfolioDoc::FileFormat::v1002)
        return "a saved database was not read as version 1.002";
    std::string after = DumpDocument(again);
    RemoveScratchFile(saved);
    // A damaged file may hold a person under a key other than its name. The file keeps that
    // as it was, but the current person is saved by its name, which then finds nobody: only
    // the registry and the partnerships can be compared.
    for (const auto& entry : doc.m_mapPersons)
        if (entry.key() != entry.value->m_strName) {
            return DumpDocument(again, false) == beforeRegistry
                       ? std::string()
                       : "a saved database read back differently:\n" + before + "---\n" + after;
        }
    if (after != before)
        return "a saved database read back differently:\n" + before + "---\n" + after;
    return {};
}

inline std::string Database(const uint8_t* data, size_t size) {
    const std::string path = WriteScratchFile("input.fam", data, size);
    std::string fault = OpenSaveReopen(path, "saved.fam");
    RemoveScratchFile(path);
    return fault;
}

} // namespace fuzz_entry
