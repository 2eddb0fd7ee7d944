/*
 * Keeps three status bar labels in step with the lock keys by watching the application's key
 * events. The constructor adds the panes and then installs the object as a filter on the
 * application; eventFilter works out the new states and passes a change to SetStates, which stores
 * it and rewrites the texts. Events are only observed and go on to their receivers.
 */
#include "StatusIndicators.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>

namespace {

// The X11 modifier bits carried in a key event's native state.
constexpr quint32 kX11LockMask = 0x02;
constexpr quint32 kX11NumLockMask = 0x10; // Mod2, where the keyboard maps Num Lock

// On other platforms the native modifier bits have other meanings, so they are read under xcb
// alone.
bool OnX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

StatusIndicators::StatusIndicators(QStatusBar* bar) : QObject(bar) {
    m_paneCaps = AddPane(bar, QStringLiteral("CAP"));
    m_paneNum = AddPane(bar, QStringLiteral("NUM"));
    m_paneScroll = AddPane(bar, QStringLiteral("SCRL"));
    Show();
    qApp->installEventFilter(this);
}

QLabel* StatusIndicators::AddPane(QStatusBar* bar, const QString& text) {
    auto* pane = new QLabel(bar);
    pane->setObjectName(QStringLiteral("pane") + text);
    pane->setAlignment(Qt::AlignCenter);
    pane->setFrameShape(QFrame::Panel);
    pane->setFrameShadow(QFrame::Sunken);
    // The width is reserved for the text, and the text is kept as a property, because Show empties
    // the label while the lock is off.
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(text) + 12);
    pane->setProperty("paneText", text);
    bar->addPermanentWidget(pane);
    return pane;
}

void StatusIndicators::SetStates(bool caps, bool num, bool scroll) {
    m_bCaps = caps;
    m_bNum = num;
    m_bScroll = scroll;
    Show();
}

void StatusIndicators::Show() {
    for (auto [pane, on] : {std::pair{m_paneCaps, m_bCaps}, std::pair{m_paneNum, m_bNum},
                            std::pair{m_paneScroll, m_bScroll}})
        pane->setText(on ? pane->property("paneText").toString() : QString());
}

bool StatusIndicators::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // The same key event goes to every widget up the parent chain; take it once.
    if (watched != QApplication::focusObject() && watched != QApplication::activeWindow())
        return false;
    bool caps = m_bCaps, num = m_bNum, scroll = m_bScroll;
    if (OnX11() && key->type() == QEvent::KeyPress) {
        // The state is the one before the key: the lock keys themselves switch it.
        const quint32 state = key->nativeModifiers();
        // Caps Lock pressed while off arrives with its bit clear, and the switch below then turns
        // it on. Scroll Lock is not read from this state, only followed through its own presses.
        caps = (state & kX11LockMask) != 0;
        num = (state & kX11NumLockMask) != 0;
    }
    // Auto-repeat is left out, since each repeat of a held key would flip the state again.
    if (key->type() == QEvent::KeyPress && !key->isAutoRepeat()) {
        switch (key->key()) {
        case Qt::Key_CapsLock:
            caps = !caps;
            break;
        case Qt::Key_NumLock:
            num = !num;
            break;
        case Qt::Key_ScrollLock:
            scroll = !scroll;
            break;
        default:
            break;
        }
    }
    if (caps != m_bCaps || num != m_bNum || scroll != m_bScroll)
        SetStates(caps, num, scroll);
    return false;
}
