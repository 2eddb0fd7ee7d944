#pragma once
// Every message box of the program goes through here: the application's title as the caption
// unless one is given, the dialogs' white look, and a test hook that answers from a script.

#include <QMessageBox>
#include <QString>

#include <deque>
#include <vector>

struct ShownMessageBox {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

class MessageBoxes {
public:
    // The application's title, which the old framework gave every message box of its own.
    static QString ApplicationTitle() { return QStringLiteral("KINFOLIO Windows Application"); }

    // Shows the box modally and returns the button chosen. An empty caption is the application's
    // title. Escape gives Cancel when there is one, else the default button.
    static QMessageBox::StandardButton Show(QWidget* parent, const QString& text,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton,
                                            QMessageBox::Icon icon, const QString& caption = {});

    // The text a box shows: when its caption is wider than the room the title bar leaves it, the
    // caption again as the first line, so that nothing of it is lost.
    static QString TextShown(const QString& text, const QString& caption, int captionWidth,
                             int titleRoom);

    // Test hooks. While scripted, no box is shown: each takes the next answer (the default
    // button when none is left) and is recorded.
    static bool& Scripted();
    static std::deque<QMessageBox::StandardButton>& ScriptedAnswers();
    static std::vector<ShownMessageBox>& Shown();
};
