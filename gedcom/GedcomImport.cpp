// Temporary: stands in for the GEDCOM import and export until they arrive, so that the
// document links. Replace this file.
#include "document/CKinfolioDoc.h"
#include "platform/Archive.h"

bool CKinfolioDoc::ImportGedcom(Archive&) {
    return false;
}

void CKinfolioDoc::ExportGedcom(Archive&) {
    throw ArchiveException(ArchiveException::generic, "GEDCOM export is not available yet");
}
