#include "MainWindow.h"

#include "AppResources.h"

#include "CommandActions.h"
#include "ContextHelpMode.h"
#include "DialogLook.h"
#include "EditPersView.h"
#include "FileCommands.h"
#include "HelpTopics.h"
#include "HelpWindow.h"
#include "PrintController.h"
#include "QtUiHost.h"
#include "StatusIndicators.h"

#include "document/CKinfolioDoc.h"
#include "document/CommandIds.h"
#include "document/CommandTable.h"
#include "platform/RecentFileList.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>

namespace {

// The Person menu's commands that add, change and remove; the two that only move do not.
bool ChangesTheDatabase(int id) {
    if (id == cmd::AltDateOrder)
        return true;
    if (id == cmd::GoToPerson || id == cmd::GoToLastName)
        return false;
    for (const CommandInfo& row : MenuItems(MenuId::person))
        if (row.id == id)
            return row.target == CommandTarget::document;
    return false;
}

} // namespace

MainWindow::MainWindow(CKinfolioDoc& doc, QtUiHost& host, RecentFileList& recentFiles,
                       QWidget* parent)
    : QMainWindow(parent), m_doc(doc), m_host(host), m_recentFiles(recentFiles) {
    app_resources::Ensure();
    setObjectName(QStringLiteral("mainWindow"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/2.png")));
    // At the top-left of the screen, 640 by 480, before anything is shown.
    setGeometry(0, 0, 640, 480);

    m_form = new EditPersView(doc, this);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("formArea"));
    scroll->setWidget(m_form);
    scroll->setWidgetResizable(true);
    scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll->setFrameShape(QFrame::NoFrame);
    dialog_look::ApplyColours(scroll->viewport());
    setCentralWidget(scroll);
    host.AddView(m_form);
    host.SetOwner(this);

    m_helpMode = new ContextHelpMode(this);
    m_commands = new CommandActions(this, doc, *m_helpMode);
    m_files = new FileCommands(doc, *m_form, recentFiles, this);
    m_print = new PrintController(doc, *m_form, this);

    auto* ready = new QLabel(QStringLiteral("Ready"), statusBar());
    statusBar()->addWidget(ready, 1);
    m_indicators = new StatusIndicators(statusBar());

    connect(m_form, &EditPersView::commandRequested, m_commands, &CommandActions::Execute);
    m_commands->SetPendingEditsProbe([this] { return m_form->HasUnstoredEdits(); });
    // A command that stores the form, moves it to another person or leaves the database would
    // lose a date typed there that cannot be taken yet: it waits until the date is corrected.
    m_commands->SetMayRunProbe(
        [this](int id) { return !StoresTheForm(id) || m_form->DatesCanBeTaken(); });
    connect(m_form, &EditPersView::editsChanged, m_commands, &CommandActions::RefreshUndoRedo);
    connect(m_commands, &CommandActions::documentCommandAboutToRun, this, [this](int id) {
        // What was typed is stored before a command that changes the database, as a step of
        // its own: taking the command back leaves the typing. Alt. date order stores the dates
        // itself, read in the order they were typed in.
        if (ChangesTheDatabase(id) && id != cmd::AltDateOrder)
            m_form->CommitForm();
    });
    connect(m_commands, &CommandActions::frameworkCommand, this, &MainWindow::OnFrameworkCommand);
    connect(m_commands, &CommandActions::helpForCommand, this,
            [this](int id) { ShowHelp(help_topics::ForCommand(id)); });
    connect(m_commands, &CommandActions::menuAboutToShow, this, [this](int menuId) {
        // What was typed on the form reaches the person whenever the File menu opens.
        if (menuId == int(MenuId::file))
            m_form->CommitForm();
    });
    connect(m_commands, &CommandActions::documentCommandDone, this,
            &MainWindow::RefreshFromDocument);
    connect(m_files, &FileCommands::documentChanged, this, &MainWindow::RefreshFromDocument);
    connect(&host, &QtUiHost::viewsUpdated, this, &MainWindow::RefreshFromDocument);
    connect(&host, &QtUiHost::recentFilesChanged, this, &MainWindow::RefreshFromDocument);
    connect(&host, &QtUiHost::helpRequested, this, &MainWindow::ShowHelp);
    connect(m_helpMode, &ContextHelpMode::topicChosen, this, &MainWindow::ShowHelp);
    connect(m_commands->ToolBar(), &QToolBar::visibilityChanged, this,
            [this](bool shown) { m_commands->Action(cmd::ViewToolbar)->setChecked(shown); });

    m_commands->Action(cmd::ViewToolbar)->setChecked(true);
    m_commands->Action(cmd::ViewStatusBar)->setChecked(true);
    RefreshFromDocument();
}

MainWindow::~MainWindow() {
    // Focus moves while the children go, and the form may already be gone.
    m_commands->SetPendingEditsProbe(nullptr);
    m_host.RemoveView(m_form);
    if (m_host.Owner() == this)
        m_host.SetOwner(nullptr);
    delete m_help;
}

HelpWindow* MainWindow::Help() {
    if (!m_help)
        m_help = new HelpWindow;
    return m_help;
}

void MainWindow::ShowHelp(const QString& topic) {
    if (HelpWindow* own = HelpWindow::OfModalDialog()) {
        own->ShowTopic(topic);
        return;
    }
    Help()->ShowTopic(topic);
}

void MainWindow::RefreshFromDocument() {
    setWindowTitle(m_files->WindowTitle());
    QStringList recent;
    for (const std::string& path : m_recentFiles.Entries())
        recent << QString::fromStdString(path);
    m_commands->SetRecentFiles(recent);
    m_commands->RefreshStates();
}

bool MainWindow::StoresTheForm(int id) const {
    switch (id) {
    // The date order reads the typed dates itself; the About box leaves the form alone.
    case cmd::AltDateOrder:
    case cmd::About:
        return false;
    // The File commands that save, print, replace or close the database.
    case cmd::FileNew:
    case cmd::FileOpen:
    case cmd::FileSave:
    case cmd::FileSaveAs:
    case cmd::FilePrint:
    case cmd::FilePrintPreview:
    case cmd::AppExit:
        return true;
    // Undo and Redo of the database store the form first and show the person again.
    case cmd::EditUndo:
    case cmd::EditRedo:
        return !m_commands->IsForFocusedField(id);
    default:
        if (id >= cmd::FileRecent1 && id < cmd::FileRecent1 + cmd::FileRecentCount)
            return true;
        const CommandInfo* row = FindCommand(id);
        return row && row->target == CommandTarget::document;
    }
}

void MainWindow::OnFrameworkCommand(int id) {
    switch (id) {
    case cmd::FileNew:
        m_files->OnFileNew();
        break;
    case cmd::FileOpen:
        m_files->OnFileOpen();
        break;
    case cmd::FileSave:
        m_files->OnFileSave();
        break;
    case cmd::FileSaveAs:
        m_files->OnFileSaveAs();
        break;
    case cmd::FilePrint:
        m_form->CommitForm();
        m_print->OnFilePrint();
        break;
    case cmd::FilePrintPreview:
        m_form->CommitForm();
        m_print->OnFilePrintPreview();
        break;
    case cmd::FilePrintSetup:
        m_form->CommitForm();
        m_print->OnFilePrintSetup();
        break;
    case cmd::AppExit:
        close();
        break;
    case cmd::EditUndo:
    case cmd::EditRedo:
    case cmd::EditCut:
    case cmd::EditCopy:
    case cmd::EditPaste:
        OnEditCommand(id);
        break;
    case cmd::ViewToolbar:
        m_commands->ToolBar()->setVisible(!m_commands->ToolBar()->isVisible());
        break;
    case cmd::ViewStatusBar:
        statusBar()->setVisible(!statusBar()->isVisible());
        m_commands->Action(cmd::ViewStatusBar)->setChecked(statusBar()->isVisible());
        break;
    case cmd::HelpIndex:
    case cmd::DefaultHelp:
        ShowHelp(help_topics::kIndex);
        break;
    case cmd::HelpUsing:
        ShowHelp(help_topics::kUsingHelp);
        break;
    case cmd::Help:
        ShowHelp(help_topics::kForm);
        break;
    case cmd::ContextHelp:
        m_helpMode->Enter();
        break;
    default:
        if (id >= cmd::FileRecent1 && id < cmd::FileRecent1 + cmd::FileRecentCount)
            m_files->OnOpenRecentFile(id - cmd::FileRecent1);
        // The window has no panes to switch between.
        break;
    }
}

void MainWindow::OnEditCommand(int id) {
    if ((id == cmd::EditUndo || id == cmd::EditRedo) && !m_commands->IsForFocusedField(id)) {
        if (id == cmd::EditUndo)
            m_doc.Undo();
        else
            m_doc.Redo();
        return;
    }
    QWidget* focus = focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        switch (id) {
        case cmd::EditUndo:
            line->undo();
            break;
        case cmd::EditRedo:
            line->redo();
            break;
        case cmd::EditCut:
            line->cut();
            break;
        case cmd::EditCopy:
            line->copy();
            break;
        case cmd::EditPaste:
            line->paste();
            break;
        }
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(focus)) {
        switch (id) {
        case cmd::EditUndo:
            text->undo();
            break;
        case cmd::EditRedo:
            text->redo();
            break;
        case cmd::EditCut:
            text->cut();
            break;
        case cmd::EditCopy:
            text->copy();
            break;
        case cmd::EditPaste:
            text->paste();
            break;
        }
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!m_form->DatesCanBeTaken() || !m_files->SaveModified()) {
        event->ignore();
        return;
    }
    if (m_help)
        m_help->close();
    event->accept();
    emit windowClosed();
}
