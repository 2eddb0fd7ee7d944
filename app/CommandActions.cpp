/*
 * Turns the command table into menus, a tool bar and shortcuts that share QActions looked up by
 * command id, and keeps their states in step with the document and the focused field. The menus
 * come first, because the tool bar only reuses actions already made. A triggered action goes to
 * Execute, which answers it with help, refuses it, hands it to the document or signals it to the
 * window. Unless help was asked for, RefreshStates follows; it also runs when a menu opens, while
 * a focus change updates just the clipboard commands, Undo and Redo.
 */
#include "CommandActions.h"

#include "AcceleratorFilter.h"
#include "ContextHelpMode.h"
#include "QtUiHost.h"
#include "ToolBarIcons.h"

#include "document/CKinfolioDoc.h"
#include "document/CommandTable.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>

namespace {

// The menu text without the shortcut the old texts carry after a tab: Qt shows the shortcut
// itself.
QString MenuText(const char* text) {
    QString t = QString::fromUtf8(text);
    const qsizetype tab = t.indexOf(QLatin1Char('\t'));
    return tab < 0 ? t : t.left(tab);
}

// The shortcut the row names first (the one the menu shows), then the other keys of the
// accelerator table for the same command.
QList<QKeySequence> KeysOf(int id, const char* rowShortcut) {
    QList<QKeySequence> keys;
    if (rowShortcut && *rowShortcut)
        keys << QKeySequence(QString::fromLatin1(rowShortcut), QKeySequence::PortableText);
    for (const AcceleratorInfo& a : Accelerators()) {
        const QKeySequence key(QString::fromLatin1(a.key), QKeySequence::PortableText);
        // A key named by both the row and the accelerator table is kept once, in the first place.
        if (a.id == id && !keys.contains(key))
            keys << key;
    }
    return keys;
}

// Asks the window for its own focus widget, not the application's, so the field is still found
// while a menu or another window has the keyboard. Gives null when the focus is on anything but a
// text field.
QWidget* FocusedTextField(QMainWindow* window) {
    QWidget* focus = window->focusWidget();
    if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus) ||
        qobject_cast<QTextEdit*>(focus))
        return focus;
    return nullptr;
}

bool IsReadOnly(QWidget* field) {
    if (auto* line = qobject_cast<QLineEdit*>(field))
        return line->isReadOnly();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        return plain->isReadOnly();
    if (auto* rich = qobject_cast<QTextEdit*>(field))
        return rich->isReadOnly();
    // A widget of another kind counts as read-only, so nothing offers to edit it.
    return true;
}

// Line edits answer for their own history, while the two multi-line editors keep theirs in their
// text document. A missing, disabled or read-only field has nothing to take back.
bool FieldCanUndo(QWidget* field, bool redo) {
    if (!field || !field->isEnabled() || IsReadOnly(field))
        return false;
    if (auto* line = qobject_cast<QLineEdit*>(field))
        return redo ? line->isRedoAvailable() : line->isUndoAvailable();
    QTextDocument* text = nullptr;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        text = plain->document();
    else if (auto* rich = qobject_cast<QTextEdit*>(field))
        text = rich->document();
    return text && (redo ? text->isRedoAvailable() : text->isUndoAvailable());
}

// "&Undo Remove This Person": a person's name in the step's name shows its "&" as it stands.
QString UndoText(const char* verb, const std::string& step) {
    // An empty step leaves the bare verb. With the step "Add Tom & Ann" the text becomes "&Undo
    // Add Tom && Ann", so the only mnemonic is the U.
    QString text = QString::fromLatin1(verb);
    if (!step.empty())
        text += QLatin1Char(' ') +
                QString::fromStdString(step).replace(QLatin1Char('&'), QStringLiteral("&&"));
    return text;
}

} // namespace

CommandActions::CommandActions(QMainWindow* window, CKinfolioDoc& doc, ContextHelpMode& helpMode)
    : QObject(window), m_window(window), m_doc(doc), m_helpMode(helpMode) {
    BuildMenus();
    BuildToolBar();
    InstallAcceleratorFilter();
    // These five commands depend on which field has the focus, so a focus move updates them
    // without asking the document's rules for the whole table.
    connect(qApp, &QApplication::focusChanged, this, [this] {
        // The progress window taking the keyboard: the document may be half read. The states
        // are refreshed when the operation has ended.
        if (QtUiHost::InLongWork())
            return;
        for (int id : {cmd::EditCut, cmd::EditCopy, cmd::EditPaste})
            if (QAction* a = Action(id))
                a->setEnabled(IsEditEnabled(id));
        RefreshUndoRedo();
    });
    RefreshStates();
}

// The window owns the action, and m_actions only finds it by id. The id is captured by the
// connection, so a menu item, a key and a tool bar button all reach Execute with the same number.
QAction* CommandActions::CreateAction(int id, const QString& text, const char* shortcut,
                                      const char* prompt) {
    auto* action = new QAction(text, m_window);
    action->setObjectName(QStringLiteral("action%1").arg(id));
    action->setData(id);
    action->setShortcuts(KeysOf(id, shortcut));
    action->setShortcutContext(Qt::WindowShortcut);
    action->setStatusTip(QString::fromUtf8(prompt));
    connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
    m_actions.insert(id, action);
    return action;
}

void CommandActions::BuildMenus() {
    QMenuBar* bar = m_window->menuBar();
    for (const MenuInfo& info : MenuBar()) {
        QMenu* menu = bar->addMenu(QString::fromUtf8(info.title));
        const int menuId = int(info.menu);
        menu->setObjectName(QStringLiteral("menu%1").arg(menuId));
        m_menus.insert(menuId, menu);
        // The signal goes out before the refresh, so whatever its receivers change already counts
        // in the states the menu opens with.
        connect(menu, &QMenu::aboutToShow, this, [this, menuId] {
            emit menuAboutToShow(menuId);
            RefreshStates();
        });
        for (const CommandInfo& row : MenuItems(info.menu)) {
            switch (row.kind) {
            case MenuItemKind::separator:
                menu->addSeparator();
                break;
            case MenuItemKind::recentFiles:
                // The one row stands for a run of entries with the ids row.id, row.id + 1 and so
                // on. They stay hidden until SetRecentFiles gives them paths.
                for (int i = 0; i < cmd::FileRecentCount; ++i) {
                    QAction* recent = CreateAction(row.id + i, QString(), row.shortcut, row.prompt);
                    recent->setVisible(false);
                    menu->addAction(recent);
                    m_recentActions << recent;
                }
                break;
            case MenuItemKind::command:
                menu->addAction(CreateAction(row.id, MenuText(row.text), row.shortcut, row.prompt));
                break;
            }
        }
    }
    // Commands with a key but no menu item.
    for (const CommandInfo& row : CommandTable()) {
        // A shortcut works only for an action that belongs to a widget, so these are added to the
        // window itself.
        if (row.menu != MenuId::none || row.kind != MenuItemKind::command)
            continue;
        QAction* action = CreateAction(row.id, QString(), row.shortcut, row.prompt);
        m_window->addAction(action);
    }
    for (int id : {cmd::ViewToolbar, cmd::ViewStatusBar})
        if (QAction* a = Action(id))
            a->setCheckable(true);
    // An action ignores setChecked until it is checkable, so this has to come before the first
    // RefreshStates.
    for (const CommandInfo& row : CommandTable())
        if (row.checked)
            if (QAction* a = Action(row.id))
                a->setCheckable(true);
}

void CommandActions::BuildToolBar() {
    m_toolBar = m_window->addToolBar(QStringLiteral("Toolbar"));
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setMovable(false);
    m_toolBar->setIconSize(QSize(16, 16));
    for (int id : ToolBarButtons()) {
        // An id of 0 in the list stands for a separator; an id without an action is passed over.
        if (id == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction* action = Action(id);
        if (!action)
            continue;
        action->setIcon(toolbar_icons::ForCommand(id));
        if (action->text().isEmpty()) {
            // A button without a menu item still needs a name for its tip.
            if (id == cmd::ContextHelp)
                action->setText(QStringLiteral("Context Help"));
        }
        m_toolBar->addAction(action);
    }
}

void CommandActions::InstallAcceleratorFilter() {
    QList<QKeySequence> winning;
    // Undo and Redo come to the window even from a text field: the window gives them to the
    // field while it has typing to take back, and to the database after that.
    for (const AcceleratorInfo& a : Accelerators()) {
        // Cut, Copy and Paste are left out, so a focused text field can claim their keys for
        // itself.
        if (IsEditCommand(a.id) && a.id != cmd::EditUndo && a.id != cmd::EditRedo)
            continue;
        winning << QKeySequence(QString::fromLatin1(a.key), QKeySequence::PortableText);
    }
    new AcceleratorFilter(m_window, winning);
}

bool CommandActions::IsEditCommand(int id) const {
    return id == cmd::EditUndo || id == cmd::EditRedo || id == cmd::EditCut ||
           id == cmd::EditCopy || id == cmd::EditPaste;
}

// Every id other than EditRedo is answered as Undo.
bool CommandActions::IsForFocusedField(int id) const {
    return FieldCanUndo(FocusedTextField(m_window), id == cmd::EditRedo);
}

// Undo looks first at the focused field's typing, then at the form's unstored edits, then at the
// database. Each of the two is decided by itself: a field with typing to take back but none to
// repeat makes Undo read "Undo Typing", while Redo still speaks for the database, or is disabled
// if the form holds edits.
void CommandActions::RefreshUndoRedo() {
    QAction* undo = Action(cmd::EditUndo);
    QAction* redo = Action(cmd::EditRedo);
    if (!undo || !redo)
        return;
    const bool formEdits = m_pendingEdits && m_pendingEdits();
    if (IsForFocusedField(cmd::EditUndo)) {
        undo->setText(UndoText("&Undo", "Typing"));
        undo->setEnabled(true);
    } else {
        undo->setText(UndoText("&Undo", formEdits ? m_doc.PendingEditsName() : m_doc.UndoName()));
        undo->setEnabled(formEdits || m_doc.CanUndo());
    }
    if (IsForFocusedField(cmd::EditRedo)) {
        redo->setText(UndoText("&Redo", "Typing"));
        redo->setEnabled(true);
    } else {
        redo->setText(UndoText("&Redo", formEdits ? std::string() : m_doc.RedoName()));
        redo->setEnabled(!formEdits && m_doc.CanRedo());
    }
}

// Meant for Cut, Copy and Paste. Copy needs only an enabled field, read-only or not; the other two
// change the text. Neither the selection nor the clipboard is looked at.
bool CommandActions::IsEditEnabled(int id) const {
    QWidget* field = FocusedTextField(m_window);
    if (!field || !field->isEnabled())
        return false;
    if (id == cmd::EditCopy)
        return true;
    return !IsReadOnly(field);
}

void CommandActions::Execute(int id) {
    // Help comes before the probe, so a command that may not run now can still be explained. The
    // mode is left first, which restores the cursor before the help is opened.
    if (m_helpMode.IsActive()) {
        m_helpMode.Leave();
        emit helpForCommand(id);
        return;
    }
    // Qt flips the tick of a checkable action before it reports the click, so a refused command
    // needs the refresh to bring a document command's tick back to the document's state.
    if (m_mayRun && !m_mayRun(id)) {
        RefreshStates();
        return;
    }
    const CommandInfo* row = FindCommand(id);
    if (row && row->target == CommandTarget::document) {
        // Both signals are sent around the call whatever the document makes of the command, so
        // work begun on the first can be ended on the second.
        emit documentCommandAboutToRun(id);
        // The rule is asked again: a key may come before any menu was opened.
        m_doc.OnCommand(id);
        emit documentCommandDone(id);
        RefreshStates();
        return;
    }
    // An id without a row in the table goes to the window too.
    emit frameworkCommand(id);
    RefreshStates();
}

// Sets states only for Cut, Copy, Paste, Undo, Redo and the document's commands; the window's
// other commands keep the state they have. Setting a tick here does not run the command, since
// only triggered is connected to Execute.
void CommandActions::RefreshStates() {
    for (const CommandInfo& row : CommandTable()) {
        if (row.kind != MenuItemKind::command)
            continue;
        QAction* action = Action(row.id);
        if (!action)
            continue;
        // Their texts and states change together, in RefreshUndoRedo at the end.
        if (row.id == cmd::EditUndo || row.id == cmd::EditRedo) {
            continue;
        } else if (IsEditCommand(row.id)) {
            action->setEnabled(IsEditEnabled(row.id));
        } else if (row.target == CommandTarget::document) {
            action->setEnabled(m_doc.IsCommandEnabled(row.id));
            if (row.checked)
                action->setChecked(m_doc.IsCommandChecked(row.id));
        }
    }
    RefreshUndoRedo();
}

// Paths beyond the number of entries are ignored, and entries beyond the number of paths are
// hidden and emptied.
void CommandActions::SetRecentFiles(const QStringList& paths) {
    for (int i = 0; i < m_recentActions.size(); ++i) {
        QAction* action = m_recentActions[i];
        const bool shown = i < paths.size();
        action->setVisible(shown);
        action->setText(shown ? RecentFileText(i, paths[i]) : QString());
        action->setToolTip(shown ? paths[i] : QString());
    }
}

QString CommandActions::RecentFileText(int index, const QString& path) {
    constexpr int kLongest = 48;
    QString shown = path;
    if (shown.size() > kLongest) {
        // Keep the file name whole and as much of the start of the path as fits.
        const qsizetype slash = shown.lastIndexOf(QLatin1Char('/'));
        const QString name = slash >= 0 ? shown.mid(slash) : shown;
        // A path of 60 characters ending in a name of 11, slash included, keeps 48 - 11 - 3 = 34
        // from its start, so 34 + 3 + 11 = 48 are shown. A name longer than 45 leaves no room for
        // a start, and the result is then longer than 48.
        const qsizetype head = std::max<qsizetype>(0, kLongest - name.size() - 3);
        shown = shown.left(head) + QStringLiteral("...") + name;
    }
    // Doubled only after the shortening, so that the cut cannot split a pair and the extra signs
    // do not count towards the length.
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QStringLiteral("&%1 ").arg(index + 1) + shown;
}
