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
    // The user cancelled the layout in its progress window: nothing was written or made, and
    // there is nothing to tell.
    bool cancelled = false;
};

class LaidOutReport;

class ReportFileWriter {
public:
    // The report of the document's settings on pages of this layout (its margins are the
    // printer's unprintable edges; the report's own margins come on top). The file is replaced
    // only when it was written whole. The report is laid out before the file is opened.
    static ReportFileResult WritePdf(CKinfolioDoc& doc, const QString& path,
                                     const QPageLayout& layout);
    // The same with a report already laid out, used as it is when it was laid out for the
    // layout's page (and laid out again otherwise).
    static ReportFileResult WritePdf(CKinfolioDoc& doc, LaidOutReport& report, const QString& path,
                                     const QPageLayout& layout);
    // page-001.png, page-002.png, ... in the folder, which is made (when missing) once the
    // report is laid out.
    static ReportFileResult WritePngs(CKinfolioDoc& doc, const QString& folder,
                                      const QPageLayout& layout);
    // The name of page p of n in a folder of page images.
    static QString PngName(int page, int pageCount);
    // The page of a layout, in report units.
    static QSize PageOf(const QPageLayout& layout);
};
