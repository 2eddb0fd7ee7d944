/*
 * Lets the user type a search text and hands it back through the caller's CFindPersonDlg. The
 * constructor fills the field from m_strSearch; accept() puts the typed text there, has
 * ValidateOnOK check it and closes the dialog only when no message comes back. The fields object
 * is held by reference, so it must outlive the dialog.
 */
#include "FindPersonDialog.h"

#include "HelpTopics.h"
#include "MessageBoxes.h"

#include "document/CFindPersonDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

FindPersonDialog::FindPersonDialog(CFindPersonDlg& fields, QWidget* owner)
    : TemplateDialog(owner, QString::fromLatin1(CFindPersonDlg::kCaption), QPoint(20, 20),
                     QSize(228, 109), help_topics::kFindPerson),
      m_fields(fields) {
    setObjectName(QStringLiteral("findPersonDialog"));
    AddStatic(QStringLiteral("Enter any portion of a person's name below. If any names match "
                             "this, one of the names will be selected and displayed. To see "
                             "additional names that match, use the \"Find Next\" menu item."),
              12, 13, 209, 24);
    AddStatic(QStringLiteral("Search For:"), 12, 53, 37, 8, Qt::AlignRight);
    m_editSearch = AddEdit(50, 51, 166, 12);
    m_editSearch->setObjectName(QStringLiteral("searchEdit"));
    // The limit holds for the text set next as well: a longer search text is cut to it.
    m_editSearch->setMaxLength(int(CFindPersonDlg::kMaxSearchChars));
    m_editSearch->setText(QString::fromStdString(m_fields.m_strSearch));
    QPushButton* cancel = AddButton(QStringLiteral("&Cancel"), 12, 81, 50, 14, false);
    QPushButton* ok = AddButton(QStringLiteral("&OK"), 166, 81, 50, 14, true);
    ok->setObjectName(QStringLiteral("okButton"));
    AddHelpHint(QStringLiteral(" Press F1 for help."), 85, 101, 57, 8);
    connect(ok, &QPushButton::clicked, this, &FindPersonDialog::accept);
    // Cancel leaves m_strSearch alone, since only accept() writes it.
    connect(cancel, &QPushButton::clicked, this, &FindPersonDialog::reject);
    setTabOrder(m_editSearch, cancel);
    setTabOrder(cancel, ok);
    m_editSearch->setFocus();
    m_editSearch->selectAll();
}

void FindPersonDialog::accept() {
    const std::string previous = m_fields.m_strSearch;
    // ValidateOnOK takes no argument, so the typed text must be in the fields object before the
    // call, with the old one kept for putting back.
    m_fields.m_strSearch = m_editSearch->text().toStdString();
    const std::string problem = m_fields.ValidateOnOK();
    if (!problem.empty()) {
        // The field keeps what the caller gave until the text is accepted.
        m_fields.m_strSearch = previous;
        MessageBoxes::Show(this, QString::fromStdString(problem), QMessageBox::Ok, QMessageBox::Ok,
                           QMessageBox::Warning);
        m_editSearch->setFocus();
        m_editSearch->selectAll();
        return;
    }
    TemplateDialog::accept();
}
