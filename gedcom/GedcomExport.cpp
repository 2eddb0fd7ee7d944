// The document's GEDCOM export.
#include "document/CKinfolioDoc.h"
#include "gedcom/GedcomExporter.h"

void CKinfolioDoc::ExportGedcom(Archive& ar) {
    GedcomExporter exporter(*this, m_gedcomForm);
    exporter.Run(ar);
}
