/*
 * Shows a partnership's two names for reading and its two dates for editing, working on a fields
 * object that belongs to the caller. The constructor copies the texts into the controls, and
 * accept copies the dates back before the dialog closes. Cancel goes to reject, which leaves the
 * caller's fields as they were.
 */
#include "EditPartnerDialog.h"

#include "HelpTopics.h"

#include "document/CEditPartnerDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The fields are held by reference and written to in accept, so they must outlive the dialog.
EditPartnerDialog::EditPartnerDialog(CEditPartnerDlg& fields, QWidget* owner)
    : TemplateDialog(owner, QString::fromLatin1(CEditPartnerDlg::kCaption), QPoint(22, 20),
                     QSize(180, 128), help_topics::kEditPartner),
      m_fields(fields) {
    setObjectName(QStringLiteral("editPartnerDialog"));
    AddStatic(QStringLiteral("The partnership between"), 13, 6, 79, 8, Qt::AlignHCenter);
    QLineEdit* partner1 = AddEdit(15, 22, 150, 12, false);
    partner1->setObjectName(QStringLiteral("partner1Edit"));
    partner1->setText(QString::fromStdString(m_fields.m_strPartner1));
    // Disabled, so the names take neither typing nor the focus, and accept has no need to read
    // them back.
    partner1->setEnabled(false);
    AddStatic(QStringLiteral("and"), 13, 39, 13, 8, Qt::AlignHCenter);
    QLineEdit* partner2 = AddEdit(15, 52, 150, 12, false);
    partner2->setObjectName(QStringLiteral("partner2Edit"));
    partner2->setText(QString::fromStdString(m_fields.m_strPartner2));
    partner2->setEnabled(false);
    AddStatic(QStringLiteral("Began:"), 13, 73, 23, 8, Qt::AlignRight);
    m_editBegan = AddEdit(38, 71, 45, 12);
    m_editBegan->setObjectName(QStringLiteral("beganEdit"));
    m_editBegan->setText(QString::fromStdString(m_fields.m_strBegan));
    AddStatic(QStringLiteral("Ended:"), 95, 73, 23, 8, Qt::AlignRight);
    m_editEnded = AddEdit(120, 71, 45, 12);
    m_editEnded->setObjectName(QStringLiteral("endedEdit"));
    m_editEnded->setText(QString::fromStdString(m_fields.m_strEnded));
    QPushButton* cancel = AddButton(QStringLiteral("&Cancel"), 13, 95, 50, 14, false);
    QPushButton* ok = AddButton(QStringLiteral("&OK"), 115, 95, 50, 14, true);
    ok->setObjectName(QStringLiteral("okButton"));
    AddHelpHint(QStringLiteral("Press F1 for help."), 62, 120, 55, 8);
    connect(ok, &QPushButton::clicked, this, &EditPartnerDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &EditPartnerDialog::reject);
    // Tab goes from Began to Ended, then Cancel, then OK, starting in Began.
    setTabOrder(m_editBegan, m_editEnded);
    setTabOrder(m_editEnded, cancel);
    setTabOrder(cancel, ok);
    m_editBegan->setFocus();
}

// The dates are handed over just as typed, with no check here, so the caller has to deal with a
// text that is not a date. They are stored before the base class ends the dialog, so they are in
// place when the caller learns that it was accepted.
void EditPartnerDialog::accept() {
    m_fields.m_strBegan = m_editBegan->text().toStdString();
    m_fields.m_strEnded = m_editEnded->text().toStdString();
    TemplateDialog::accept();
}
