#include "document/CKinfolioDoc.h"
#include "platform/Archive.h"

void CKinfolioDoc::ExportGedcom(Archive&) {
    throw ArchiveException(ArchiveException::generic, "GEDCOM export is not available yet");
}
