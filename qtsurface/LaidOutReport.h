#pragma once
// A report of the document's settings laid out for pages of one size before any device is
// opened for it, so that a layout the user cancels in its progress window has started no print
// job and opened no file. Its pages are then drawn on any painter whose device has that page:
// the printer, every rendering of the preview, a PDF, page images. Text is measured in the
// same fonts whatever the device, so the layout holds on each of them.

#include "platform/SurfaceRelay.h"

#include <QImage>
#include <QPainter>
#include <QSize>

#include <memory>

class CKinfolioDoc;
class QPaintDevice;
class QPainterSurface;
class ReportRun;

class LaidOutReport {
public:
    // Selects the persons and lays out every page for a page of this size in report units.
    // Throws OperationCancelled when the user cancelled; nothing of the document changed then.
    LaidOutReport(CKinfolioDoc& doc, QSize page);
    ~LaidOutReport();
    LaidOutReport(const LaidOutReport&) = delete;
    LaidOutReport& operator=(const LaidOutReport&) = delete;

    // The page, in report units, that a device gives at 300 units to the inch.
    static QSize PageOf(const QPaintDevice& device);

    // False when the kind is outside the table or its report is not built: no pages.
    bool IsMade() const;
    int PageCount() const;
    QSize Page() const { return m_page; }

    // Draws page `page` (from 1) on the painter, whose device must have the page laid out.
    void DrawPage(QPainter& painter, int page);

private:
    QSize m_page;
    // Where the layout measures: no device of any page.
    QImage m_measureImage;
    QPainter m_measurePainter;
    std::unique_ptr<QPainterSurface> m_measure;
    SurfaceRelay m_relay;
    std::unique_ptr<ReportRun> m_run;
};
