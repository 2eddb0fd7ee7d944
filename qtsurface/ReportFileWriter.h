#pragma once
// A report written to files without a window, through the same run as the printer and the
// preview: a PDF of every page, or one PNG image per page, at 300 units per inch.

#include <QPageLayout>
#include <QString>

class CKinfolioDoc;

struct ReportFileResult {
    bool ok = false;
    int pages = 0;
    QString error; // why nothing, or not everything, was written
};

class ReportFileWriter {
public:
    // The report of the document's settings on pages of this layout (its margins are the
    // printer's unprintable edges; the report's own margins come on top). The file is replaced
    // only when it was written whole.
    static ReportFileResult WritePdf(CKinfolioDoc& doc, const QString& path,
                                     const QPageLayout& layout);
    // page-001.png, page-002.png, ... in the folder, which is made when missing.
    static ReportFileResult WritePngs(CKinfolioDoc& doc, const QString& folder,
                                      const QPageLayout& layout);
    // The name of page p of n in a folder of page images.
    static QString PngName(int page, int pageCount);
};
