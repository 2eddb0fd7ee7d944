#include "FileCommands.h"

#include "EditPersView.h"
#include "FileDialogs.h"
#include "MessageBoxes.h"

#include "document/CKinfolioDoc.h"
#include "platform/FileException.h"
#include "platform/RecentFileList.h"
#include "platform/UiHost.h"

#include <QFileInfo>

#include <cerrno>

namespace {

const std::vector<FileFilter> kOpenFilters = {
    {QStringLiteral("Lineagebooks (*.fam;*.ged)"), QStringLiteral("*.fam;*.ged")},
    {QStringLiteral("All Files (*.*)"), QStringLiteral("*.*")},
};

const std::vector<FileFilter> kSaveFilters = {
    {QStringLiteral("Lineagebook (*.fam)"), QStringLiteral("*.fam")},
    {QStringLiteral("GEDCOM 5.0 (*.ged)"), QStringLiteral("*.ged")},
    {QStringLiteral("GEDCOM 5.5.1 (*.ged)"), QStringLiteral("*.ged")},
};
// The two GEDCOM entries of kSaveFilters.
constexpr int kGedcom50Filter = 1;
constexpr int kGedcom551Filter = 2;

} // namespace

FileCommands::FileCommands(CKinfolioDoc& doc, EditPersView& view, RecentFileList& recentFiles,
                           QWidget* window)
    : QObject(window), m_doc(doc), m_view(view), m_recentFiles(recentFiles), m_window(window) {}

QString FileCommands::WindowTitle() const {
    return QString::fromStdString(m_doc.GetTitle()) + QStringLiteral(" - Kinfolio");
}

bool FileCommands::SaveModified() {
    m_view.CommitForm();
    if (!m_doc.IsModified())
        return true;
    QString name = QString::fromStdString(m_doc.GetPathName());
    if (name.isEmpty())
        name = QString::fromStdString(m_doc.GetTitle());
    const auto answer =
        MessageBoxes::Show(m_window, QStringLiteral("Save Changes to %1?").arg(name),
                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                           QMessageBox::Yes, QMessageBox::Question);
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::No)
        return true;
    return OnFileSave();
}

void FileCommands::OnFileNew() {
    if (!SaveModified())
        return;
    m_doc.OnNewDocument();
    m_doc.ClearPathName();
    m_doc.SetTitle(UntitledName().toStdString());
    m_doc.UpdateAllViews();
    emit documentChanged();
}

bool FileCommands::OpenDocumentFile(const QString& path) {
    const QString full = QFileInfo(path).absoluteFilePath();
    // The file on show is not read again.
    if (!m_doc.GetPathName().empty() && full.toStdString() == m_doc.GetPathName())
        return true;
    const bool opened = m_doc.OnOpenDocument(full.toStdString());
    if (!opened && m_doc.WasCancelled()) {
        // Stopped by the user: the database that was on show is back, under its own name, and
        // the views show it again.
        emit documentChanged();
        return false;
    }
    if (!opened || m_doc.GetPathName().empty()) {
        // The document has said why; what is left is an empty, untitled database.
        m_doc.SetTitle(UntitledName().toStdString());
        m_doc.UpdateAllViews();
    }
    emit documentChanged();
    return opened;
}

void FileCommands::OnFileOpen() {
    m_view.CommitForm();
    const QString path =
        FileDialogs::GetOpenFileName(m_window, QStringLiteral("Open"), kOpenFilters);
    if (path.isEmpty())
        return;
    if (QFileInfo(path).absoluteFilePath().toStdString() != m_doc.GetPathName() && !SaveModified())
        return;
    OpenDocumentFile(path);
}

void FileCommands::OnOpenRecentFile(int index) {
    if (index < 0 || size_t(index) >= m_recentFiles.Count())
        return;
    const QString path = QString::fromStdString(m_recentFiles.Entries()[size_t(index)]);
    // A file that is gone is told before anything else: the database on show stays as it is,
    // with nothing to save.
    if (!QFileInfo(path).isFile()) {
        const std::string name = path.toStdString();
        const auto gone =
            std::make_exception_ptr(FileException(FileException::fileNotFound, name, ENOENT));
        m_doc.Host().MessageBox(Document::SaveLoadMessage(gone, false, name), MsgButtons::ok,
                                MsgIcon::exclamation);
        ForgetRecentFile(path);
        return;
    }
    if (path.toStdString() != m_doc.GetPathName() && !SaveModified())
        return;
    // A file that can no longer be read leaves the list; one whose reading the user stopped
    // stays.
    if (!OpenDocumentFile(path) && !m_doc.WasCancelled())
        ForgetRecentFile(path);
}

void FileCommands::ForgetRecentFile(const QString& path) {
    const auto& entries = m_recentFiles.Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] == path.toStdString()) {
            m_recentFiles.Remove(i);
            break;
        }
    }
    emit documentChanged();
}

bool FileCommands::DoSave(const QString& path) {
    const bool saved = m_doc.DoSave(path.toStdString());
    emit documentChanged();
    return saved;
}

bool FileCommands::OnFileSave() {
    m_view.CommitForm();
    if (m_doc.GetPathName().empty())
        return OnFileSaveAs();
    const bool saved = m_doc.OnFileSave();
    emit documentChanged();
    return saved;
}

bool FileCommands::OnFileSaveAs() {
    m_view.CommitForm();
    QString suggested = QString::fromStdString(m_doc.GetPathName());
    if (suggested.isEmpty())
        suggested = QString::fromStdString(m_doc.GetTitle()) + QStringLiteral(".fam");
    // A database last saved as 5.5.1 offers that form again; anything else offers 5.0 first.
    const int preferred =
        m_doc.GetGedcomForm() == GedcomForm::v551 ? kGedcom551Filter : kGedcom50Filter;
    int chosen = 0;
    const QString path = FileDialogs::GetSaveFileName(m_window, QStringLiteral("Save As"),
                                                      suggested, kSaveFilters, &chosen, preferred);
    if (path.isEmpty())
        return false;
    // The form a .ged name is written in: the GEDCOM entry chosen, or as before when the
    // .fam entry was in use.
    const GedcomForm before = m_doc.GetGedcomForm();
    if (chosen == kGedcom50Filter)
        m_doc.SetGedcomForm(GedcomForm::v50);
    else if (chosen == kGedcom551Filter)
        m_doc.SetGedcomForm(GedcomForm::v551);
    const bool saved = DoSave(path);
    if (!saved)
        m_doc.SetGedcomForm(before);
    return saved;
}
