#pragma once
// The desktop program's answers to what the document and the reports ask of the user and the
// screen: message boxes, the wait cursor, progress windows, the views and the dialogs.

#include "platform/UiHost.h"

#include <QObject>
#include <QPointer>

#include <vector>

class EditPersView;
class QWidget;
class RecentFileList;

class QtUiHost : public QObject, public UiHost {
    Q_OBJECT
public:
    explicit QtUiHost(RecentFileList& recentFiles);

    // The window dialogs and message boxes belong to.
    void SetOwner(QWidget* owner) { m_owner = owner; }
    QWidget* Owner() const { return m_owner; }
    void AddView(EditPersView* view) { m_views.push_back(view); }
    void RemoveView(EditPersView* view);

    MsgResult MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                         const std::string& caption) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    std::unique_ptr<ProgressWindow> OpenProgressWindow() override;
    void UpdateAllViews() override;
    void RepaintViewsNow() override;
    void AddToRecentFileList(const std::string& path) override;
    bool DecodePicture(const std::vector<uint8_t>& file, std::vector<uint8_t>& packed) override;
    bool DecodesPictures() const override { return true; }

    bool RunFindPerson(CFindPersonDlg& dlg) override;
    bool RunEnterName(CEnterNameDlg& dlg) override;
    bool RunPickPerson(CPickPersonDlg& dlg) override;
    bool RunEditPartner(CEditPartnerDlg& dlg) override;
    void RunAbout(CAboutDlg& dlg) override;
    bool RunFileOpen(const std::string& filter, std::string& path) override;
    bool RunReportSetup(CReportSetupDlg& dlg) override;
    bool RunPeopleSelect(CPeopleSelectDlg& dlg) override;
    bool RunTreeOptions(CTreeOptionsDlg& dlg) override;

    // True while a long operation holds the thread (the wait cursor or a progress window is
    // up): the document may be half read or half replaced, and the windows that repaint in the
    // meantime show what they showed before, not the document. When it ends, the views repaint
    // from the document.
    static bool InLongWork() { return s_longWork > 0; }

signals:
    // Every view has refreshed itself from the document.
    void viewsUpdated();
    void recentFilesChanged();
    // A dialog's F1.
    void helpRequested(const QString& topic);

private:
    template <typename Dialog> bool RunDialog(Dialog& dialog);
    void BeginLongWork();
    void EndLongWork();

    static inline int s_longWork = 0;

    RecentFileList& m_recentFiles;
    QPointer<QWidget> m_owner;
    std::vector<EditPersView*> m_views;
};
