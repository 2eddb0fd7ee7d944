#include "ReportFileWriter.h"

#include "QPainterSurface.h"
#include "document/CKinfolioDoc.h"
#include "platform/SurfaceRelay.h"
#include "reports/ReportRun.h"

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
    const int dotsPerMeter = int(std::lround(kUnitsPerInch / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    return image;
}

QString CannotWrite(const QString& path, const QString& why) {
    return QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), why);
}

} // namespace

ReportFileResult ReportFileWriter::WritePdf(CKinfolioDoc& doc, const QString& path,
                                            const QPageLayout& layout) {
    ReportFileResult result;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error = CannotWrite(path, file.errorString());
        return result;
    }
    QPdfWriter writer(&file);
    writer.setResolution(kUnitsPerInch);
    writer.setPageLayout(layout);
    writer.setCreator(QStringLiteral("Kinfolio"));
    writer.setTitle(QString::fromStdString(doc.GetTitle()));
    QPainter painter;
    if (!painter.begin(&writer)) {
        result.error = CannotWrite(path, QStringLiteral("the PDF could not be started"));
        return result;
    }
    {
        QPainterSurface surface(painter);
        ReportRun run(doc, surface);
        result.pages = run.PageCount();
        for (int page = 1; page <= result.pages; ++page) {
            if (page > 1)
                writer.newPage();
            run.DrawPage(page);
        }
    }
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
    ReportFileResult result;
    if (!QDir().mkpath(folder)) {
        result.error = CannotWrite(folder, QStringLiteral("the folder could not be made"));
        return result;
    }
    const QSize size = layout.paintRectPixels(kUnitsPerInch).size();

    // The report lays itself out on the first page's image; every later page has an image of
    // its own beneath the same relay.
    QImage image = BlankPage(size);
    auto painter = std::make_unique<QPainter>(&image);
    auto surface = std::make_unique<QPainterSurface>(*painter);
    SurfaceRelay relay(*surface);
    ReportRun run(doc, relay);
    result.pages = run.PageCount();
    for (int page = 1; page <= result.pages; ++page) {
        if (page > 1) {
            image = BlankPage(size);
            painter = std::make_unique<QPainter>(&image);
            surface = std::make_unique<QPainterSurface>(*painter);
            relay.SetTarget(*surface);
        }
        run.DrawPage(page);
        surface.reset();
        painter.reset();
        const QString path = QDir(folder).filePath(PngName(page, result.pages));
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
            result.error = CannotWrite(path, file.errorString());
            return result;
        }
    }
    result.ok = true;
    return result;
}

QString ReportFileWriter::PngName(int page, int pageCount) {
    const int width = std::max(3, int(QString::number(pageCount).size()));
    return QStringLiteral("page-%1.png").arg(page, width, 10, QLatin1Char('0'));
}
