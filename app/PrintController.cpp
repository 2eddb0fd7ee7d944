#include "PrintController.h"

#include "FileDialogs.h"
#include "MessageBoxes.h"

#include "document/CKinfolioDoc.h"
#include "qtsurface/QPainterSurface.h"
#include "qtsurface/ReportFileWriter.h"
#include "reports/ReportKinds.h"
#include "reports/ReportRun.h"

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
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    bool made = false;
    {
        QPainterSurface surface(painter);
        ReportRun run(doc, surface);
        made = run.IsMade();
        const int count = run.PageCount();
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
                run.DrawPage(reverse ? last - (i - first) : i);
            }
    }
    painter.end();
    return made;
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
    if (!PrintReport(m_doc, m_printer))
        Tell(m_window, QStringLiteral("The report could not be printed."));
}

void PrintController::OnFilePrintPreview() {
    if (!PrepareReport())
        return;
    m_printer.setFromTo(0, 0);
    QPrintPreviewDialog preview(&m_printer, m_window);
    preview.setWindowTitle(QStringLiteral("Print Preview"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* printer) { PrintReport(m_doc, *printer); });
    if (QToolBar* bar = preview.findChild<QToolBar*>()) {
        bar->addSeparator();
        QAction* save = bar->addAction(QStringLiteral("Save as PDF..."));
        save->setObjectName(QStringLiteral("actionSavePdf"));
        save->setToolTip(QStringLiteral("Save these pages as a PDF file"));
        connect(save, &QAction::triggered, this, [this, &preview] { SavePreviewAsPdf(&preview); });
    }
    if (ScriptedPreview()) {
        preview.open(); // makes the pages
        ScriptedPreview()(preview);
        preview.close();
        return;
    }
    preview.exec();
}

void PrintController::SavePreviewAsPdf(QWidget* parent) {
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
    const ReportFileResult r = ReportFileWriter::WritePdf(m_doc, path, m_printer.pageLayout());
    if (!r.ok)
        MessageBoxes::Show(parent, r.error, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Warning);
}

void PrintController::OnFilePrintSetup() {
    QPageSetupDialog dialog(&m_printer, m_window);
    dialog.exec();
}
