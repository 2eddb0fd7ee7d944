#pragma once
// Context help (Shift+F1 or the tool bar's help button): the cursor turns into a question mark,
// and the next thing clicked (a menu command, a tool bar button, the form) opens help about it
// instead of acting. Escape leaves the mode.

#include <QObject>

class QWidget;

class ContextHelpMode : public QObject {
    Q_OBJECT
public:
    explicit ContextHelpMode(QWidget* window);

    bool IsActive() const { return m_bActive; }
    void Enter();
    void Leave();

signals:
    // A help topic was chosen by a click (a command's topic comes through the commands).
    void topicChosen(const QString& topic);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    bool m_bActive = false;
};
