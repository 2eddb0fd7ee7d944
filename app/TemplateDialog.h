#pragma once
// A modal dialog laid out after a dialog template: a caption without system menu, the small
// dialog font, controls placed in dialog units, black on white, and F1 for its help topic.

#include "DialogUnits.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TemplateDialog : public QDialog {
    Q_OBJECT
public:
    // position and size in dialog units; the position counts from the top-left of the owner's
    // client area (below its menu), as the old dialogs were placed.
    TemplateDialog(QWidget* owner, const QString& caption, QPoint position, QSize size,
                   const QString& helpTopic);

    const DialogUnits& Units() const { return m_units; }
    const QString& HelpTopic() const { return m_strHelpTopic; }

signals:
    // F1: the help window should show this dialog's topic.
    void helpRequested(const QString& topic);

protected:
    QLabel* AddStatic(const QString& text, int x, int y, int w, int h,
                      Qt::Alignment align = Qt::AlignLeft);
    // The disabled "Press F1 for help." line every dialog has.
    QLabel* AddHelpHint(const QString& text, int x, int y, int w, int h);
    QPushButton* AddButton(const QString& text, int x, int y, int w, int h, bool isDefault);
    QLineEdit* AddEdit(int x, int y, int w, int h, bool border = true);

    void showEvent(QShowEvent* event) override;
    // What F1 asks for from now on.
    void SetHelpTopic(const QString& topic) { m_strHelpTopic = topic; }

private:
    DialogUnits m_units;
    QPoint m_position;
    QString m_strHelpTopic;
};
