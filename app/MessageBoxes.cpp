/*
 * Builds a modal box from its arguments and runs it, or, while the scripted flag is set, records
 * the request and answers from a queue without creating a widget. The flag, queue and record are
 * function-local statics handed out by reference. They keep their contents between calls, so a
 * test must set and clear them itself.
 */
#include "MessageBoxes.h"

#include "DialogLook.h"

#include <QApplication>
#include <QFontMetrics>

bool& MessageBoxes::Scripted() {
    static bool scripted = false;
    return scripted;
}

std::deque<QMessageBox::StandardButton>& MessageBoxes::ScriptedAnswers() {
    static std::deque<QMessageBox::StandardButton> answers;
    return answers;
}

std::vector<ShownMessageBox>& MessageBoxes::Shown() {
    static std::vector<ShownMessageBox> shown;
    return shown;
}

QString MessageBoxes::TextShown(const QString& text, const QString& caption, int captionWidth,
                                int titleRoom) {
    if (caption.isEmpty() || captionWidth <= titleRoom)
        return text;
    return caption + QStringLiteral("\n\n") + text;
}

QMessageBox::StandardButton MessageBoxes::Show(QWidget* parent, const QString& text,
                                               QMessageBox::StandardButtons buttons,
                                               QMessageBox::StandardButton defaultButton,
                                               QMessageBox::Icon icon, const QString& caption) {
    const QString title = caption.isEmpty() ? ApplicationTitle() : caption;
    if (Scripted()) {
        // The text is recorded as passed in, before any caption is repeated in it, and the caption
        // after the default title is filled in.
        Shown().push_back({text, title, icon, buttons});
        auto& answers = ScriptedAnswers();
        if (answers.empty())
            return defaultButton;
        QMessageBox::StandardButton answer = answers.front();
        answers.pop_front();
        return answer;
    }
    QMessageBox box(icon, title, text, buttons, parent);
    box.setDefaultButton(defaultButton);
    box.setTextFormat(Qt::PlainText);
    dialog_look::ApplyColours(&box);
    if (buttons.testFlag(QMessageBox::Cancel))
        box.setEscapeButton(QMessageBox::Cancel);
    else
        box.setEscapeButton(defaultButton);
    // The title bar leaves the caption the box's width less its buttons and borders; the
    // window manager's title font is about the application's.
    constexpr int kTitleBarButtons = 90;
    // The hint is measured with the bare text already set. With a hint of 300 the room is 210: a
    // caption 250 wide is repeated above the text, one 210 wide is not.
    const int room = box.sizeHint().width() - kTitleBarButtons;
    const int captionWidth = QFontMetrics(QApplication::font()).horizontalAdvance(title);
    box.setText(TextShown(text, title, captionWidth, room));
    return QMessageBox::StandardButton(box.exec());
}
