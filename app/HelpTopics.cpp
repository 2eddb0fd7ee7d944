/*
 * Finds the help page for a command id, a report kind or the object name of a form widget. Each
 * function looks its key up in a static table and falls back to a general page, so the caller gets
 * a page for any input and a missing row shows up only as a page too general. The results are
 * relative, "page.html" with an optional "#anchor"; HelpWindow puts the resource path in front.
 */
#include "HelpTopics.h"

#include "document/CommandIds.h"

#include <iterator>

namespace help_topics {

QString ForCommand(int id) {
    struct Topic {
        int id;
        const char* page;
    };
    // The order of the rows matters only if an id appears twice: the search stops at the first
    // match. Several ids may share a page, as Help and ContextHelp do.
    static const Topic topics[] = {
        {cmd::FileNew, "commands-file.html#new"},
        {cmd::FileOpen, "commands-file.html#open"},
        {cmd::FileSave, "commands-file.html#save"},
        {cmd::FileSaveAs, "commands-file.html#save-as"},
        {cmd::FilePrint, "commands-file.html#print"},
        {cmd::FilePrintPreview, "commands-file.html#print-preview"},
        {cmd::FilePrintSetup, "commands-file.html#print-setup"},
        {cmd::AppExit, "commands-file.html#exit"},
        {cmd::EditUndo, "commands-edit.html#undo"},
        {cmd::EditRedo, "commands-edit.html#redo"},
        {cmd::EditCut, "commands-edit.html#cut"},
        {cmd::EditCopy, "commands-edit.html#copy"},
        {cmd::EditPaste, "commands-edit.html#paste"},
        {cmd::FindPerson, "commands-edit.html#find-person"},
        {cmd::FindNext, "commands-edit.html#find-next"},
        {cmd::AddNewPerson, "commands-person.html#add-new-person"},
        {cmd::AddAncestor, "commands-person.html#add-ancestor"},
        {cmd::AddDescendent, "commands-person.html#add-descendent"},
        {cmd::AddPartner, "commands-person.html#add-partner"},
        {cmd::AddNewPicture, "commands-person.html#add-new-picture"},
        {cmd::AddSibling, "commands-person.html#add-sibling"},
        {cmd::GoToPerson, "commands-person.html#go-to-person"},
        {cmd::GoToLastName, "commands-person.html#go-to-last-name"},
        {cmd::RenamePerson, "commands-person.html#rename"},
        {cmd::EditPartnership, "commands-person.html#edit-partnership"},
        {cmd::RemoveAncestor, "commands-person.html#remove-ancestor"},
        {cmd::RemovePartnership, "commands-person.html#remove-partnership"},
        {cmd::RemovePerson, "commands-person.html#remove-person"},
        {cmd::RemovePicture, "commands-person.html#remove-picture"},
        {cmd::ViewToolbar, "commands-view.html#toolbar"},
        {cmd::ViewStatusBar, "commands-view.html#status-bar"},
        {cmd::TreeChartOptions, "options.html#tree-chart"},
        {cmd::LimitGedcom, "options.html#limit-gedcom"},
        {cmd::AltDateOrder, "options.html#date-order"},
        {cmd::HelpIndex, "commands-help.html#index"},
        {cmd::HelpUsing, "commands-help.html#using-help"},
        {cmd::Help, "commands-help.html#help-keys"},
        {cmd::ContextHelp, "commands-help.html#help-keys"},
        {cmd::About, "commands-help.html#about"},
        {cmd::DefaultHelp, "commands-help.html#index"},
        {cmd::NextPane, "keyboard.html"},
        {cmd::PrevPane, "keyboard.html"},
    };
    // The recent files share one topic and take a run of ids rather than rows in the table. The
    // end is exclusive: with a count of 4, the ids FileRecent1 to FileRecent1 + 3 would match.
    if (id >= cmd::FileRecent1 && id < cmd::FileRecent1 + cmd::FileRecentCount)
        return QStringLiteral("commands-file.html#recent");
    for (const Topic& t : topics)
        if (t.id == id)
            return QString::fromLatin1(t.page);
    return kIndex;
}

QString ForReportKind(int kind) {
    // The position in the array is the report kind, so kind 2 gives the birthdays page. A new page
    // must go in at the index of its kind; putting it elsewhere shifts the pages after it.
    static const char* const pages[] = {
        "report-details.html",     "report-mosaic.html",      "report-kinds.html#birthdays",
        "report-tree-chart.html",  "report-descendents.html", "report-life-lines.html",
        "report-individuals.html",
    };
    // Seven pages make 0 to 6 valid; -1 or 7 gives the Report Setup page. The cast keeps the
    // comparison between signed numbers.
    if (kind < 0 || kind >= static_cast<int>(std::size(pages)))
        return kReportSetup;
    return QString::fromLatin1(pages[kind]);
}

QString ForFormWidget(const QString& objectName) {
    struct Topic {
        const char* name;
        const char* page;
    };
    // The names must equal the widgets' object names exactly, case included; a widget renamed
    // without its row here falls back to the form's page. The five button rows repeat pages that
    // ForCommand gives for the add commands, so an anchor that changes has to change in both
    // tables.
    static const Topic topics[] = {
        {"bornEdit", "form.html#dates"},
        {"diedEdit", "form.html#dates"},
        {"ageEdit", "form.html#dates"},
        {"maleButton", "form.html#sex"},
        {"femaleButton", "form.html#sex"},
        {"ancestorsList", "form.html#lists"},
        {"siblingsList", "form.html#lists"},
        {"descendentsList", "form.html#lists"},
        {"partnersList", "form.html#lists"},
        {"biographyEdit", "form.html#biography"},
        {"personButton", "commands-person.html#add-new-person"},
        {"ancestorsButton", "commands-person.html#add-ancestor"},
        {"siblingsButton", "commands-person.html#add-sibling"},
        {"descendentsButton", "commands-person.html#add-descendent"},
        {"partnersButton", "commands-person.html#add-partner"},
    };
    for (const Topic& t : topics)
        if (objectName == QLatin1String(t.name))
            return QString::fromLatin1(t.page);
    return kForm;
}

} // namespace help_topics
