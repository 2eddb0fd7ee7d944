#pragma once
// People Selection & Ordering (template 104): the selection criteria of the reports and their
// sort key, over the core's CPeopleSelectDlg. The controls come from the criteria table, so the
// dialog offers exactly what kinfolio-cli report does.

#include "FieldControls.h"
#include "TemplateDialog.h"


class CPeopleSelectDlg;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLineEdit;

class PeopleSelectDialog : public TemplateDialog {
    Q_OBJECT
public:
    PeopleSelectDialog(CPeopleSelectDlg& fields, QWidget* owner);

    // The control of that id: an edit, a check box or a sort-key button.
    QLineEdit* Edit(int controlId) const { return m_controls.Edit(controlId); }
    QCheckBox* Check(int controlId) const { return m_controls.Check(controlId); }
    QAbstractButton* SortButton(int16_t key) const;
    QPushButton* IncludeAllButton() const { return m_btnIncludeAll; }

public slots:
    void accept() override;

private:
    // Members to controls.
    void ShowFields();
    // Controls to members, as OK does; false (the message shown, the field focused) when a
    // field is refused.
    bool ReadFields();
    void OnIncludeAll();

    CPeopleSelectDlg& m_fields;
    FieldControls m_controls;
    QButtonGroup* m_sortGroup = nullptr;
    QPushButton* m_btnIncludeAll = nullptr;
};
