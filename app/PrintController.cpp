#include "PrintController.h"

#include "MessageBoxes.h"

PrintController::PrintController(CKinfolioDoc& doc, EditPersView& view, QWidget* window)
    : QObject(window), m_doc(doc), m_view(view), m_window(window) {}

void PrintController::OnFilePrint() {
    MessageBoxes::Show(m_window, QStringLiteral("Printing is not available yet."), QMessageBox::Ok,
                       QMessageBox::Ok, QMessageBox::Information);
}

void PrintController::OnFilePrintPreview() {
    OnFilePrint();
}

void PrintController::OnFilePrintSetup() {
    OnFilePrint();
}
