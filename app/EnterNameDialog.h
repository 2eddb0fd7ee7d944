#pragma once
// Enter Name (template 107): a question, a name to type, and "&Persons" to take the name from a
// list instead.

#include "TemplateDialog.h"

class CEnterNameDlg;
class QLineEdit;
class QPushButton;
class UiHost;

class EnterNameDialog : public TemplateDialog {
    Q_OBJECT
public:
    EnterNameDialog(CEnterNameDlg& fields, UiHost& host, QWidget* owner);

    QLineEdit* NameEdit() const { return m_editName; }
    QPushButton* PersonsButton() const { return m_btnPersons; }
    QPushButton* OkButton() const { return m_btnOK; }

public slots:
    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void OnPersonsButton();
    void CaretToStart();

    CEnterNameDlg& m_fields;
    UiHost& m_host;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnPersons = nullptr;
    QLineEdit* m_editName = nullptr;
};
