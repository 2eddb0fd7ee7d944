#include "PrintController.h"

#include "FileDialogs.h"
#include "MessageBoxes.h"

#include "document/CKinfolioDoc.h"
#include "platform/OperationCancelled.h"
#include "qtsurface/LaidOutReport.h"
#include "qtsurface/QPainterSurface.h"
#include "qtsurface/ReportFileWriter.h"
#include "reports/ReportKinds.h"

#include <QAction>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QToolBar>

#include <algorithm>

namespace {

void Tell(QWidget* parent, const QString& text) {
    MessageBoxes::Show(parent, text, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Information);
}

} // namespace

std::function<bool(QPrinter&)>& PrintController::ScriptedPrintDialog() {
    static std::function<bool(QPrinter&)> hook;
    return hook;
}

std::function<void(QPrintPreviewDialog&)>& PrintController::ScriptedPreview() {
    static std::function<void(QPrintPreviewDialog&)> hook;
    return hook;
}

PrintController::PrintController(CKinfolioDoc& doc, EditPersView& view, QWidget* window)
    : QObject(window), m_doc(doc), m_view(view), m_window(window) {
    // Without this a printer reports its own resolution (a PDF printer 1200), and the report
    // font of height 45 and every layout would be meant for another size.
    m_printer.setResolution(QPainterSurface::kReportUnitsPerInch);
}

bool PrintController::PrepareReport() {
    if (!m_doc.Host().RunReportSetup(m_doc.m_reportSetup))
        return false;
    const ReportKind* kind = FindReportKind(m_doc.m_reportSetup.m_nReportKind);
    if (!kind || !kind->create) {
        const QString name = kind ? QString::fromUtf8(kind->name.data(), kind->name.size())
                                  : QStringLiteral("chosen");
        Tell(m_window, QStringLiteral("The %1 report is not available yet.").arg(name));
        return false;
    }
    return true;
}

bool PrintController::PrintReport(CKinfolioDoc& doc, QPrinter& printer) {
    printer.setResolution(QPainterSurface::kReportUnitsPerInch);
    // Laid out before the printer is started: a layout cancelled in its progress window
    // leaves no print job behind.
    LaidOutReport report(doc, LaidOutReport::PageOf(printer));
    return PrintReport(report, printer);
}

bool PrintController::PrintReport(LaidOutReport& report, QPrinter& printer) {
    printer.setResolution(QPainterSurface::kReportUnitsPerInch);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const int count = report.PageCount();
    int first = printer.fromPage() > 0 ? printer.fromPage() : 1;
    int last = printer.toPage() > 0 ? std::min(printer.toPage(), count) : count;
    const bool reverse = printer.pageOrder() == QPrinter::LastPageFirst;
    // Copies the printer cannot make itself are drawn here, one after the other.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    bool firstPage = true;
    for (int copy = 0; copy < copies; ++copy)
        for (int i = first; i <= last; ++i) {
            if (!firstPage)
                printer.newPage();
            firstPage = false;
            report.DrawPage(painter, reverse ? last - (i - first) : i);
        }
    painter.end();
    return report.IsMade();
}

void PrintController::OnFilePrint() {
    if (!PrepareReport())
        return;
    m_printer.setFromTo(0, 0);
    bool ok = false;
    if (ScriptedPrintDialog()) {
        ok = ScriptedPrintDialog()(m_printer);
    } else {
        QPrintDialog dialog(&m_printer, m_window);
        ok = dialog.exec() == QDialog::Accepted;
    }
    if (!ok)
        return;
    bool printed = false;
    try {
        printed = PrintReport(m_doc, m_printer);
    } catch (const OperationCancelled&) {
        return; // nothing was sent to the printer, and there is nothing to tell
    }
    if (!printed)
        Tell(m_window, QStringLiteral("The report could not be printed."));
}

void PrintController::OnFilePrintPreview() {
    if (!PrepareReport())
        return;
    m_printer.setFromTo(0, 0);
    m_printer.setResolution(QPainterSurface::kReportUnitsPerInch);
    // The pages are laid out before the preview opens, so that a layout the user cancels shows
    // no window at all; the preview only draws them.
    std::unique_ptr<LaidOutReport> report;
    try {
        report = std::make_unique<LaidOutReport>(m_doc, LaidOutReport::PageOf(m_printer));
    } catch (const OperationCancelled&) {
        return;
    }
    QPrintPreviewDialog preview(&m_printer, m_window);
    preview.setWindowTitle(QStringLiteral("Print Preview"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this, &report, &preview](QPrinter* printer) {
                printer->setResolution(QPainterSurface::kReportUnitsPerInch);
                try {
                    // The page was changed in the preview, or the preview prints on a printer
                    // of another page: laid out again for it.
                    if (!report || report->Page() != LaidOutReport::PageOf(*printer)) {
                        report.reset();
                        report =
                            std::make_unique<LaidOutReport>(m_doc, LaidOutReport::PageOf(*printer));
                    }
                    PrintReport(*report, *printer);
                } catch (const OperationCancelled&) {
                    // The user stopped the new layout: the preview has nothing left to show.
                    QMetaObject::invokeMethod(&preview, &QDialog::reject, Qt::QueuedConnection);
                }
            });
    if (QToolBar* bar = preview.findChild<QToolBar*>()) {
        bar->addSeparator();
        QAction* save = bar->addAction(QStringLiteral("Save as PDF..."));
        save->setObjectName(QStringLiteral("actionSavePdf"));
        save->setToolTip(QStringLiteral("Save these pages as a PDF file"));
        connect(save, &QAction::triggered, this,
                [this, &preview, &report] { SavePreviewAsPdf(&preview, report.get()); });
    }
    if (ScriptedPreview()) {
        preview.open(); // makes the pages
        ScriptedPreview()(preview);
        preview.close();
        return;
    }
    preview.exec();
}

void PrintController::SavePreviewAsPdf(QWidget* parent, LaidOutReport* report) {
    QString suggested = QString::fromStdString(m_doc.GetTitle());
    suggested = suggested.left(suggested.lastIndexOf(QLatin1Char('.')) >= 0
                                   ? suggested.lastIndexOf(QLatin1Char('.'))
                                   : suggested.size());
    const QString path = FileDialogs::GetSaveFileName(
        parent, QStringLiteral("Save as PDF"), suggested + QStringLiteral(".pdf"),
        {FileFilter{QStringLiteral("PDF Files (*.pdf)"), QStringLiteral("*.pdf")}});
    if (path.isEmpty())
        return;
    // The same pages as the preview: the same report settings on the same page layout.
    const ReportFileResult r =
        report ? ReportFileWriter::WritePdf(m_doc, *report, path, m_printer.pageLayout())
               : ReportFileWriter::WritePdf(m_doc, path, m_printer.pageLayout());
    if (!r.ok && !r.cancelled)
        MessageBoxes::Show(parent, r.error, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Warning);
}

void PrintController::OnFilePrintSetup() {
    QPageSetupDialog dialog(&m_printer, m_window);
    dialog.exec();
}
