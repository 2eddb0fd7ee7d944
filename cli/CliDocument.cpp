/*
 * Maps the document's recorded file format to a short version string, and passes typed names to
 * the document's own lookup, so both answers follow its current state.
 */
#include "cli/CliDocument.h"

std::string CliDocument::FormatName() const {
    switch (doc.GetFormatRead()) {
    case CKinfolioDoc::FileFormat::v1002:
        return "1.002";
    case CKinfolioDoc::FileFormat::v1000:
        return "1.000";
    case CKinfolioDoc::FileFormat::gedcom:
        return "GEDCOM";
    case CKinfolioDoc::FileFormat::none:
        break;
    }
    return std::string();
}

std::string CliDocument::FindPerson(const std::string& typed) const {
    return doc.PersonKey(typed);
}
