#pragma once
// A document opened the way the program opens one, with the host that reports its messages.

#include "cli/CliUiHost.h"
#include "document/CKinfolioDoc.h"

#include <iosfwd>
#include <string>

struct CliDocument {
    explicit CliDocument(std::ostream& err) : host(err), doc(host) {}

    // False when the open failed with one of the document's errors; a file that no reader
    // accepts opens as an empty database with its message and counts as opened.
    bool Open(const std::string& path) { return doc.OnOpenDocument(path); }

    // "1.002", "1.000", "GEDCOM", or empty when no format was read.
    std::string FormatName() const;

    // The registry's name of a person as typed, as the person would be made current (its normal
    // form, else the name itself). Empty when nobody is called that.
    std::string FindPerson(const std::string& typed) const;

    CliUiHost host;
    CKinfolioDoc doc;
};
