#pragma once
// Where the main window stands: fully on a screen, frame and title bar included, at a size
// that shows the whole form; and where the user left it, kept in a section of the options file
// of its own so that the program's option lines stay exactly as they are.

#include <QRect>
#include <QSize>

class IniFile;
class QWidget;

namespace window_placement {

inline constexpr char kSection[] = "KinfolioWindow";
inline constexpr char kKey[] = "Placement"; // "left,top,width,height,maximized"

struct Placement {
    QRect rect; // the window's client area (Qt's geometry), in screen coordinates
    bool maximized = false;
};

// The frame rectangle moved, and if need be shrunk, to lie wholly within the available area,
// the frame's margins around the client area kept.
QRect FitOnScreen(const QRect& frame, const QRect& available);

// Nullopt-like: rect empty when the section holds no valid line.
Placement Read(const IniFile& ini);
void Write(IniFile& ini, const Placement& placement);

// The window's size grown, where it falls short, to show the whole form beside the menu, tool
// bar and status bar; known once the window is shown.
QSize SizeShowingForm(const QWidget& window);
bool HasSaved(const IniFile& ini);

// Before the first show: the saved placement, or the default size at the screen's top-left,
// kept on the screen with an allowance for a frame not yet known.
void Restore(QWidget& window, const IniFile& ini);
// After the first show without a saved placement: large enough for the whole form, on screen.
void ShowWholeForm(QWidget& window);
// Once the frame is known: the whole frame on the screen.
void KeepOnScreen(QWidget& window);
// The window's normal (not maximised) geometry and whether it is maximised.
void Save(const QWidget& window, IniFile& ini);

} // namespace window_placement
