#pragma once
// Edit Partnership (template 109): the two partners and the dates the partnership began and
// ended.

#include "TemplateDialog.h"

class CEditPartnerDlg;
class QLineEdit;

class EditPartnerDialog : public TemplateDialog {
    Q_OBJECT
public:
    EditPartnerDialog(CEditPartnerDlg& fields, QWidget* owner);

    QLineEdit* BeganEdit() const { return m_editBegan; }
    QLineEdit* EndedEdit() const { return m_editEnded; }

public slots:
    void accept() override;

private:
    CEditPartnerDlg& m_fields;
    QLineEdit* m_editBegan = nullptr;
    QLineEdit* m_editEnded = nullptr;
};
