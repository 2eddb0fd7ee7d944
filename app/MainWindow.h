#pragma once
// The main window: menu bar, tool bar and status bar around the person form. It owns the parts
// that carry out the window's commands (files, printing, help) and routes every command to the
// one that handles it.

#include <QMainWindow>

class CKinfolioDoc;
class CommandActions;
class ContextHelpMode;
class EditPersView;
class FileCommands;
class HelpWindow;
class PrintController;
class QtUiHost;
class RecentFileList;
class StatusIndicators;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(CKinfolioDoc& doc, QtUiHost& host, RecentFileList& recentFiles,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    EditPersView* Form() const { return m_form; }
    CommandActions* Commands() const { return m_commands; }
    FileCommands* Files() const { return m_files; }
    PrintController* Printing() const { return m_print; }
    StatusIndicators* Indicators() const { return m_indicators; }
    HelpWindow* Help();
    void ShowHelp(const QString& topic);

    // Title, menu states and recent files after the document changed.
    void RefreshFromDocument();

signals:
    // The window agreed to close: the program may end.
    void windowClosed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Whether running the command stores the form first, or moves it, or leaves the database.
    bool StoresTheForm(int id) const;
    void OnFrameworkCommand(int id);
    void OnEditCommand(int id);

    CKinfolioDoc& m_doc;
    QtUiHost& m_host;
    RecentFileList& m_recentFiles;
    EditPersView* m_form = nullptr;
    ContextHelpMode* m_helpMode = nullptr;
    CommandActions* m_commands = nullptr;
    FileCommands* m_files = nullptr;
    PrintController* m_print = nullptr;
    StatusIndicators* m_indicators = nullptr;
    HelpWindow* m_help = nullptr;
};
