#pragma once
// The tool bar's images: the desktop theme's icon where the theme has one, the program's own
// image otherwise.

#include <QIcon>

namespace toolbar_icons {

// The icon of a tool-bar command; a null icon for a command without one.
QIcon ForCommand(int id);

} // namespace toolbar_icons
