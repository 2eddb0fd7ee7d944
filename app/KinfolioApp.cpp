#include "KinfolioApp.h"

#include "FileCommands.h"
#include "MainWindow.h"
#include "QtUiHost.h"
#include "WindowPlacement.h"

#include "document/CKinfolioDoc.h"
#include "document/ProgramOptions.h"

#include <QTimer>

KinfolioApp::KinfolioApp(std::string optionsPath)
    : m_strOptionsPath(optionsPath.empty() ? program_options::FilePath() : std::move(optionsPath)) {
}

KinfolioApp::~KinfolioApp() {
    // The window's form refers to the document, the document to the host.
    m_window.reset();
    m_doc.reset();
    m_host.reset();
}

bool KinfolioApp::InitInstance(const QStringList& args) {
    // A file that cannot be read is treated as absent: the defaults apply, and the write at exit
    // says whether the file can be written at all.
    m_ini.Load(m_strOptionsPath);
    m_recentFiles.Read(m_ini);
    program_options::Read(m_ini);

    m_host = std::make_unique<QtUiHost>(m_recentFiles);
    m_doc = std::make_unique<CKinfolioDoc>(*m_host);
    m_window = std::make_unique<MainWindow>(*m_doc, *m_host, m_recentFiles);
    m_window->Files()->OnFileNew();
    window_placement::Restore(*m_window, m_ini);
    m_window->show();
    if (!window_placement::HasSaved(m_ini))
        window_placement::ShowWholeForm(*m_window);
    // The frame is known only once the window manager has put one around the window.
    QTimer::singleShot(200, m_window.get(),
                       [window = m_window.get()] { window_placement::KeepOnScreen(*window); });

    for (const QString& arg : args) {
        if (arg.startsWith(QLatin1Char('-')))
            continue;
        m_window->Files()->OpenDocumentFile(arg);
        break;
    }
    return true;
}

bool KinfolioApp::ExitInstance() {
    // Read again, so that what another run wrote meanwhile outside our keys survives.
    IniFile ini;
    if (!ini.Load(m_strOptionsPath))
        ini = m_ini;
    program_options::Write(ini);
    m_recentFiles.Write(ini);
    if (m_window)
        window_placement::Save(*m_window, ini);
    m_ini = ini;
    return ini.Save(m_strOptionsPath);
}
