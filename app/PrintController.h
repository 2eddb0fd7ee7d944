#pragma once
// The print path of the File menu. Print and Print Preview show Report Setup every time; on OK
// the report of the chosen kind is made on the printer's (or the preview's) surface, selects its
// persons and lays out every page before the first is drawn, and then any page is drawn on
// request, in any order. Pages are 300 units to the inch whatever the printer's own resolution.
// The preview can also save its pages as a PDF. The layout is done before the printer is
// started and before the preview opens: when the user cancels it in its progress window,
// nothing is printed, shown or written.

#include <QObject>
#include <QPrinter>

#include <functional>

class CKinfolioDoc;
class EditPersView;
class LaidOutReport;
class QPrintPreviewDialog;
class QWidget;
class UiHost;

class PrintController : public QObject {
    Q_OBJECT
public:
    PrintController(CKinfolioDoc& doc, EditPersView& view, QWidget* window);

    void OnFilePrint();
    void OnFilePrintPreview();
    void OnFilePrintSetup();

    // The printer every print, preview and setup uses, so that its settings carry over.
    QPrinter& Printer() { return m_printer; }

    // Test hooks: answer the print dialog (true for OK, the printer as the user left it) and
    // act on the preview once its pages are made, instead of waiting for the user.
    static std::function<bool(QPrinter&)>& ScriptedPrintDialog();
    static std::function<void(QPrintPreviewDialog&)>& ScriptedPreview();

    // Draws the report of the document's settings on the printer: the pages it asks for (all
    // when it names none). False when the report could not be made or the printer not started.
    // Throws OperationCancelled when the user cancelled the layout; the printer was not started.
    static bool PrintReport(CKinfolioDoc& doc, QPrinter& printer);
    // The same for a report laid out for the printer's page.
    static bool PrintReport(LaidOutReport& report, QPrinter& printer);

private:
    // Report Setup, and for a report not built yet the message that says so; true to go on.
    bool PrepareReport();
    // The preview's pages, as laid out for it (none: laid out again).
    void SavePreviewAsPdf(QWidget* parent, LaidOutReport* report);

    CKinfolioDoc& m_doc;
    [[maybe_unused]] EditPersView& m_view;
    QWidget* m_window;
    QPrinter m_printer{QPrinter::HighResolution};
};
