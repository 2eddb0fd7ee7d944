#pragma once
// The status bar's lock-key panes, CAP, NUM and SCRL: each shows its text while its lock is on.
// The state is read from the keyboard events the program receives, so a lock switched on
// before the program started shows at the first key pressed.

#include <QObject>

class QLabel;
class QStatusBar;

class StatusIndicators : public QObject {
    Q_OBJECT
public:
    explicit StatusIndicators(QStatusBar* bar);

    bool CapsLock() const { return m_bCaps; }
    bool NumLock() const { return m_bNum; }
    bool ScrollLock() const { return m_bScroll; }
    void SetStates(bool caps, bool num, bool scroll);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* AddPane(QStatusBar* bar, const QString& text);
    void Show();

    QLabel* m_paneCaps = nullptr;
    QLabel* m_paneNum = nullptr;
    QLabel* m_paneScroll = nullptr;
    bool m_bCaps = false;
    bool m_bNum = false;
    bool m_bScroll = false;
};
