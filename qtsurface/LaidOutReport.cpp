/*
 * Lays a report out once against a measuring surface and draws its pages later on the painters of
 * callers. The run always draws through the relay, which points at the measuring surface except
 * while DrawPage lends it another.
 */
#include "LaidOutReport.h"

#include "QPainterSurface.h"
#include "reports/ReportRun.h"

#include <QPaintDevice>

namespace {

constexpr int kUnitsPerInch = QPainterSurface::kReportUnitsPerInch;

} // namespace

LaidOutReport::LaidOutReport(CKinfolioDoc& doc, QSize page)
    : m_page(page), m_measureImage(1, 1, QImage::Format_RGB32), m_measurePainter(&m_measureImage),
      m_measure(std::make_unique<QPainterSurface>(m_measurePainter, kUnitsPerInch, kUnitsPerInch,
                                                  page.width(), page.height())),
      m_relay(*m_measure), m_run(std::make_unique<ReportRun>(doc, m_relay)) {}

// The members go in reverse order: the run, then the surface, then its painter.
LaidOutReport::~LaidOutReport() = default;

QSize LaidOutReport::PageOf(const QPaintDevice& device) {
    // As QPainterSurface takes the page of the device it paints on.
    const int dpiX = device.logicalDpiX() > 0 ? device.logicalDpiX() : kUnitsPerInch;
    const int dpiY = device.logicalDpiY() > 0 ? device.logicalDpiY() : kUnitsPerInch;
    // A device 4960 dots wide at 600 dpi gives 4960 * 300 / 600 = 2480 units. The product is taken
    // in 64 bits so that a large device cannot overflow it.
    return QSize(int(qint64(device.width()) * kUnitsPerInch / dpiX),
                 int(qint64(device.height()) * kUnitsPerInch / dpiY));
}

bool LaidOutReport::IsMade() const {
    return m_run->IsMade();
}

int LaidOutReport::PageCount() const {
    return m_run->PageCount();
}

void LaidOutReport::DrawPage(QPainter& painter, int page) {
    QPainterSurface surface(painter, kUnitsPerInch);
    m_relay.SetTarget(surface);
    m_run->DrawPage(page);
    // The surface above ends with this call, so the relay must not keep pointing at it.
    m_relay.SetTarget(*m_measure);
}
