#pragma once
// Find Person (template 106): the part of a name to search for.

#include "TemplateDialog.h"

class CFindPersonDlg;
class QLineEdit;

class FindPersonDialog : public TemplateDialog {
    Q_OBJECT
public:
    FindPersonDialog(CFindPersonDlg& fields, QWidget* owner);

    QLineEdit* SearchEdit() const { return m_editSearch; }

public slots:
    void accept() override;

private:
    CFindPersonDlg& m_fields;
    QLineEdit* m_editSearch = nullptr;
};
