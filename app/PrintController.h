#pragma once
// The print path of the File menu: Print, Print Preview and Print Setup. The reports fill this
// in (report setup shown every time, the report paginated once, any page drawn on request); the
// main window only calls these three.

#include <QObject>

class CKinfolioDoc;
class EditPersView;
class QWidget;

class PrintController : public QObject {
    Q_OBJECT
public:
    PrintController(CKinfolioDoc& doc, EditPersView& view, QWidget* window);

    void OnFilePrint();
    void OnFilePrintPreview();
    void OnFilePrintSetup();

private:
    [[maybe_unused]] CKinfolioDoc& m_doc; // for the reports to come
    [[maybe_unused]] EditPersView& m_view;
    QWidget* m_window;
};
