#pragma once
// The file dialogs of the program, with the filters in the old "text|patterns|" sense: the
// text is shown as it stands, and its patterns (separated by ";") are what the list shows. Tests
// script the next answers instead of showing a dialog.

#include <QString>
#include <QStringList>

#include <deque>
#include <utility>
#include <vector>

class QWidget;

struct FileFilter {
    QString text;     // "Lineagebooks (*.fam;*.ged)"
    QString patterns; // "*.fam;*.ged"
};

class FileDialogs {
public:
    // The chosen file's full path, or an empty string for Cancel.
    static QString GetOpenFileName(QWidget* parent, const QString& caption,
                                   const std::vector<FileFilter>& filters);
    // selectedFilter receives the index of the filter in use when the user confirmed. A name
    // typed without an extension gets the selected filter's first extension. The filter shown
    // first is `initialFilter` when it fits the suggested name's extension, otherwise the first
    // one that fits (two filters may share an extension: two forms of one kind of file).
    static QString GetSaveFileName(QWidget* parent, const QString& caption,
                                   const QString& suggested, const std::vector<FileFilter>& filters,
                                   int* selectedFilter = nullptr, int initialFilter = -1);

    // The old form "Text | *.ext |Text | *.* ||".
    static std::vector<FileFilter> ParseOldFilter(const std::string& filter);

    // Test hook: the next dialogs answer these paths in order ("" is Cancel) without showing.
    static std::deque<QString>& ScriptedAnswers();
    // Test hook: the filters the scripted save answers were given in, in order; an answer
    // without one is given in the filter the dialog would have shown first for it.
    static std::deque<int>& ScriptedFilters();
    // Test hook: the captions and filters of the dialogs answered from the script.
    static std::vector<std::pair<QString, QStringList>>& ScriptedQuestions();
};
