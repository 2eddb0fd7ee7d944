#include "AcceleratorFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

AcceleratorFilter::AcceleratorFilter(QWidget* window, QList<QKeySequence> winningKeys)
    : QObject(window), m_window(window), m_keys(std::move(winningKeys)) {
    qApp->installEventFilter(this);
}

bool AcceleratorFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != m_window)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(key->keyCombination());
    // Taken here and left unaccepted: the field does not claim the key, so the shortcut runs.
    return m_keys.contains(pressed);
}
