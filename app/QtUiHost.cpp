/*
 * Answers the core's requests to the user interface with Qt windows: message boxes, modal dialogs,
 * the wait cursor, progress windows and refreshes of the registered views. Each dialog runner
 * builds a Qt dialog on the stack around the core's object and hands it to one template, which
 * blocks until the dialog closes. Wait cursors and progress windows share one static count of long
 * work; when it falls back to zero, the registered views are scheduled to repaint. Begin and end
 * calls must therefore balance.
 */
#include "QtUiHost.h"

#include "AboutDialog.h"
#include "EditPartnerDialog.h"
#include "EditPersView.h"
#include "EnterNameDialog.h"
#include "FileDialogs.h"
#include "FindPersonDialog.h"
#include "MessageBoxes.h"
#include "PeopleSelectDialog.h"
#include "PickPersonDialog.h"
#include "QtProgressWindow.h"
#include "ReportSetupDialog.h"
#include "TreeOptionsDialog.h"

#include "PictureDecoder.h"
#include "platform/RecentFileList.h"

#include <QApplication>
#include <QCursor>

#include <algorithm>

QtUiHost::QtUiHost(RecentFileList& recentFiles) : m_recentFiles(recentFiles) {}

// The list holds plain pointers that the refresh loops dereference, so a view must be taken out
// before it is destroyed. Removing a view that was never added changes nothing.
void QtUiHost::RemoveView(EditPersView* view) {
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
}

MsgResult QtUiHost::MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                               const std::string& caption) {
    QMessageBox::Icon qicon = QMessageBox::NoIcon;
    switch (icon) {
    case MsgIcon::none:
        break;
    case MsgIcon::information:
        qicon = QMessageBox::Information;
        break;
    case MsgIcon::exclamation:
        qicon = QMessageBox::Warning;
        break;
    case MsgIcon::question:
        qicon = QMessageBox::Question;
        break;
    case MsgIcon::stop:
        qicon = QMessageBox::Critical;
        break;
    }
    const QMessageBox::StandardButtons set = buttons == MsgButtons::okCancel
                                                 ? QMessageBox::Ok | QMessageBox::Cancel
                                                 : QMessageBox::StandardButtons(QMessageBox::Ok);
    // A message box during a long operation must not show the wait cursor.
    const bool waiting = QApplication::overrideCursor() != nullptr;
    // Override cursors form a stack: the arrow is pushed over the wait cursor and popped again
    // afterwards, which leaves the operation's own entry in place.
    if (waiting)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    QWidget* parent = QApplication::activeWindow() ? QApplication::activeWindow() : m_owner.data();
    const QMessageBox::StandardButton answer =
        MessageBoxes::Show(parent, QString::fromStdString(text), set, QMessageBox::Ok, qicon,
                           QString::fromStdString(caption));
    if (waiting)
        QApplication::restoreOverrideCursor();
    // Every answer other than OK is reported as cancel, so a caller has just two cases to handle.
    return answer == QMessageBox::Ok ? MsgResult::ok : MsgResult::cancel;
}

void QtUiHost::BeginWaitCursor() {
    BeginLongWork();
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtUiHost::EndWaitCursor() {
    QApplication::restoreOverrideCursor();
    EndLongWork();
}

void QtUiHost::BeginLongWork() {
    ++s_longWork;
}

void QtUiHost::EndLongWork() {
    // Long work nests: a progress window opened under a wait cursor takes the count from 1 to 2,
    // and closing it gives 1, so the views wait for the outer end. An end without its begin would
    // push the count below zero and hide the next operation from InLongWork.
    if (--s_longWork > 0)
        return;
    // What was painted in the meantime may be older than the document.
    for (EditPersView* view : m_views)
        view->update();
}

std::unique_ptr<ProgressWindow> QtUiHost::OpenProgressWindow() {
    BeginLongWork();
    auto window = std::make_unique<QtProgressWindow>();
    // The caller owns the window, so its destruction is what ends the long work, however the
    // operation leaves its scope. The count goes up before the window is built, so a paint during
    // construction already sees it.
    connect(window.get(), &QObject::destroyed, this, &QtUiHost::EndLongWork);
    return window;
}

void QtUiHost::UpdateAllViews() {
    for (EditPersView* view : m_views)
        view->OnUpdate();
    emit viewsUpdated();
}

// repaint() draws before it returns, whereas update() waits for the event loop, which a long
// operation may not reach for some time.
void QtUiHost::RepaintViewsNow() {
    for (EditPersView* view : m_views)
        view->repaint();
}

bool QtUiHost::DecodePicture(const std::vector<uint8_t>& file, std::vector<uint8_t>& packed) {
    return picture_decoder::Decode(file, packed);
}

void QtUiHost::AddToRecentFileList(const std::string& path) {
    m_recentFiles.Add(path);
    emit recentFilesChanged();
}

// The connection is made for each run and ends with the dialog, which lives on the caller's stack.
template <typename Dialog> bool QtUiHost::RunDialog(Dialog& dialog) {
    connect(&dialog, &TemplateDialog::helpRequested, this, &QtUiHost::helpRequested);
    // A dialog asked for in a long operation takes the ordinary cursor.
    const bool waiting = QApplication::overrideCursor() != nullptr;
    if (waiting)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const bool ok = dialog.exec() == QDialog::Accepted;
    if (waiting)
        QApplication::restoreOverrideCursor();
    return ok;
}

bool QtUiHost::RunFindPerson(CFindPersonDlg& dlg) {
    FindPersonDialog dialog(dlg, m_owner);
    return RunDialog(dialog);
}

bool QtUiHost::RunEnterName(CEnterNameDlg& dlg) {
    EnterNameDialog dialog(dlg, *this, m_owner);
    return RunDialog(dialog);
}

bool QtUiHost::RunPickPerson(CPickPersonDlg& dlg) {
    // Over whichever window is active: Pick A Person also opens from Enter Name.
    QWidget* owner =
        QApplication::activeModalWidget() ? QApplication::activeModalWidget() : m_owner.data();
    PickPersonDialog dialog(dlg, owner);
    return RunDialog(dialog);
}

bool QtUiHost::RunEditPartner(CEditPartnerDlg& dlg) {
    EditPartnerDialog dialog(dlg, m_owner);
    return RunDialog(dialog);
}

bool QtUiHost::RunReportSetup(CReportSetupDlg& dlg) {
    ReportSetupDialog dialog(dlg, *this, m_owner);
    return RunDialog(dialog);
}

bool QtUiHost::RunPeopleSelect(CPeopleSelectDlg& dlg) {
    // Opened from Report Setup, it belongs to that dialog.
    QWidget* owner = QApplication::activeModalWidget();
    PeopleSelectDialog dialog(dlg, owner ? owner : m_owner.data());
    return RunDialog(dialog);
}

bool QtUiHost::RunTreeOptions(CTreeOptionsDlg& dlg) {
    TreeOptionsDialog dialog(dlg, m_owner);
    return RunDialog(dialog);
}

void QtUiHost::RunAbout(CAboutDlg& dlg) {
    AboutDialog dialog(dlg, m_owner);
    RunDialog(dialog);
}

// On Cancel the path is left as the caller had it.
bool QtUiHost::RunFileOpen(const std::string& filter, std::string& path) {
    const QString chosen = FileDialogs::GetOpenFileName(m_owner, QStringLiteral("Open"),
                                                        FileDialogs::ParseOldFilter(filter));
    if (chosen.isEmpty())
        return false;
    path = chosen.toStdString();
    return true;
}
