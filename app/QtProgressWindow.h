#pragma once
// The progress display's window: a message line, a bar with its percentage and a Cancel button.
// The long operation keeps the thread, so every repaint of the bar happens at once, before
// Repaint returns; between repaints the operation lends the thread to KeepAlive, which lets
// every window repaint and this one take the Cancel click. The window is application-modal
// while it lives: the user's input to every other window is refused, so no command can begin
// in the middle of the one that runs.

#include "platform/UiHost.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

class QPushButton;

class QtProgressWindow : public QWidget, public ProgressWindow {
    Q_OBJECT
public:
    explicit QtProgressWindow(QWidget* parent = nullptr);
    ~QtProgressWindow() override;

    void SetMessage(const std::string& message) override;
    void Repaint(uint16_t pos, uint16_t start, uint16_t end) override;
    bool KeepAlive() override;

    QString MessageText() const { return m_wndText->text(); }
    // The frame of the bar, in the window's coordinates.
    QRect BarRect() const { return m_rectBar; }
    QPushButton* CancelButton() const { return m_btnCancel; }
    // Whether the user asked to stop: Cancel clicked (or pressed with Esc), or the window's
    // close asked for.
    bool CancelAsked() const { return m_bCancelAsked; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Shows the window and lets the window system map it, so that the first paint reaches the
    // screen while the operation still holds the thread.
    void ShowNow();

    QLabel* m_wndText = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QRect m_rectBar;
    uint16_t m_nPos = 0;
    uint16_t m_nStart = 0;
    uint16_t m_nEnd = 1;
    bool m_bCancelAsked = false;
    // The window that had the keyboard before this one took it, which gets it back.
    QPointer<QWidget> m_previousActive;
};
