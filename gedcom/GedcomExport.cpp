// The document's GEDCOM export.
#include "document/CKinfolioDoc.h"
#include "gedcom/GedcomExporter.h"

void CKinfolioDoc::ExportGedcom(Archive& ar) {
    GedcomExporter exporter(*this);
    exporter.Run(ar);
}
