// The scripted answers of the dialogs. Each dialog is driven through the same rules the
// desktop program calls (OnOK, OnPersonsButton, ValidateOnOK), so a test script exercises them.

#include "support/ScriptedUiHost.h"

#include "document/CAboutDlg.h"
#include "document/CEditPartnerDlg.h"
#include "document/CEnterNameDlg.h"
#include "document/CFindPersonDlg.h"
#include "document/CPickPersonDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>

// Leaves ok at its default of true, as the other builders except Cancel do. If the dialog refuses
// this text, it takes another answer from the queue.
DialogAnswer DialogAnswer::Find(std::string search) {
    DialogAnswer a;
    a.dialog = DialogKind::findPerson;
    a.text = std::move(search);
    return a;
}

DialogAnswer DialogAnswer::TypeName(std::string typed) {
    DialogAnswer a;
    a.dialog = DialogKind::enterName;
    a.text = std::move(typed);
    return a;
}

DialogAnswer DialogAnswer::PickName(std::string entry) {
    // Starts from TypeName because the answer is still for Enter Name; picked makes RunEnterName
    // send the text through Pick A Person instead of typing it.
    DialogAnswer a = TypeName(std::move(entry));
    a.picked = true;
    return a;
}

DialogAnswer DialogAnswer::Pick(std::string entry) {
    DialogAnswer a;
    a.dialog = DialogKind::pickPerson;
    a.text = std::move(entry);
    return a;
}

DialogAnswer DialogAnswer::EditPartner(std::string began, std::string ended) {
    DialogAnswer a;
    a.dialog = DialogKind::editPartner;
    a.began = std::move(began);
    a.ended = std::move(ended);
    return a;
}

DialogAnswer DialogAnswer::FileOpen(std::string path) {
    DialogAnswer a;
    a.dialog = DialogKind::fileOpen;
    a.text = std::move(path);
    return a;
}

DialogAnswer DialogAnswer::Cancel(DialogKind dialog) {
    DialogAnswer a;
    a.dialog = dialog;
    // The handlers return as soon as they see ok is false, so the text and date fields can stay
    // empty.
    a.ok = false;
    return a;
}

namespace {

const char* KindName(DialogKind k) {
    switch (k) {
    case DialogKind::findPerson:
        return "Find Person";
    case DialogKind::enterName:
        return "Enter Name";
    case DialogKind::pickPerson:
        return "Pick A Person";
    case DialogKind::editPartner:
        return "Edit Partnership";
    case DialogKind::fileOpen:
        return "file open";
    case DialogKind::about:
        return "About";
    }
    return "?";
}

// The next answer, which must be for this dialog; none: the dialog is cancelled.
std::optional<DialogAnswer> NextAnswer(ScriptedUiHost& host, DialogKind kind) {
    // An exhausted queue is counted rather than failed here, so a test that cares has to check
    // unscriptedDialogs itself.
    if (host.dialogAnswers.empty()) {
        ++host.unscriptedDialogs;
        return std::nullopt;
    }
    DialogAnswer a = host.dialogAnswers.front();
    // The answer is removed before its kind is checked, so a mismatched one is used up and the
    // next dialog gets the answer after it. The mismatch fails the test but lets it run on, with
    // this dialog treated as cancelled.
    host.dialogAnswers.pop_front();
    if (a.dialog != kind) {
        ADD_FAILURE() << "the script answers " << KindName(a.dialog) << " but " << KindName(kind)
                      << " was opened";
        return std::nullopt;
    }
    return a;
}

// Lends the dialog's name sources to a temporary CPickPersonDlg, so the entries recorded for Enter
// Name come from the same PickEntries that RunPickPerson records.
std::vector<std::string> EntriesOf(const CEnterNameDlg& dlg) {
    CPickPersonDlg pick;
    pick.m_pNameMap = dlg.m_pNameMap;
    pick.m_pNameArray = dlg.m_pNameArray;
    pick.m_pNameList = dlg.m_pNameList;
    return pick.PickEntries();
}

} // namespace

bool ScriptedUiHost::RunFindPerson(CFindPersonDlg& dlg) {
    ShownDialog shown;
    shown.dialog = DialogKind::findPerson;
    shown.preset = dlg.m_strSearch;
    // Recorded before an answer is taken, so a cancelled dialog is listed too, and only once
    // however many texts are refused.
    dialogs.push_back(shown);
    // A refused text keeps the dialog open for the next answer.
    for (;;) {
        std::optional<DialogAnswer> a = NextAnswer(*this, DialogKind::findPerson);
        if (!a || !a->ok)
            return false;
        dlg.m_strSearch = a->text;
        const std::string problem = dlg.ValidateOnOK();
        if (problem.empty())
            return true;
        // The refusal is recorded in messages and takes an entry from messageAnswers if there is
        // one, though its result is ignored here. Each round uses up one dialog answer, so the
        // loop ends at the latest when the queue is empty.
        MessageBox(problem, MsgButtons::ok, MsgIcon::exclamation, {});
    }
}

bool ScriptedUiHost::RunEnterName(CEnterNameDlg& dlg) {
    ShownDialog shown;
    shown.dialog = DialogKind::enterName;
    shown.prompt = dlg.m_strPrompt;
    shown.preset = dlg.m_strName;
    shown.entries = EntriesOf(dlg);
    dialogs.push_back(shown);
    std::optional<DialogAnswer> a = NextAnswer(*this, DialogKind::enterName);
    if (!a || !a->ok)
        return false;
    if (a->picked) {
        // The entry goes to the front so that a Pick A Person opened through this host takes it
        // before the answers for later dialogs. With Cancel still queued behind PickName("Ann"),
        // the queue becomes Pick("Ann"), Cancel. If OnPersonsButton returns false, Enter Name ends
        // as cancelled without OnOK.
        dialogAnswers.push_front(DialogAnswer::Pick(a->text));
        if (!dlg.OnPersonsButton(*this))
            return false;
    } else {
        dlg.m_strName = a->text;
    }
    // Both the typed and the picked route end here, so the dialog's own OK rules run on either.
    dlg.OnOK();
    return true;
}

bool ScriptedUiHost::RunPickPerson(CPickPersonDlg& dlg) {
    ShownDialog shown;
    shown.dialog = DialogKind::pickPerson;
    shown.entries = dlg.PickEntries();
    dialogs.push_back(shown);
    std::optional<DialogAnswer> a = NextAnswer(*this, DialogKind::pickPerson);
    if (!a || !a->ok)
        return false;
    // Empty text stands for no selection and is exempt from the check. Other texts must equal an
    // entry exactly; a miss fails the test, yet the text is still passed to OnOK.
    if (!a->text.empty() &&
        std::find(shown.entries.begin(), shown.entries.end(), a->text) == shown.entries.end())
        ADD_FAILURE() << "'" << a->text << "' is not in the pick list";
    dlg.OnOK(a->text);
    return true;
}

bool ScriptedUiHost::RunEditPartner(CEditPartnerDlg& dlg) {
    ShownDialog shown;
    shown.dialog = DialogKind::editPartner;
    shown.partner1 = dlg.m_strPartner1;
    shown.partner2 = dlg.m_strPartner2;
    shown.began = dlg.m_strBegan;
    shown.ended = dlg.m_strEnded;
    dialogs.push_back(shown);
    std::optional<DialogAnswer> a = NextAnswer(*this, DialogKind::editPartner);
    if (!a || !a->ok)
        return false;
    // Both dates are replaced even when the answer leaves them empty, so a script that wants to
    // keep one has to repeat it.
    dlg.m_strBegan = a->began;
    dlg.m_strEnded = a->ended;
    return true;
}

// Takes nothing from the queue: an answer scripted for About would stay at the front and fail the
// next dialog that asks for one.
void ScriptedUiHost::RunAbout(CAboutDlg& dlg) {
    ShownDialog shown;
    shown.dialog = DialogKind::about;
    shown.persons = dlg.m_nPersons;
    shown.partnerships = dlg.m_nPartnerships;
    shown.ancestors = dlg.m_nAncestors;
    shown.pictures = dlg.m_nPictures;
    dialogs.push_back(shown);
}

bool ScriptedUiHost::RunFileOpen(const std::string& filter, std::string& path) {
    ShownDialog shown;
    shown.dialog = DialogKind::fileOpen;
    shown.prompt = filter;
    dialogs.push_back(shown);
    std::optional<DialogAnswer> a = NextAnswer(*this, DialogKind::fileOpen);
    if (!a || !a->ok)
        return false;
    // Written only on acceptance, so a cancelled dialog leaves the caller's path as it was.
    path = a->text;
    return true;
}
