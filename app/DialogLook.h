#pragma once
// The look every dialog, message box and the form share: the small dialog font the templates
// were drawn in, and black text on white.

#include <QFont>

class QWidget;

namespace dialog_look {

// A sans-serif face at 8 points, the size the templates were laid out for; the metric-compatible
// faces come first so that the form fits the default window.
QFont DialogFont();

// White background, black text, for the widget and its children.
void ApplyColours(QWidget* widget);

} // namespace dialog_look
