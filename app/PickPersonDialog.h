#pragma once
// Pick A Person (template 108): one entry chosen from a sorted list.

#include "TemplateDialog.h"

class CPickPersonDlg;
class QListWidget;

class PickPersonDialog : public TemplateDialog {
    Q_OBJECT
public:
    PickPersonDialog(CPickPersonDlg& fields, QWidget* owner);

    QListWidget* NamesList() const { return m_lbNames; }

public slots:
    void accept() override;

private:
    CPickPersonDlg& m_fields;
    QListWidget* m_lbNames = nullptr;
};
