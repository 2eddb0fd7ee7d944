#pragma once
// The progress display's window: a message line and a bar with its percentage, no buttons and
// no close box. The long operation keeps the thread, so every repaint happens at once, before
// Repaint returns.

#include "platform/UiHost.h"

#include <QLabel>
#include <QWidget>

class QtProgressWindow : public QWidget, public ProgressWindow {
    Q_OBJECT
public:
    explicit QtProgressWindow(QWidget* parent = nullptr);

    void SetMessage(const std::string& message) override;
    void Repaint(uint16_t pos, uint16_t start, uint16_t end) override;

    QString MessageText() const { return m_wndText->text(); }
    // The frame of the bar, in the window's coordinates.
    QRect BarRect() const { return m_rectBar; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Shows the window and lets the window system map it, so that the first paint reaches the
    // screen while the operation still holds the thread.
    void ShowNow();

    QLabel* m_wndText = nullptr;
    QRect m_rectBar;
    uint16_t m_nPos = 0;
    uint16_t m_nStart = 0;
    uint16_t m_nEnd = 1;
};
