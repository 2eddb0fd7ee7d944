/*
 * Keeps the main window's placement in the options file and fits it to the screen. Before the
 * first show Restore works with a guessed frame, since the real one is unknown; once the window is
 * shown, KeepOnScreen repeats the fitting with the real frame. Rectangles saved and read are
 * client areas, while fitting is done on frames, so each path adds the margins first and takes
 * them off afterwards.
 */
#include "WindowPlacement.h"

#include "platform/IniFile.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace window_placement {
namespace {

// Until the window manager has framed the window, its frame is a guess: a title bar and a
// border of this size.
constexpr int kGuessedTitle = 32;
constexpr int kGuessedBorder = 8;

// The centre decides which screen counts. A centre on no screen, as after a monitor was unplugged,
// falls back to the primary one; without any screen the result is empty and FitOnScreen changes
// nothing.
QRect AvailableAround(const QRect& rect) {
    QScreen* screen = QGuiApplication::screenAt(rect.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

QRect FitOnScreen(const QRect& frame, const QRect& available) {
    if (available.isEmpty())
        return frame;
    QRect r = frame;
    // Shrinking comes first, so that the moves below can bring every edge inside. With 1920 pixels
    // available from 0, a frame at 1800 and 400 wide has its right edge at 2199; moved to 1919, it
    // starts at 1520.
    r.setWidth(std::min(r.width(), available.width()));
    r.setHeight(std::min(r.height(), available.height()));
    if (r.right() > available.right())
        r.moveRight(available.right());
    if (r.bottom() > available.bottom())
        r.moveBottom(available.bottom());
    if (r.left() < available.left())
        r.moveLeft(available.left());
    if (r.top() < available.top())
        r.moveTop(available.top());
    return r;
}

// All five numbers are checked before the placement is touched, so a damaged line gives the same
// empty result as a missing one, never a half-filled one.
Placement Read(const IniFile& ini) {
    Placement p;
    const auto line = ini.GetString(kSection, kKey);
    if (!line)
        return p;
    const QStringList parts = QString::fromStdString(*line).split(QLatin1Char(','));
    if (parts.size() != 5)
        return p;
    int v[5];
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return p;
    }
    // Left and top may be negative, as on a screen left of the primary one; only the size must be
    // positive.
    if (v[2] <= 0 || v[3] <= 0 || (v[4] != 0 && v[4] != 1))
        return p;
    p.rect = QRect(v[0], v[1], v[2], v[3]);
    p.maximized = v[4] == 1;
    return p;
}

void Write(IniFile& ini, const Placement& placement) {
    const QRect& r = placement.rect;
    const QString line = QStringLiteral("%1,%2,%3,%4,%5")
                             .arg(r.x())
                             .arg(r.y())
                             .arg(r.width())
                             .arg(r.height())
                             .arg(placement.maximized ? 1 : 0);
    ini.WriteString(kSection, kKey, line.toStdString());
}

QSize SizeShowingForm(const QWidget& window) {
    const auto* main = qobject_cast<const QMainWindow*>(&window);
    const QWidget* area = main ? main->centralWidget() : nullptr;
    const QWidget* form = area ? area->findChild<QWidget*>(QStringLiteral("personForm")) : nullptr;
    if (!form)
        return window.size();
    // What the form lacks of its own size is added to the window's.
    const QSize lacking = form->minimumSize() - area->size();
    // Each direction grows on its own and never shrinks: a form of 800 by 600 in an area of 760 by
    // 640 adds 40 to the width and nothing to the height.
    return window.size() + QSize(std::max(0, lacking.width()), std::max(0, lacking.height()));
}

bool HasSaved(const IniFile& ini) {
    return !Read(ini).rect.isEmpty();
}

void Restore(QWidget& window, const IniFile& ini) {
    const Placement saved = Read(ini);
    QRect client = saved.rect;
    if (client.isEmpty()) {
        // The one-pixel rectangle stands for the origin, so this picks the screen that holds point
        // (0, 0).
        const QRect available = AvailableAround(QRect(0, 0, 1, 1));
        client = QRect(available.topLeft() + QPoint(kGuessedBorder, kGuessedTitle), window.size());
    }
    // The client area is widened to the guessed frame, fitted, and narrowed again. A client saved
    // at (0, 0) on a screen starting there has its frame at (-8, -32); the frame moves to (0, 0)
    // and the client to (8, 32).
    const QRect guessedFrame =
        client.adjusted(-kGuessedBorder, -kGuessedTitle, kGuessedBorder, kGuessedBorder);
    const QRect frame = FitOnScreen(guessedFrame, AvailableAround(client));
    window.setGeometry(
        frame.adjusted(kGuessedBorder, kGuessedTitle, -kGuessedBorder, -kGuessedBorder));
    // Set after the geometry, so that the window has a normal size to return to when it is no
    // longer maximised.
    if (saved.maximized)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void ShowWholeForm(QWidget& window) {
    if (window.isMaximized() || window.isFullScreen())
        return;
    const QSize size = SizeShowingForm(window);
    if (size != window.size())
        window.resize(size);
    // Growing may have pushed an edge off the screen. On a screen too small for the form, this
    // shrinks the window again.
    KeepOnScreen(window);
}

void KeepOnScreen(QWidget& window) {
    if (window.isMaximized() || window.isFullScreen())
        return;
    const QRect frame = window.frameGeometry();
    const QRect fitted = FitOnScreen(frame, AvailableAround(frame));
    if (fitted == frame)
        return;
    const QRect client = window.geometry();
    // The differences between client and frame edges are the real margins; right and bottom come
    // out negative or zero, which pulls those edges inwards.
    window.setGeometry(fitted.adjusted(client.left() - frame.left(), client.top() - frame.top(),
                                       client.right() - frame.right(),
                                       client.bottom() - frame.bottom()));
}

void Save(const QWidget& window, IniFile& ini) {
    Placement p;
    p.maximized = window.isMaximized();
    // A maximised window's own geometry fills the screen, so the normal one is saved; if that is
    // empty, the current geometry stands in. If both are empty, nothing is written and the earlier
    // line remains.
    p.rect = p.maximized ? window.normalGeometry() : window.geometry();
    if (p.rect.isEmpty())
        p.rect = window.geometry();
    if (!p.rect.isEmpty())
        Write(ini, p);
}

} // namespace window_placement
