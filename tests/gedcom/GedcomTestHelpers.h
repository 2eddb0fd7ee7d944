#pragma once
// Importing small GEDCOM texts into a document for the tests.

#include "document/CKinfolioDoc.h"
#include "platform/Archive.h"
#include "support/ScriptedUiHost.h"

#include <memory>
#include <string>
#include <vector>

struct ImportResult {
    std::unique_ptr<ScriptedUiHost> host = std::make_unique<ScriptedUiHost>();
    std::unique_ptr<CKinfolioDoc> doc = std::make_unique<CKinfolioDoc>(*host);
    bool accepted = false;

    CPerson* Person(const std::string& name) const { return doc->LookupPerson(name); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : doc->m_mapPersons)
            names.push_back(e.key());
        return names;
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const ShownMessage& m : host->messages)
            texts.push_back(m.text);
        return texts;
    }
};

inline ImportResult ImportText(const std::string& text, bool limitGedcom = false) {
    ImportResult r;
    r.doc->m_bLimitGedcom = limitGedcom;
    Archive ar(std::vector<uint8_t>(text.begin(), text.end()));
    r.accepted = r.doc->ImportGedcom(ar);
    return r;
}

// A file around the given records: the header, the records, the trailer.
inline std::string GedcomFile(const std::string& records) {
    return "0 HEAD\n1 SOUR test\n1 GEDC\n2 VERS 5.5\n" + records + "0 TRLR\n";
}

// A written file's lines, each without its CR LF.
inline std::vector<std::string> GedcomLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t end = bytes.find("\r\n", pos);
        lines.push_back(bytes.substr(pos, end - pos));
        pos = end == std::string::npos ? bytes.size() : end + 2;
    }
    return lines;
}

// The lines of the record that starts with firstLine, up to the next level-0 line.
inline std::vector<std::string> RecordLines(const std::vector<std::string>& lines,
                                            const std::string& firstLine) {
    std::vector<std::string> out;
    bool in = false;
    for (const std::string& l : lines) {
        if (l.starts_with("0 "))
            in = l == firstLine;
        if (in)
            out.push_back(l);
    }
    return out;
}
