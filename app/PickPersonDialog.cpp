/*
 * Fills a list with the entries the fields object supplies and hands the chosen entry's text back
 * to it on OK. OK and a double click both end in accept, which passes on the selection before
 * closing; Cancel closes without calling OnOK. The fields object is held by reference and must
 * outlive the dialog.
 */
#include "PickPersonDialog.h"

#include "HelpTopics.h"

#include "document/CPickPersonDlg.h"

#include <QListWidget>
#include <QPushButton>

PickPersonDialog::PickPersonDialog(CPickPersonDlg& fields, QWidget* owner)
    : TemplateDialog(owner, QString::fromLatin1(CPickPersonDlg::kCaption), QPoint(20, 20),
                     QSize(180, 185), help_topics::kPickPerson),
      m_fields(fields) {
    setObjectName(QStringLiteral("pickPersonDialog"));
    m_lbNames = new QListWidget(this);
    m_lbNames->setObjectName(QStringLiteral("namesList"));
    m_lbNames->setGeometry(Units().Rect(10, 12, 159, 131));
    m_lbNames->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lbNames->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Lets the view measure one row and use its height for the rest, which keeps a long list
    // quick.
    m_lbNames->setUniformItemSizes(true);
    // Already in the program's collation; the list must not sort again by code point.
    for (const std::string& entry : m_fields.PickEntries())
        m_lbNames->addItem(QString::fromStdString(entry));
    QPushButton* cancel = AddButton(QStringLiteral("&Cancel"), 10, 155, 50, 14, false);
    QPushButton* ok = AddButton(QStringLiteral("&OK"), 119, 155, 50, 14, true);
    ok->setObjectName(QStringLiteral("okButton"));
    AddHelpHint(QStringLiteral("Press F1 for help."), 62, 177, 55, 8);
    connect(ok, &QPushButton::clicked, this, &PickPersonDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &PickPersonDialog::reject);
    connect(m_lbNames, &QListWidget::itemDoubleClicked, this, &PickPersonDialog::accept);
    setTabOrder(m_lbNames, cancel);
    setTabOrder(cancel, ok);
    m_lbNames->setFocus();
}

void PickPersonDialog::accept() {
    const QList<QListWidgetItem*> selected = m_lbNames->selectedItems();
    // With nothing selected OnOK receives an empty string and the dialog still closes. The choice
    // travels as text, not as a row number, so two identical entries cannot be told apart.
    m_fields.OnOK(selected.isEmpty() ? std::string() : selected.first()->text().toStdString());
    TemplateDialog::accept();
}
