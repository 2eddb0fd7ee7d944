#pragma once
// The menu bar, the accelerators, the tool bar and the status-bar prompts, all built from the
// command table; every command of them arrives at Execute. The document's commands go to the
// document; the window's own (file, print, clipboard, view, help) are signalled.

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>

class CKinfolioDoc;
class ContextHelpMode;
class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

class CommandActions : public QObject {
    Q_OBJECT
public:
    CommandActions(QMainWindow* window, CKinfolioDoc& doc, ContextHelpMode& helpMode);

    QAction* Action(int id) const { return m_actions.value(id); }
    QMenu* Menu(int menuId) const { return m_menus.value(menuId); }
    QToolBar* ToolBar() const { return m_toolBar; }

    // Runs a command as its menu item, key or button would.
    void Execute(int id);
    // Every item's enabled and checked state from the rules of the command table.
    void RefreshStates();
    // The recent-file entries of the File menu, newest first.
    void SetRecentFiles(const QStringList& paths);
    // Undo and Redo: what they would take back or again, in their texts, and whether they can.
    void RefreshUndoRedo();
    // Whether the form holds edits the document has not yet stored; Undo takes those back
    // first, and Redo waits until they are gone.
    void SetPendingEditsProbe(std::function<bool()> probe) { m_pendingEdits = std::move(probe); }
    // Asked before any command runs; false keeps it from running (the form holds a date that
    // cannot be taken yet, and has said so).
    void SetMayRunProbe(std::function<bool(int)> probe) { m_mayRun = std::move(probe); }
    // Whether Undo (or Redo) is for the typing of the focused text field rather than for the
    // database: while the field has typing to take back (or again).
    bool IsForFocusedField(int id) const;

    // The text of a recent-file entry: "&1 " and the path, shortened in the middle when long.
    static QString RecentFileText(int index, const QString& path);

signals:
    // A command that is the window's, not the document's.
    void frameworkCommand(int id);
    // A command was chosen in context help mode.
    void helpForCommand(int id);
    // A menu of the menu bar is about to open (its MenuId as an int).
    void menuAboutToShow(int menuId);
    // A document command is about to run, and has run.
    void documentCommandAboutToRun(int id);
    void documentCommandDone(int id);

private:
    QAction* CreateAction(int id, const QString& text, const char* shortcut, const char* prompt);
    void BuildMenus();
    void BuildToolBar();
    void InstallAcceleratorFilter();
    bool IsEditCommand(int id) const;
    bool IsEditEnabled(int id) const;

    QMainWindow* m_window;
    CKinfolioDoc& m_doc;
    ContextHelpMode& m_helpMode;
    QHash<int, QAction*> m_actions;
    QHash<int, QMenu*> m_menus;
    QList<QAction*> m_recentActions;
    QToolBar* m_toolBar = nullptr;
    std::function<bool()> m_pendingEdits;
    std::function<bool(int)> m_mayRun;
};
