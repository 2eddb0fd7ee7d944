// The drawing part of kinfolio-cli (see cli/CliDrawing.h): the only code of the command line
// that calls Qt.
#include "cli/CliDrawing.h"
#include "cli/drawing/GuiSession.h"
#include "qtsurface/PictureDecoder.h"
#include "qtsurface/ReportFileWriter.h"

#include <QPageLayout>
#include <QPageSize>

namespace {

// Writes a report as a PDF or as PNG pictures, and offers that together with the picture decoder
// as one constant table behind a single exported function. A non-empty pdfPath decides for the
// PDF, and pngFolder is then ignored.
CliReportPages WriteReport(CKinfolioDoc& doc, const std::string& pdfPath,
                           const std::string& pngFolder, bool a4) {
    EnsureGuiSession();
    const QPageLayout layout(QPageSize(a4 ? QPageSize::A4 : QPageSize::Letter),
                             QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    const ReportFileResult result =
        pdfPath.empty()
            ? ReportFileWriter::WritePngs(doc, QString::fromStdString(pngFolder), layout)
            : ReportFileWriter::WritePdf(doc, QString::fromStdString(pdfPath), layout);
    return {result.ok, result.pages, result.error.toStdString()};
}

const CliDrawing kDrawing{kCliDrawingAbi, WriteReport, picture_decoder::Decode};

} // namespace

// C linkage keeps the name unmangled, so that it can be looked up in a loaded library.
extern "C" const CliDrawing* kinfolio_cli_drawing() {
    return &kDrawing;
}
