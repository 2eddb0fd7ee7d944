#pragma once
// The window's accelerators come before a text field's own key bindings: Ctrl+A adds an
// ancestor even while the biography has the focus. Only the clipboard and undo keys stay with
// the focused field, which knows what they mean there.

#include <QKeySequence>
#include <QList>
#include <QObject>

class QWidget;

class AcceleratorFilter : public QObject {
    Q_OBJECT
public:
    AcceleratorFilter(QWidget* window, QList<QKeySequence> winningKeys);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    QList<QKeySequence> m_keys;
};
