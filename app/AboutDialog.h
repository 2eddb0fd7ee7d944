#pragma once
// The About box (template 103): the program's name and version and four counts of the open
// database.

#include "TemplateDialog.h"

class CAboutDlg;
class QLineEdit;

class AboutDialog : public TemplateDialog {
    Q_OBJECT
public:
    AboutDialog(const CAboutDlg& fields, QWidget* owner);

private:
    QLineEdit* AddCount(const char* label, int id, int32_t count, int y);
};
