#pragma once
// The program's start and end: the options are read before the document exists (its report
// settings are built from them), the window opens on an empty database (or on the file named on
// the command line), and at the end the options and the recent files go back to the options
// file.

#include "platform/IniFile.h"
#include "platform/RecentFileList.h"

#include <QStringList>

#include <memory>
#include <string>

class CKinfolioDoc;
class MainWindow;
class QtUiHost;

class KinfolioApp {
public:
    // optionsPath empty: the user's options file.
    explicit KinfolioApp(std::string optionsPath = {});
    ~KinfolioApp();
    KinfolioApp(const KinfolioApp&) = delete;
    KinfolioApp& operator=(const KinfolioApp&) = delete;

    // args: the command line without the program's name; the first one that is not an option
    // names a database to open. False when the window could not be made.
    bool InitInstance(const QStringList& args);
    // Writes the options; false when the options file could not be written.
    bool ExitInstance();

    MainWindow* Window() const { return m_window.get(); }
    CKinfolioDoc* Document() const { return m_doc.get(); }
    QtUiHost* Host() const { return m_host.get(); }
    RecentFileList& RecentFiles() { return m_recentFiles; }
    const std::string& OptionsPath() const { return m_strOptionsPath; }

private:
    std::string m_strOptionsPath;
    IniFile m_ini;
    RecentFileList m_recentFiles;
    std::unique_ptr<QtUiHost> m_host;
    std::unique_ptr<CKinfolioDoc> m_doc;
    std::unique_ptr<MainWindow> m_window;
};
