#pragma once
// Fonts and PDF pages need a Qt GUI application object, though kinfolio-cli never opens a
// window. The first command that draws makes one for the rest of the process, on the offscreen
// platform unless QT_QPA_PLATFORM names another, so that it runs without a display.

void EnsureGuiSession();
