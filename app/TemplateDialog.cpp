#include "TemplateDialog.h"

#include "DialogLook.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>

TemplateDialog::TemplateDialog(QWidget* owner, const QString& caption, QPoint position, QSize size,
                               const QString& helpTopic)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_units(dialog_look::DialogFont()), m_position(position), m_strHelpTopic(helpTopic) {
    setWindowTitle(caption);
    setFont(dialog_look::DialogFont());
    dialog_look::ApplyColours(this);
    setFixedSize(m_units.Size(size.width(), size.height()));
    // Modal to its owner only, so that the help window stays usable while it is open.
    setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { emit helpRequested(m_strHelpTopic); });
}

void TemplateDialog::showEvent(QShowEvent* event) {
    if (QWidget* owner = parentWidget()) {
        QPoint origin = owner->mapToGlobal(QPoint(0, 0));
        if (auto* main = qobject_cast<QMainWindow*>(owner); main && main->menuWidget())
            origin.ry() += main->menuWidget()->height();
        move(origin + QPoint(m_units.X(m_position.x()), m_units.Y(m_position.y())));
    }
    QDialog::showEvent(event);
}

QLabel* TemplateDialog::AddStatic(const QString& text, int x, int y, int w, int h,
                                  Qt::Alignment align) {
    auto* label = new QLabel(text, this);
    label->setGeometry(m_units.Rect(x, y, w, h));
    label->setAlignment(align | Qt::AlignTop);
    label->setWordWrap(h > 8);
    label->setTextFormat(Qt::PlainText);
    // A one-line text wider than the template allowed for (the face here runs a little wider
    // than the templates' own) grows to its length, around the edge or centre it is aligned to.
    const int needed = label->sizeHint().width();
    if (h <= 8 && needed > label->width()) {
        QRect r = label->geometry();
        const int extra = needed - r.width();
        if (align & Qt::AlignRight)
            r.adjust(-extra, 0, 0, 0);
        else if (align & Qt::AlignHCenter)
            r.adjust(-extra / 2, 0, extra - extra / 2, 0);
        else
            r.adjust(0, 0, extra, 0);
        label->setGeometry(r);
    }
    // A text of several lines takes the lines it needs: the face and the screen's scale may
    // wrap it into one line more than the template allowed for.
    if (h > 8) {
        const int lines = label->heightForWidth(label->width());
        if (lines > label->height())
            label->resize(label->width(), lines);
    }
    return label;
}

QLabel* TemplateDialog::AddHelpHint(const QString& text, int x, int y, int w, int h) {
    QLabel* label = AddStatic(text, x, y, w, h);
    label->setObjectName(QStringLiteral("helpHint"));
    label->setEnabled(false);
    // The hint keeps its one line even where the font runs a little wider than the template's.
    label->setWordWrap(false);
    label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
    return label;
}

QPushButton* TemplateDialog::AddButton(const QString& text, int x, int y, int w, int h,
                                       bool isDefault) {
    auto* button = new QPushButton(text, this);
    button->setGeometry(m_units.Rect(x, y, w, h));
    button->setDefault(isDefault);
    return button;
}

QLineEdit* TemplateDialog::AddEdit(int x, int y, int w, int h, bool border) {
    auto* edit = new QLineEdit(this);
    edit->setGeometry(m_units.Rect(x, y, w, h));
    edit->setFrame(border);
    return edit;
}
