/*
 * Fills a dialog once from fixed texts and the four counts handed in. It keeps no reference to
 * them, so the numbers on show stay those of the moment it was built. AddCount makes a labelled,
 * read-only field for each count, and OK closes the dialog.
 */
#include "AboutDialog.h"

#include "AppResources.h"

#include "HelpTopics.h"

#include "document/CAboutDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

AboutDialog::AboutDialog(const CAboutDlg& fields, QWidget* owner)
    : TemplateDialog(owner, QString::fromLatin1(CAboutDlg::kCaption), QPoint(34, 22),
                     QSize(186, 112), help_topics::kAbout) {
    // The icon below is one of the compiled-in images, so they must be registered before its
    // pixmap is made, or the pixmap would be empty.
    app_resources::Ensure();
    setObjectName(QStringLiteral("aboutDialog"));
    auto* icon = new QLabel(this);
    icon->setPixmap(QPixmap(QStringLiteral(":/icons/104.png")));
    // Only the corner follows the dialog font; the size stays 32 by 32 pixels.
    icon->setGeometry(QRect(Units().Rect(11, 10, 18, 20).topLeft(), QSize(32, 32)));
    QLabel* name = AddStatic(QString::fromLatin1(CAboutDlg::kProgramName), 40, 10, 100, 8);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    AddStatic(QString::fromLatin1(CAboutDlg::kVersion), 40, 21, 100, 8);
    AddCount("Persons:", 114, fields.m_nPersons, 38);
    AddCount("Partnerships:", 113, fields.m_nPartnerships, 52);
    AddCount("Ancestors:", 112, fields.m_nAncestors, 66);
    AddCount("Pictures:", 111, fields.m_nPictures, 80);
    QPushButton* ok = AddButton(QStringLiteral("OK"), 144, 8, 32, 14, true);
    ok->setObjectName(QStringLiteral("okButton"));
    connect(ok, &QPushButton::clicked, this, &AboutDialog::accept);
    AddHelpHint(QStringLiteral("Press F1 for help."), 66, 100, 55, 8);
    ok->setFocus();
}

QLineEdit* AboutDialog::AddCount(const char* label, int id, int32_t count, int y) {
    // The label is 8 units high and the field 12, so the label starts (12 - 8) / 2 = 2 units lower
    // to line up with the field's middle.
    AddStatic(QString::fromLatin1(label), 40, y + 2, 50, 8, Qt::AlignRight);
    QLineEdit* field = AddEdit(94, y, 40, 12);
    field->setObjectName(QStringLiteral("count%1").arg(id));
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignRight);
    field->setText(QString::number(count));
    return field;
}
