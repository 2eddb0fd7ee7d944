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
inline const QString kReportSetup = QStringLiteral("report-setup.html");
inline const QString kPeopleSelection = QStringLiteral("people-selection.html");
inline const QString kTreeChartOptions = QStringLiteral("tree-chart-options.html");

// The page of a report, by its kind (0 to 6); Report Setup's own page for any other kind.
QString ForReportKind(int kind);

// The topic of a command, by its id; the index for an id without a topic of its own.
QString ForCommand(int id);

// The topic of a part of the person form, by the object name of its widget ("bornEdit",
// "ancestorsList", ...); the form's page for any other name. The five buttons lead to the
// commands they start.
QString ForFormWidget(const QString& objectName);

} // namespace help_topics
