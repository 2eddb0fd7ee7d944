/*
 * Writes a report as one PDF or as a PNG for each page. Each writer first has a LaidOutReport for
 * the page of the layout, and a cancelled layout returns before any file or folder is touched. The
 * pages are then drawn in order from 1. Files go through QSaveFile, which replaces the target only
 * on commit, so an early return leaves an existing file as it was.
 */
#include "ReportFileWriter.h"

#include "LaidOutReport.h"
#include "QPainterSurface.h"
#include "document/CKinfolioDoc.h"
#include "platform/OperationCancelled.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <cmath>
#include <memory>

namespace {

constexpr int kUnitsPerInch = QPainterSurface::kReportUnitsPerInch;

QImage BlankPage(const QSize& size) {
    QImage image(size, QImage::Format_RGB32);
    // 300 / 0.0254 rounds to 11811 dots per metre, which the image reports as 300 dpi, so a page
    // surface draws on it at a scale of 1.
    const int dotsPerMeter = int(std::lround(kUnitsPerInch / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // A new QImage has undefined pixels until it is filled.
    image.fill(Qt::white);
    return image;
}

QString CannotWrite(const QString& path, const QString& why) {
    return QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), why);
}

ReportFileResult Cancelled() {
    ReportFileResult result;
    result.cancelled = true;
    return result;
}

} // namespace

QSize ReportFileWriter::PageOf(const QPageLayout& layout) {
    // The paint rectangle is the paper less the layout's margins.
    return layout.paintRectPixels(kUnitsPerInch).size();
}

ReportFileResult ReportFileWriter::WritePdf(CKinfolioDoc& doc, const QString& path,
                                            const QPageLayout& layout) {
    std::unique_ptr<LaidOutReport> report;
    try {
        report = std::make_unique<LaidOutReport>(doc, PageOf(layout));
    } catch (const OperationCancelled&) {
        return Cancelled();
    }
    return WritePdf(doc, *report, path, layout);
}

ReportFileResult ReportFileWriter::WritePdf(CKinfolioDoc& doc, LaidOutReport& laidOut,
                                            const QString& path, const QPageLayout& layout) {
    std::unique_ptr<LaidOutReport> again;
    if (laidOut.Page() != PageOf(layout)) {
        try {
            again = std::make_unique<LaidOutReport>(doc, PageOf(layout));
        } catch (const OperationCancelled&) {
            return Cancelled();
        }
    }
    // The caller's report is left alone when its page differs; the new one lives until the
    // function ends, as this reference needs.
    LaidOutReport& report = again ? *again : laidOut;
    ReportFileResult result;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error = CannotWrite(path, file.errorString());
        return result;
    }
    QPdfWriter writer(&file);
    // The resolution and layout must stand before the painter begins, since the first page starts
    // there.
    writer.setResolution(kUnitsPerInch);
    writer.setPageLayout(layout);
    writer.setCreator(QStringLiteral("Kinfolio"));
    writer.setTitle(QString::fromStdString(doc.GetTitle()));
    QPainter painter;
    if (!painter.begin(&writer)) {
        result.error = CannotWrite(path, QStringLiteral("the PDF could not be started"));
        return result;
    }
    result.pages = report.PageCount();
    for (int page = 1; page <= result.pages; ++page) {
        // The writer opens with a page ready, so three pages need two calls.
        if (page > 1)
            writer.newPage();
        report.DrawPage(painter, page);
    }
    // Ending the painter completes the PDF, which must be in the file before the commit.
    painter.end();
    if (!file.commit()) {
        result.error = CannotWrite(path, file.errorString());
        return result;
    }
    result.ok = true;
    return result;
}

ReportFileResult ReportFileWriter::WritePngs(CKinfolioDoc& doc, const QString& folder,
                                             const QPageLayout& layout) {
    const QSize size = PageOf(layout);
    std::unique_ptr<LaidOutReport> report;
    try {
        report = std::make_unique<LaidOutReport>(doc, size);
    } catch (const OperationCancelled&) {
        return Cancelled();
    }
    ReportFileResult result;
    if (!QDir().mkpath(folder)) {
        result.error = CannotWrite(folder, QStringLiteral("the folder could not be made"));
        return result;
    }
    // This counts the pages laid out, and stays set when a later write fails.
    result.pages = report->PageCount();
    for (int page = 1; page <= result.pages; ++page) {
        QImage image = BlankPage(size);
        {
            // The inner block ends the painter before the image is saved.
            QPainter painter(&image);
            report->DrawPage(painter, page);
        }
        const QString path = QDir(folder).filePath(PngName(page, result.pages));
        QSaveFile file(path);
        // Each image is committed by itself: if page 3 fails, pages 1 and 2 stay in the folder.
        if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
            result.error = CannotWrite(path, file.errorString());
            return result;
        }
    }
    result.ok = true;
    return result;
}

QString ReportFileWriter::PngName(int page, int pageCount) {
    // At least three digits, and more for long reports, so that names sort in page order: page 7
    // of 12 is page-007.png, of 1200 page-0007.png.
    const int width = std::max(3, int(QString::number(pageCount).size()));
    return QStringLiteral("page-%1.png").arg(page, width, 10, QLatin1Char('0'));
}
