/*
 * Asks for the path of a file to open or to save, through a Qt dialog or from a queue of prepared
 * answers. Both questions try AnswerFromScript first and build a dialog only when that queue is
 * empty. FollowPatterns then ties the list of files to the patterns of the filter in use, and a
 * save ties the default extension to it as well. The script containers are static and shared by
 * all callers, so an answer left in the queue goes to whichever question comes next.
 */
#include "FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>

namespace {

// Patterns as the file system model wants them: "*.*" meant every file on the old platform.
QStringList ModelPatterns(const QString& patterns) {
    QStringList out;
    for (const QString& p : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString pattern = p.trimmed();
        if (!pattern.isEmpty())
            out << (pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
    }
    // An empty or blank pattern text becomes "*", so the result is never empty; setSuffix relies
    // on that when it calls first().
    if (out.isEmpty())
        out << QStringLiteral("*");
    return out;
}

QStringList Texts(const std::vector<FileFilter>& filters) {
    QStringList texts;
    for (const FileFilter& f : filters)
        texts << f.text;
    return texts;
}

// Takes the front answer off the queue and records the question that used it up, so questions and
// answers pair in order. The result says whether the script replied, not whether a file was
// chosen: an empty path is a reply too.
bool AnswerFromScript(const QString& caption, const std::vector<FileFilter>& filters,
                      QString& answer) {
    auto& answers = FileDialogs::ScriptedAnswers();
    if (answers.empty())
        return false;
    answer = answers.front();
    answers.pop_front();
    FileDialogs::ScriptedQuestions().emplace_back(caption, Texts(filters));
    return true;
}

// Qt takes a filter's patterns from its text, separated by blanks; the old texts separate them
// with ";". The list follows the patterns of the filter in use instead.
void FollowPatterns(QFileDialog& dialog, const std::vector<FileFilter>& filters) {
    // The model looked up below is a child of Qt's own dialog; a native dialog would offer none,
    // and the patterns could not be applied.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(Texts(filters));
    auto apply = [&dialog, filters](const QString& text) {
        auto* model = dialog.findChild<QFileSystemModel*>();
        if (!model)
            return;
        for (const FileFilter& f : filters)
            if (f.text == text)
                model->setNameFilters(ModelPatterns(f.patterns));
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, apply);
    if (!filters.empty()) {
        // selectNameFilter sets the list from the filter's text and emits no filterSelected, so
        // apply has to be called by hand, and after it.
        dialog.selectNameFilter(filters.front().text);
        apply(filters.front().text);
    }
}

} // namespace

std::deque<QString>& FileDialogs::ScriptedAnswers() {
    static std::deque<QString> answers;
    return answers;
}

std::deque<int>& FileDialogs::ScriptedFilters() {
    static std::deque<int> filters;
    return filters;
}

std::vector<std::pair<QString, QStringList>>& FileDialogs::ScriptedQuestions() {
    static std::vector<std::pair<QString, QStringList>> questions;
    return questions;
}

QString FileDialogs::GetOpenFileName(QWidget* parent, const QString& caption,
                                     const std::vector<FileFilter>& filters) {
    QString answer;
    if (AnswerFromScript(caption, filters, answer))
        return answer;
    QFileDialog dialog(parent, caption);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    FollowPatterns(dialog, filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return QFileInfo(dialog.selectedFiles().first()).absoluteFilePath();
}

namespace {

// Whether the filter's patterns take a name with that extension.
bool FilterFits(const FileFilter& f, const QString& suffix) {
    // A bare "*" does not start with "*." and so fits no extension: a filter for all files is not
    // picked on account of a name. "*.ged" gives "ged", which also takes "GED".
    for (const QString& p : ModelPatterns(f.patterns))
        if (p.startsWith(QLatin1String("*.")) && suffix.compare(p.mid(2), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The filter shown first for a suggested name: the preferred one when it fits, else the first
// that fits, else the first.
int FirstFilter(const std::vector<FileFilter>& filters, const QString& name, int preferred) {
    // With the patterns "*.fam", "*.ged", "*.ged" and the name "smith.ged", a preferred 2 gives 2,
    // while 0 or -1 gives 1; "smith.txt" gives 0. An empty list gives 0 too, so a caller must test
    // for that before using it as an index.
    const QString suffix = QFileInfo(name).suffix();
    if (preferred >= 0 && size_t(preferred) < filters.size() &&
        FilterFits(filters[size_t(preferred)], suffix))
        return preferred;
    for (size_t i = 0; i < filters.size(); ++i)
        if (FilterFits(filters[i], suffix))
            return int(i);
    return 0;
}

} // namespace

QString FileDialogs::GetSaveFileName(QWidget* parent, const QString& caption,
                                     const QString& suggested,
                                     const std::vector<FileFilter>& filters, int* selectedFilter,
                                     int initialFilter) {
    QString answer;
    if (AnswerFromScript(caption, filters, answer)) {
        // The extension of the answer, not of the suggested name, decides the filter here.
        int chosen = FirstFilter(filters, answer, initialFilter);
        if (!ScriptedFilters().empty()) {
            // Each scripted save takes one entry while there are any, even when its answer is
            // Cancel; opening a file takes none.
            chosen = ScriptedFilters().front();
            ScriptedFilters().pop_front();
        }
        if (selectedFilter)
            *selectedFilter = chosen;
        return answer;
    }
    QFileDialog dialog(parent, caption);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    FollowPatterns(dialog, filters);
    const QFileInfo suggestion(suggested);
    // A bare name such as "Untitled1" carries no directory, so the dialog stays in the one it
    // started with.
    if (suggestion.isAbsolute())
        dialog.setDirectory(suggestion.absolutePath());
    dialog.selectFile(suggestion.fileName());
    // A name typed without an extension takes the one of the filter in use.
    auto setSuffix = [&dialog, filters](const QString& text) {
        for (const FileFilter& f : filters) {
            if (f.text != text)
                continue;
            // Only the first pattern counts: "*.fam;*.ged" gives "fam". For "*" the suffix is
            // cleared, and a name typed without an extension stays as typed.
            const QString first = ModelPatterns(f.patterns).first();
            dialog.setDefaultSuffix(first.startsWith(QLatin1String("*.")) ? first.mid(2)
                                                                          : QString());
        }
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, setSuffix);
    if (!filters.empty())
        setSuffix(filters.front().text);
    // A suggested .ged name keeps a GEDCOM filter selected.
    if (!filters.empty()) {
        const QString& first = filters[size_t(FirstFilter(filters, suggested, initialFilter))].text;
        dialog.selectNameFilter(first);
        emit dialog.filterSelected(first); // the list and the suffix follow it
    }
    // On Cancel the function returns before *selectedFilter is written, so the caller's value
    // stands.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    if (selectedFilter) {
        *selectedFilter = 0;
        // The dialog reports its filter as text, so filters can be told apart here only when their
        // texts differ.
        for (size_t i = 0; i < filters.size(); ++i)
            if (filters[i].text == dialog.selectedNameFilter())
                *selectedFilter = int(i);
    }
    return QFileInfo(dialog.selectedFiles().first()).absoluteFilePath();
}

std::vector<FileFilter> FileDialogs::ParseOldFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    std::vector<FileFilter> out;
    // "Text | *.ext |Text | *.* ||" splits into six parts: two pairs, then an empty pair whose
    // blank text ends the loop. A last part without a partner is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString text = parts[i].trimmed();
        if (text.isEmpty())
            break;
        out.push_back({text, parts[i + 1].trimmed()});
    }
    return out;
}
