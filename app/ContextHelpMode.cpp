#include "ContextHelpMode.h"

#include "EditPersView.h"
#include "HelpTopics.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QToolButton>

ContextHelpMode::ContextHelpMode(QWidget* window) : QObject(window), m_window(window) {}

void ContextHelpMode::Enter() {
    if (m_bActive)
        return;
    m_bActive = true;
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
    qApp->installEventFilter(this);
}

void ContextHelpMode::Leave() {
    if (!m_bActive)
        return;
    m_bActive = false;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
}

bool ContextHelpMode::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        Leave();
        return true;
    }
    if (event->type() != QEvent::MouseButtonPress)
        return QObject::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    // Menus open as usual; the command chosen in them is answered with its help.
    if (qobject_cast<QMenuBar*>(widget) || qobject_cast<QMenu*>(widget))
        return false;
    if (widget->window() != m_window) {
        Leave();
        return false;
    }
    if (auto* button = qobject_cast<QToolButton*>(widget); button && button->defaultAction()) {
        // The button's action runs and is answered with its help.
        return false;
    }
    Leave();
    // The part of the form under the click (a list's viewport stands for its list), or the
    // form as a whole.
    QString topic = help_topics::kForm;
    for (QWidget* w = widget; w && w != m_window && topic == help_topics::kForm;
         w = w->parentWidget())
        topic = help_topics::ForFormWidget(w->objectName());
    emit topicChosen(topic);
    return true;
}
