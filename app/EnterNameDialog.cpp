#include "EnterNameDialog.h"

#include "HelpTopics.h"

#include "document/CEnterNameDlg.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

EnterNameDialog::EnterNameDialog(CEnterNameDlg& fields, UiHost& host, QWidget* owner)
    : TemplateDialog(owner, QString::fromLatin1(CEnterNameDlg::kCaption), QPoint(25, 20),
                     QSize(187, 95), help_topics::kEnterName),
      m_fields(fields), m_host(host) {
    setObjectName(QStringLiteral("enterNameDialog"));
    // The prompt is the caller's question; it is shown, not edited.
    QLabel* prompt = AddStatic(QString::fromStdString(m_fields.m_strPrompt), 8, 9, 167, 23);
    prompt->setObjectName(QStringLiteral("promptText"));
    prompt->setWordWrap(true);
    m_editName = AddEdit(8, 35, 167, 12);
    m_editName->setObjectName(QStringLiteral("nameEdit"));
    m_editName->setText(QString::fromStdString(m_fields.m_strName));
    QPushButton* cancel = AddButton(QStringLiteral("&Cancel"), 8, 61, 45, 14, false);
    m_btnPersons = AddButton(QStringLiteral("&Persons"), 69, 61, 45, 14, false);
    m_btnPersons->setObjectName(QStringLiteral("personsButton"));
    m_btnOK = AddButton(QStringLiteral("&OK"), 130, 61, 45, 14, true);
    m_btnOK->setObjectName(QStringLiteral("okButton"));
    AddHelpHint(QStringLiteral("Press F1 for help."), 66, 87, 55, 8);
    connect(m_btnOK, &QPushButton::clicked, this, &EnterNameDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &EnterNameDialog::reject);
    connect(m_btnPersons, &QPushButton::clicked, this, &EnterNameDialog::OnPersonsButton);
    setTabOrder(m_editName, cancel);
    setTabOrder(cancel, m_btnPersons);
    setTabOrder(m_btnPersons, m_btnOK);
    CaretToStart();
}

void EnterNameDialog::CaretToStart() {
    // The caret at the start and nothing selected, so that first names are typed in front of a
    // preset last name.
    m_editName->setFocus(Qt::OtherFocusReason);
    m_editName->deselect();
    m_editName->setCursorPosition(0);
}

void EnterNameDialog::showEvent(QShowEvent* event) {
    TemplateDialog::showEvent(event);
    // The field selects its text when the window first gives it the focus; undo that once the
    // window is up.
    QTimer::singleShot(0, this, &EnterNameDialog::CaretToStart);
}

void EnterNameDialog::OnPersonsButton() {
    if (!m_fields.OnPersonsButton(m_host))
        return;
    m_editName->setText(QString::fromStdString(m_fields.m_strName));
    m_btnOK->setFocus();
    update();
}

void EnterNameDialog::keyPressEvent(QKeyEvent* event) {
    // Keys the focused control leaves alone reach the dialog: a typed character means the name
    // is no longer the one picked from the list.
    const QString text = event->text();
    if (!text.isEmpty() && text.front() != QLatin1Char('\r'))
        m_fields.OnChar(text.front().unicode());
    TemplateDialog::keyPressEvent(event);
}

void EnterNameDialog::accept() {
    m_fields.m_strName = m_editName->text().toStdString();
    TemplateDialog::accept();
    m_fields.OnOK();
}
