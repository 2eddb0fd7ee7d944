#pragma once
// Where the help pages describe each part of the program: a page of the help resources, with
// an anchor where the page covers several things.

#include <QString>

namespace help_topics {

inline const QString kIndex = QStringLiteral("index.html");
inline const QString kUsingHelp = QStringLiteral("using-help.html");
inline const QString kForm = QStringLiteral("form.html");
inline const QString kFindPerson = QStringLiteral("dialogs.html#find-person");
inline const QString kEnterName = QStringLiteral("dialogs.html#enter-name");
inline const QString kPickPerson = QStringLiteral("dialogs.html#pick-person");
inline const QString kEditPartner = QStringLiteral("dialogs.html#edit-partnership");
inline const QString kAbout = QStringLiteral("commands-help.html#about");
inline const QString kProgress = QStringLiteral("form.html#progress");

// The topic of a command, by its id; the index for an id without a topic of its own.
QString ForCommand(int id);

} // namespace help_topics
