/*
 * Drives the desktop program's main window through its commands, menus and keys and checks the
 * document, the form, the files on disk and the messages that result. Most tests build an
 * AppFixture with a window and a document; those about start and exit run a whole KinfolioApp on
 * an ini file in a temporary folder. Message boxes, file dialogs and program options are shared by
 * the whole process, so they are reset before each test. Answers must be queued before the command
 * that asks for them, because the command does not return until its dialogs are done.
 */
#include "AppTestSupport.h"
#include "CommandActions.h"
#include "EnterNameDialog.h"
#include "FileCommands.h"
#include "HelpTopics.h"
#include "HelpWindow.h"
#include "KinfolioApp.h"
#include "StatusIndicators.h"
#include "TreeOptionsDialog.h"

#include "document/CommandIds.h"
#include "document/CommandTable.h"
#include "document/PrintOptions.h"
#include "document/ProgramOptions.h"
#include "document/TreeOptions.h"
#include "records/CGenDate.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QtTest>

namespace {

// Hidden actions are left out and separators become "-". Two "-" in a row therefore mean that the
// items between two separators are hidden.
QStringList MenuTexts(QMenu* menu) {
    QStringList texts;
    for (QAction* a : menu->actions())
        if (a->isVisible())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

// Read without text mode, so line ends stay as written and "\r\n" can be checked. A file that
// cannot be opened gives an empty string.
QString ReadAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

// Ann Smith as family.fam in the folder, the document's own file; its path.
QString SaveFamily(AppFixture& app, const QTemporaryDir& dir) {
    // Leaves Ann as the current person and the document unmodified under this path, so a following
    // command starts without a question about saving.
    const QString path = dir.filePath(QStringLiteral("family.fam"));
    AddPerson(app.doc, "Ann Smith");
    app.doc.GoToPerson("Ann Smith");
    if (!app.doc.DoSave(path.toStdString()))
        qFatal("the family could not be saved");
    return path;
}

// Writes the bytes into the file at the offset, as another program would.
void ChangeFile(const QString& path, qint64 at, const char* bytes) {
    // ReadWrite does not cut the file short: bytes outside the written range stay. An offset equal
    // to the file's size adds to the end.
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.seek(at) || file.write(bytes) < 0)
        qFatal("the file could not be changed");
}

} // namespace

// Each slot is a test of its own and builds its own fixture, so the tests do not depend on their
// order.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void init() {
        program_options::ResetToDefaults();
        ResetScripts();
    }
    // Runs after a failed test too, so an option switched on in one test does not reach the next.
    void cleanup() { program_options::ResetToDefaults(); }

    void theWindowAtStart() {
        AppFixture app;
        QCOMPARE(app.window.windowTitle(), QStringLiteral("Untitled1 - Kinfolio"));
        QCOMPARE(app.window.geometry(), QRect(0, 0, 640, 480));
        QStringList bar;
        for (QAction* a : app.window.menuBar()->actions())
            bar << a->text();
        QCOMPARE(bar, QStringList({"&File", "&Edit", "&Person", "&View", "&Options", "&Help"}));
        // The doubled "-" is where the recent files go: the list is empty at the start, so their
        // items are hidden.
        QCOMPARE(MenuTexts(app.window.Commands()->Menu(int(MenuId::file))),
                 QStringList({"&New", "&Open...", "&Save", "Save &As...", "-", "&Print...",
                              "Print Pre&view", "P&rint Setup...", "-", "-", "E&xit"}));
        QCOMPARE(MenuTexts(app.window.Commands()->Menu(int(MenuId::options))),
                 QStringList({"Tree Chart Options...", "Limit GEDCOM fields imported",
                              "Alt. date order (dd/mm/yyyy)"}));
        QAction* exit = app.window.Commands()->Action(cmd::AppExit);
        QCOMPARE(exit->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
        QCOMPARE(app.window.Commands()->Action(cmd::EditCopy)->shortcuts(),
                 QList<QKeySequence>({QKeySequence("Ctrl+C"), QKeySequence("Ctrl+Ins")}));
        QCOMPARE(app.window.Commands()->Action(cmd::AddAncestor)->statusTip(),
                 QStringLiteral("Add an ancestor for this person"));
        int buttons = 0, gaps = 0;
        // Separators count as gaps and the rest as buttons, so a command added to the tool bar
        // changes the first number and a new group the second.
        for (QAction* a : app.window.Commands()->ToolBar()->actions())
            a->isSeparator() ? ++gaps : ++buttons;
        QCOMPARE(buttons, 9);
        QCOMPARE(gaps, 2);
        // The panes are looked up by object name, so renaming one in the status bar breaks this
        // test.
        for (const char* pane : {"paneCAP", "paneNUM", "paneSCRL"})
            QVERIFY(app.window.statusBar()->findChild<QLabel*>(QString::fromLatin1(pane)));
        // The states are set by hand, so the result does not hang on the real keyboard. A state
        // that is off leaves its pane there but blank.
        app.window.Indicators()->SetStates(true, false, true);
        QCOMPARE(app.window.statusBar()->findChild<QLabel*>("paneCAP")->text(), "CAP");
        QCOMPARE(app.window.statusBar()->findChild<QLabel*>("paneNUM")->text(), "");
    }

    void menuEnablingFollowsTheCurrentPerson() {
        AppFixture app;
        CommandActions& commands = *app.window.Commands();
        // With no current person there is nobody to give an ancestor to, but a new person can
        // still be added.
        QVERIFY(!commands.Action(cmd::AddAncestor)->isEnabled());
        QVERIFY(commands.Action(cmd::AddNewPerson)->isEnabled());
        // One ancestor leaves room for another. The second, added below, fills the places and
        // turns the command off.
        AddPerson(app.doc, "Ann Smith", {"John Smith"});
        app.doc.GoToPerson("Ann Smith");
        QVERIFY(commands.Action(cmd::AddAncestor)->isEnabled());
        QVERIFY(commands.Action(cmd::AddSibling)->isEnabled());
        QVERIFY(!commands.Action(cmd::RemovePicture)->isEnabled());
        app.doc.m_current.AddAncestor("Mary Smith"); // the working copy is what gets stored
        // Going to the same person stores the working copy and brings the menu up to date, so the
        // second ancestor counts from here on.
        app.doc.GoToPerson("Ann Smith");
        QVERIFY(!commands.Action(cmd::AddAncestor)->isEnabled());
        QVERIFY(!commands.Action(cmd::AltDateOrder)->isChecked());
        // The command is a switch: run twice, it brings the option back to off, in the menu and in
        // the global alike.
        commands.Execute(cmd::AltDateOrder);
        QVERIFY(commands.Action(cmd::AltDateOrder)->isChecked());
        commands.Execute(cmd::AltDateOrder);
        QVERIFY(!g_bAltDateOrder);
    }

    void accelCtrlAWinsOverTheBiographyButNotTheClipboardKeys() {
        AppFixture app;
        app.window.show();
        // Focus and shortcuts work only in an active window, so the keys below have to wait for
        // it.
        QVERIFY(QTest::qWaitForWindowActive(&app.window));
        AddPerson(app.doc, "Ann Smith");
        app.doc.GoToPerson("Ann Smith");
        QPlainTextEdit* bio = app.form().BiographyEdit();
        bio->setFocus();
        bio->setPlainText(QStringLiteral("Some words"));
        // Set from inside the dialog's handler. If Ctrl+A merely selected the text, as a text
        // field does by itself, no dialog would open and this would stay false.
        bool asked = false;
        WhenDialogOpens<EnterNameDialog>([&asked](EnterNameDialog* d) {
            asked = true;
            d->reject();
        });
        QTest::keyClick(bio, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(asked);
        // Ctrl+C stays with the field: it copies what is selected there.
        bio->selectAll();
        QTest::keyClick(bio, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Some words"));
        // The Edit menu's items act on the focused field too.
        QLineEdit* born = app.form().BornEdit();
        born->setFocus();
        born->setText(QStringLiteral("1900"));
        born->selectAll();
        // Whether Cut is enabled depends on the focused field and its selection, which have just
        // changed, so the states are refreshed before they are read.
        app.window.Commands()->RefreshStates();
        QVERIFY(app.window.Commands()->Action(cmd::EditCut)->isEnabled());
        // Cutting empties the field and puts "1900" in place of "Some words" on the clipboard. The
        // paste then brings it back, so both directions are tested on one field.
        app.window.Commands()->Action(cmd::EditCut)->trigger();
        QCOMPARE(born->text(), QString());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1900"));
        app.window.Commands()->Action(cmd::EditPaste)->trigger();
        QCOMPARE(born->text(), QStringLiteral("1900"));
    }

    void undoAndRedoNameTheStepAndFollowTheKeys() {
        AppFixture app;
        app.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&app.window));
        AddPerson(app.doc, "John Smith");
        AddPerson(app.doc, "Mary & Ann Jones");
        AddPartner(app.doc, "John Smith", "Mary & Ann Jones", "1920");
        app.doc.GoToPerson("John Smith");
        // Marks this state as the unmodified one. Undoing the removal has to return to it, which
        // the check of IsModified() after Ctrl+Z relies on.
        app.doc.SetModifiedFlag(false);
        CommandActions& commands = *app.window.Commands();
        QAction* undo = commands.Action(cmd::EditUndo);
        QAction* redo = commands.Action(cmd::EditRedo);
        QCOMPARE(redo->shortcuts(),
                 QList<QKeySequence>({QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
        // The persons above were put straight into the document, which leaves no step to undo.
        QVERIFY(!undo->isEnabled());
        QCOMPARE(undo->text(), QStringLiteral("&Undo"));

        // Answers the question that Remove This Person asks before it removes anybody.
        MessageBoxes::ScriptedAnswers().push_back(QMessageBox::Ok);
        commands.Execute(cmd::RemovePerson);
        // With John gone, the document moves to his partner.
        QCOMPARE(app.doc.m_current.m_strName, std::string("Mary & Ann Jones"));
        QCOMPARE(undo->text(), QStringLiteral("&Undo Remove This Person"));
        QVERIFY(!redo->isEnabled());

        // From the person form's list, as from anywhere in the window.
        app.form().AncestorsList()->setFocus();
        // The key is sent to a list, which has no undo of its own, so it must reach the window's
        // command.
        QTest::keyClick(app.form().AncestorsList(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(app.doc.m_current.m_strName, std::string("John Smith"));
        // The partnership went with John and has to come back with him, not only his own record.
        QCOMPARE(app.doc.m_listPartners.size(), size_t(1));
        QVERIFY(!app.doc.IsModified());
        QCOMPARE(redo->text(), QStringLiteral("&Redo Remove This Person"));
        QVERIFY(!undo->isEnabled());

        // Both redo keys are tried, Ctrl+Y and then Ctrl+Shift+Z. The undo at the end of each pass
        // brings John back, so the second pass starts from the same state. Or-ing with NoModifier
        // gives both entries the same type.
        for (Qt::KeyboardModifiers keys :
             {Qt::ControlModifier | Qt::NoModifier, Qt::ControlModifier | Qt::ShiftModifier}) {
            QTest::keyClick(&app.window, keys & Qt::ShiftModifier ? Qt::Key_Z : Qt::Key_Y, keys);
            QCOMPARE(app.doc.LookupPerson("John Smith"), nullptr);
            QVERIFY(app.doc.IsModified());
            undo->trigger();
            QVERIFY(app.doc.LookupPerson("John Smith"));
        }

        // A name with "&" shows it in the menu as it stands.
        app.doc.GoToPerson("Mary & Ann Jones");
        app.form().BiographyEdit()->setPlainText(QStringLiteral("Moved away"));
        // Takes the focus off the biography, so that Undo names the document's step and not typing
        // in a field.
        app.window.setFocus();
        commands.RefreshStates();
        // Qt takes a single "&" in a menu text as the mark of the access key, so the name's own
        // "&" is doubled.
        QCOMPARE(undo->text(), QStringLiteral("&Undo Changes To Mary && Ann Jones"));
        QVERIFY2(!redo->isEnabled(), "typing not yet stored ends the way forward");
        // The text had not been stored when Undo was chosen. It is stored as a step first and then
        // taken back, which is why Redo can name it.
        undo->trigger();
        QCOMPARE(app.form().BiographyEdit()->toPlainText(), QString());
        QCOMPARE(redo->text(), QStringLiteral("&Redo Changes To Mary && Ann Jones"));
    }

    void typingIsUndoneFirstAndStoredApartFromACommand() {
        AppFixture app;
        app.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&app.window));
        AddPerson(app.doc, "John Smith");
        app.doc.GoToPerson("John Smith");
        CommandActions& commands = *app.window.Commands();
        MessageBoxes::ScriptedAnswers().push_back(QMessageBox::Ok);
        // Queued before Execute(), which does not return until the Enter Name dialog has been
        // accepted.
        WhenDialogOpens<EnterNameDialog>([](EnterNameDialog* d) {
            d->findChild<QLineEdit*>()->setText(QStringLiteral("Peter Smith"));
            d->accept();
        });
        commands.Execute(cmd::AddAncestor);
        QCOMPARE(app.doc.m_current.m_ancestors.size(), size_t(1));
        // The dialog had taken the activation. The field gets neither focus nor keys until the
        // main window has it again.
        app.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&app.window));

        QLineEdit* born = app.form().BornEdit();
        born->setFocus();
        // Typed key by key, because setText() on a line edit clears its undo history and would
        // leave no typing to take back.
        QTest::keyClicks(born, QStringLiteral("1900"));
        QCOMPARE(commands.Action(cmd::EditUndo)->text(), QStringLiteral("&Undo Typing"));
        // The field may join typed characters into fewer steps, so the loop runs up to four times,
        // once per character, and stops when the field has nothing left. One Ctrl+Z more would
        // already take back the command.
        for (int i = 0; i < 4 && born->isUndoAvailable(); ++i)
            QTest::keyClick(born, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(born->text(), QString());
        QCOMPARE(app.doc.m_current.m_ancestors.size(), size_t(1)); // the typing only
        QCOMPARE(commands.Action(cmd::EditRedo)->text(), QStringLiteral("&Redo Typing"));
        // The field's own history is used up, so the same key in the same field now goes to the
        // document and takes the ancestor away.
        QTest::keyClick(born, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(app.doc.m_current.m_ancestors.size(), size_t(0)); // then the command
        // Redo follows the last thing undone, so this brings back the ancestor and not the typed
        // date.
        QTest::keyClick(born, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(app.doc.m_current.m_ancestors.size(), size_t(1));

        // What was typed before a command is stored as a step of its own.
        QTest::keyClicks(app.form().DiedEdit(), QStringLiteral("1950"));
        MessageBoxes::ScriptedAnswers().push_back(QMessageBox::Ok);
        commands.Execute(cmd::RemovePerson);
        // John and his ancestor Peter were two persons; one is left after the removal.
        QVERIFY(app.doc.m_mapPersons.size() == 1);
        commands.Action(cmd::EditUndo)->trigger();
        QCOMPARE(app.doc.m_current.m_strName, std::string("John Smith"));
        // The year was stored before John was removed, so undoing the removal brings him back with
        // it. The next Undo then takes back the date alone, and year 0 stands for no date.
        QCOMPARE(app.doc.m_current.m_died.m_nYear, int16_t(1950));
        QCOMPARE(commands.Action(cmd::EditUndo)->text(),
                 QStringLiteral("&Undo Changes To John Smith"));
        commands.Action(cmd::EditUndo)->trigger();
        QCOMPARE(app.doc.m_current.m_died.m_nYear, int16_t(0));
        QCOMPARE(app.form().DiedEdit()->text(), QString());

        // A date that cannot be taken is said so and kept; nothing is taken back meanwhile.
        app.form().DiedEdit()->setText(QStringLiteral("31/31/1950"));
        // With the focus on a list, Undo goes to the document. No date order can read 31/31/1950,
        // since neither number can be the month.
        app.form().AncestorsList()->setFocus();
        // The shown messages add up over the test, so only the difference counts.
        const size_t shown = MessageBoxes::Shown().size();
        commands.Action(cmd::EditUndo)->trigger();
        QCOMPARE(MessageBoxes::Shown().size(), shown + 1);
        QCOMPARE(app.form().DiedEdit()->text(), QStringLiteral("31/31/1950"));
        QCOMPARE(app.doc.m_current.m_ancestors.size(), size_t(1));
        QVERIFY(app.doc.CanUndo());
    }

    void saveChangesIsAskedBeforeNewAndOnClose() {
        AppFixture app;
        AddPerson(app.doc, "Ann Smith");
        app.doc.GoToPerson("Ann Smith");
        // Only the field is changed here. The commands below must store it themselves, so that the
        // question about saving comes and the date is not lost on Cancel.
        app.form().BornEdit()->setText(QStringLiteral("1901"));
        // Assigning replaces the whole queue, so an answer not used earlier cannot slip into this
        // question.
        MessageBoxes::ScriptedAnswers() = {QMessageBox::Cancel};
        app.window.Commands()->Execute(cmd::FileNew);
        QCOMPARE(MessageBoxes::Shown().size(), size_t(1));
        QCOMPARE(MessageBoxes::Shown().back().text, QStringLiteral("Save Changes to Untitled1?"));
        QVERIFY(app.doc.LookupPerson("Ann Smith")); // Cancel: nothing given up
        QCOMPARE(app.doc.LookupPerson("Ann Smith")->m_born.Format(), std::string("1901"));
        MessageBoxes::ScriptedAnswers() = {QMessageBox::Cancel};
        // close() returns false when the window refuses to close, here because of Cancel.
        QVERIFY(!app.window.close());
        // No goes on without saving: the document is emptied and counts as unmodified, so there is
        // nothing further to ask.
        MessageBoxes::ScriptedAnswers() = {QMessageBox::No};
        app.window.Commands()->Execute(cmd::FileNew);
        QCOMPARE(app.doc.GetPersonCount(), size_t(0));
        QVERIFY(!app.doc.IsModified());
    }

    void saveOpenAndTheRecentFiles() {
        AppFixture app;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("family.fam"));
        AddPerson(app.doc, "Ann Smith");
        app.doc.GoToPerson("Ann Smith");
        app.form().BornEdit()->setText(QStringLiteral("7/4/1900"));
        FileDialogs::ScriptedAnswers() = {path};
        app.window.Commands()->Execute(cmd::FileSave); // never saved: Save As
        QCOMPARE(FileDialogs::ScriptedQuestions().back().first, QStringLiteral("Save As"));
        QVERIFY(QFile::exists(path));
        QCOMPARE(app.window.windowTitle(), QStringLiteral("family.fam - Kinfolio"));
        // The document has just been saved, so New asks nothing and no answer is queued for it.
        app.window.Commands()->Execute(cmd::FileNew);
        QCOMPARE(app.doc.GetPersonCount(), size_t(0));
        // The pointer stays good through the test: the menu's recent file action is updated, shown
        // and hidden, not made anew.
        QAction* recent = app.window.Commands()->Action(cmd::FileRecent1);
        QVERIFY(recent->isVisible());
        QCOMPARE(recent->text(), CommandActions::RecentFileText(0, path));
        recent->trigger();
        QVERIFY(app.doc.LookupPerson("Ann Smith"));
        // Checked in the document and in the form: the date typed before the save must have been
        // stored, written, read back and shown.
        QCOMPARE(app.doc.m_current.m_born.Format(), std::string("7/4/1900"));
        QCOMPARE(app.form().BornEdit()->text(), QStringLiteral("7/4/1900"));
        app.window.Commands()->Execute(cmd::FileNew);
        FileDialogs::ScriptedAnswers() = {path};
        app.window.Commands()->Execute(cmd::FileOpen);
        QCOMPARE(FileDialogs::ScriptedQuestions().back().second,
                 QStringList({"Lineagebooks (*.fam;*.ged)", "All Files (*.*)"}));
        QVERIFY(app.doc.LookupPerson("Ann Smith"));
        // A recent file that is gone leaves the list.
        app.window.Commands()->Execute(cmd::FileNew);
        // Removed behind the program's back, so the list still names the file until it is next
        // chosen.
        QFile::remove(path);
        recent->trigger();
        QVERIFY(!recent->isVisible());
        QVERIFY(!MessageBoxes::Shown().empty());
    }

    void aRecentFileThatIsGoneLeavesTheDatabaseOnShow() {
        AppFixture app;
        QTemporaryDir dir;
        const QString gone = dir.filePath(QStringLiteral("gone.fam"));
        // Saved while the document is empty, only to put a real file on the recent list. Saving
        // kept.fam afterwards moves this one to second place.
        QVERIFY(app.doc.DoSave(gone.toStdString()));
        const QString kept = dir.filePath(QStringLiteral("kept.fam"));
        AddPerson(app.doc, "Ann Smith");
        app.doc.GoToPerson("Ann Smith");
        QVERIFY(app.doc.DoSave(kept.toStdString()));
        AddPerson(app.doc, "Bo Smith");
        // Gives the program a reason to ask about saving. That it shows just one message proves
        // that it looks for the file before it asks.
        app.doc.SetModifiedFlag();
        QFile::remove(gone);
        QCOMPARE(app.recent.Entries(),
                 (std::vector<std::string>{kept.toStdString(), gone.toStdString()}));

        // The recent file commands have consecutive ids, so FileRecent1 + 1 is the second entry,
        // gone.fam.
        app.window.Commands()->Action(cmd::FileRecent1 + 1)->trigger();
        QCOMPARE(MessageBoxes::Shown().size(), size_t(1)); // no question about saving first
        QCOMPARE(MessageBoxes::Shown()[0].text,
                 gone + QStringLiteral("\nCannot find this file.\nPlease verify that the correct "
                                       "path and file name are given."));
        QCOMPARE(app.recent.Entries(), std::vector<std::string>{kept.toStdString()});
        QCOMPARE(app.doc.GetPathName(), kept.toStdString());
        QCOMPARE(app.doc.GetPersonCount(), size_t(2));
        QVERIFY(app.doc.IsModified());
        QCOMPARE(app.doc.m_current.m_strName, std::string("Ann Smith"));
        // One entry is left on the list, so the second menu item has nothing to show.
        QVERIFY(!app.window.Commands()->Action(cmd::FileRecent1 + 1)->isVisible());
    }

    void onlyFilesThatExistGoOnTheRecentList() {
        AppFixture app;
        QTemporaryDir dir;
        const QString ged = dir.filePath(QStringLiteral("smith.ged"));
        QFile file(ged);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ann /Smith/\n0 TRLR\n");
        // Closing writes the buffered bytes to disk before the program opens the file by its path.
        file.close();
        const QString missing = dir.filePath(QStringLiteral("missing.fam"));
        const QString neither = dir.filePath(QStringLiteral("neither.fam"));
        QFile junk(neither);
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("no format at all");
        junk.close();

        // The two that fail come first and the good file last, so the document ends up with the
        // GEDCOM file and any wrong entry from the failures would still be on the list.
        for (const QString& path : {missing, neither, ged}) {
            FileDialogs::ScriptedAnswers() = {path};
            app.window.Commands()->Execute(cmd::FileOpen);
        }
        // The imported database gets the GEDCOM file's name with .FAM, so a plain Save writes
        // beside the imported file and not over it.
        QCOMPARE(app.doc.GetPathName(), dir.filePath(QStringLiteral("smith.FAM")).toStdString());
        // The GEDCOM file under its own name; neither the file that is missing nor the one in no
        // format, nor the .FAM name that nothing was written under yet.
        QCOMPARE(app.recent.Entries(), std::vector<std::string>{ged.toStdString()});
        // Once saved, the database file is a file, and is listed.
        app.window.Commands()->Execute(cmd::FileSave);
        // The newest entry comes first. The GEDCOM file keeps its own entry, since it is another
        // file.
        QCOMPARE(app.recent.Entries(),
                 (std::vector<std::string>{dir.filePath(QStringLiteral("smith.FAM")).toStdString(),
                                           ged.toStdString()}));
    }

    void aFileThatCouldNotBeReadIsNotSavedOver() {
        AppFixture app;
        QTemporaryDir dir;
        const QString path = SaveFamily(app, dir);
        // Byte 3 is overwritten and the length stays the same, so the reader has to notice the
        // damage by the content.
        ChangeFile(path, 3, "X"); // one byte of the header
        const QString damaged = ReadAll(path);
        // Starts from an empty, untitled document, so the title checked after the failed open
        // shows whether the damaged file's path was taken over.
        app.window.Commands()->Execute(cmd::FileNew);

        FileDialogs::ScriptedAnswers() = {path};
        app.window.Commands()->Execute(cmd::FileOpen);
        QVERIFY(!MessageBoxes::Shown().empty());
        QCOMPARE(MessageBoxes::Shown().back().text, QStringLiteral("Not a valid Lineagebook File"));
        QCOMPARE(app.window.windowTitle(), QStringLiteral("Untitled1 - Kinfolio"));
        FileDialogs::ScriptedAnswers() = {QString()};
        app.window.Commands()->Execute(cmd::FileSave);
        // The failed open left the document without a path, so Save has to ask for one. Had it
        // kept the path, it would have written over the damaged file.
        QCOMPARE(FileDialogs::ScriptedQuestions().back().first, QStringLiteral("Save As"));
        QCOMPARE(ReadAll(path), damaged);
    }

    void saveAsksBeforeReplacingAFileChangedByAnotherProgram() {
        AppFixture app;
        QTemporaryDir dir;
        const QString path = SaveFamily(app, dir);
        // Written at the offset of the file's size, so the bytes go on the end and the file grows.
        ChangeFile(path, QFileInfo(path).size(), "another program's bytes");
        const QString theirs = ReadAll(path);

        app.form().BornEdit()->setText(QStringLiteral("1901"));
        MessageBoxes::ScriptedAnswers() = {QMessageBox::Cancel};
        app.window.Commands()->Execute(cmd::FileSave);
        QCOMPARE(MessageBoxes::Shown().back().text,
                 path + QStringLiteral(" was changed by another program since it was opened. "
                                       "Replace it?"));
        // Cancel must leave the other program's bytes alone and the document still modified, so
        // that the change can be saved later.
        QCOMPARE(ReadAll(path), theirs);
        QVERIFY(app.doc.IsModified());
        // Ok to the same question lets the save go through: the flag is cleared and the other
        // program's bytes are replaced.
        MessageBoxes::ScriptedAnswers() = {QMessageBox::Ok};
        app.window.Commands()->Execute(cmd::FileSave);
        QVERIFY(!app.doc.IsModified());
        QVERIFY(ReadAll(path) != theirs);
    }

    void saveAsWritesTheGedcomFormChosen() {
        AppFixture app;
        QTemporaryDir dir;
        AddPerson(app.doc, "Ann Smith");
        app.doc.GoToPerson("Ann Smith");
        // The filter is a place in the dialog's list: 0 is .fam, 1 is GEDCOM 5.0 and 2 is GEDCOM
        // 5.5.1. With an empty queue the entry that the dialog offers stays chosen.
        auto saveAs = [&](const char* name, std::deque<int> filter) {
            const QString path = dir.filePath(QString::fromLatin1(name));
            FileDialogs::ScriptedAnswers() = {path};
            FileDialogs::ScriptedFilters() = filter;
            app.window.Commands()->Execute(cmd::FileSaveAs);
            return ReadAll(path);
        };
        // Looks for the two whole lines with their "\r\n" ends, so 5.0 and 5.5.1 cannot be taken
        // for each other, nor a version line that stands elsewhere in the header.
        auto isForm = [](const QString& text, const char* version) {
            return text.contains(QStringLiteral("\r\n1 GEDC\r\n2 VERS %1\r\n").arg(version));
        };
        QVERIFY(isForm(saveAs("a.ged", {}), "5.0")); // 5.0 unless 5.5.1 is chosen
        QCOMPARE(
            FileDialogs::ScriptedQuestions().back().second,
            QStringList({"Lineagebook (*.fam)", "GEDCOM 5.0 (*.ged)", "GEDCOM 5.5.1 (*.ged)"}));
        QVERIFY(isForm(saveAs("b.ged", {2}), "5.5.1"));
        // Save writes the form chosen last, and Save As offers it first.
        app.window.Commands()->Execute(cmd::FileSave);
        // Save asks for no name here and rewrites b.ged, the file last saved as.
        QVERIFY(isForm(ReadAll(dir.filePath(QStringLiteral("b.ged"))), "5.5.1"));
        // No filter is queued, so 5.5.1 can only come from the choice made for b.ged.
        QVERIFY(isForm(saveAs("c.ged", {}), "5.5.1"));
        QVERIFY(isForm(saveAs("d.ged", {1}), "5.0"));
        // "As before" is 5.0, the form chosen for d.ged just above.
        QVERIFY(isForm(saveAs("e.ged", {0}), "5.0")); // a .ged name in the .fam entry: as before
        // A database opened afresh is 5.0 again.
        QVERIFY(isForm(saveAs("f.ged", {2}), "5.5.1"));
        // The document was left at 5.5.1 by f.ged, so the form found after this open cannot be a
        // leftover.
        FileDialogs::ScriptedAnswers() = {dir.filePath(QStringLiteral("a.ged"))};
        app.window.Commands()->Execute(cmd::FileOpen);
        QCOMPARE(app.doc.GetGedcomForm(), GedcomForm::v50);
    }

    void recentFileTexts() {
        // Index 1 is shown as 2, with "&" before the digit as its access key. The "&" inside the
        // path is doubled so that the menu shows it.
        QCOMPARE(CommandActions::RecentFileText(1, "/a/b&c.fam"), QStringLiteral("&2 /a/b&&c.fam"));
        const QString shortened =
            CommandActions::RecentFileText(0, "/home/someone/very/long/path/to/the/folder/"
                                              "of/the/family.fam");
        QVERIFY(shortened.endsWith(QStringLiteral(".../family.fam")));
        // "&1 " takes three characters, which leaves at most 48 for the shortened path. The file
        // name stays whole and the folders before it give way to "...".
        QVERIFY(shortened.size() <= 3 + 48);
    }

    void optionsAreWrittenAtExitAndReadAtTheNextStart() {
        QTemporaryDir dir;
        // The folder cfg does not exist yet, so the program has to make it before it can write the
        // file.
        const QString ini = dir.filePath(QStringLiteral("cfg/kinfolio.ini"));
        {
            KinfolioApp first(ini.toStdString());
            QVERIFY(first.InitInstance({}));
            // Switches one option away from its default, so the file shows a changed value beside
            // the unchanged ones.
            first.Window()->Commands()->Execute(cmd::AltDateOrder);
            QVERIFY(first.ExitInstance());
        }
        // The window's place follows in a section of its own.
        const QString written = ReadAll(ini);
        // Compares from the first byte, so the order of the sections and keys is fixed as well as
        // their values. The placement itself differs between screens and is left open.
        QVERIFY2(written.startsWith(QStringLiteral("[KinfolioOptions]\n"
                                                   "AltDateOrder=1\n"
                                                   "PrintFontFace=Arial\n"
                                                   "PrintFontHeight=45\n"
                                                   "PrintMargins=0.25,0.25,0.25,0.25\n"
                                                   "TreeOptions=1,1,0,0,0\n"
                                                   "\n[KinfolioWindow]\nPlacement=")),
                 qPrintable(written));
        // The options are global and outlive `first`. Without this reset the second start would
        // pass even if it read nothing from the file.
        program_options::ResetToDefaults();
        KinfolioApp second(ini.toStdString());
        QVERIFY(second.InitInstance({}));
        QVERIFY(g_bAltDateOrder);
        QVERIFY(second.Window()->Commands()->Action(cmd::AltDateOrder)->isChecked());
    }

    void treeChartOptionsChosenInTheDialogSurviveARestart() {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("kinfolio.ini"));
        program_options::ResetToDefaults();
        {
            KinfolioApp first(ini.toStdString());
            QVERIFY(first.InitInstance({}));
            // Set up before the command, which stays inside the dialog until it is accepted.
            WhenDialogOpens<TreeOptionsDialog>([](TreeOptionsDialog* d) {
                d->Check(146)->setChecked(true);
                d->Radio(141)->setChecked(true);
                d->Radio(145)->setChecked(true);
                d->accept();
            });
            first.Window()->Commands()->Execute(cmd::TreeChartOptions);
            QVERIFY(first.ExitInstance());
        }
        // The defaults are 1,1,0,0,0. The three controls changed the second value to 4 and the
        // third and fifth to 1.
        QVERIFY(ReadAll(ini).contains(QStringLiteral("\nTreeOptions=1,4,1,0,1\n")));
        program_options::ResetToDefaults();
        KinfolioApp second(ini.toStdString());
        QVERIFY(second.InitInstance({}));
        // The checks stand inside the handler, which does not run if no dialog opens. This flag
        // keeps the test from passing without them.
        bool shown = false;
        WhenDialogOpens<TreeOptionsDialog>([&shown](TreeOptionsDialog* d) {
            shown = true;
            QVERIFY(d->Check(146)->isChecked());
            QVERIFY(d->Radio(141)->isChecked());
            QVERIFY(d->Radio(145)->isChecked());
            d->reject();
        });
        second.Window()->Commands()->Execute(cmd::TreeChartOptions);
        QVERIFY(shown);
        program_options::ResetToDefaults();
    }

    void aFileNamedOnTheCommandLineOpensAtStart() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("start.fam"));
        {
            AppFixture app;
            AddPerson(app.doc, "Ann Smith");
            app.doc.GoToPerson("Ann Smith");
            QVERIFY(app.doc.DoSave(path.toStdString()));
        }
        KinfolioApp kinfolio(dir.filePath(QStringLiteral("k.ini")).toStdString());
        QVERIFY(kinfolio.InitInstance({path}));
        QCOMPARE(kinfolio.Document()->m_current.m_strName, std::string("Ann Smith"));
        QCOMPARE(kinfolio.Window()->windowTitle(), QStringLiteral("start.fam - Kinfolio"));
        // The recent list is written at exit, so the ini file can be checked only after this call.
        QVERIFY(kinfolio.ExitInstance());
        QVERIFY(ReadAll(dir.filePath(QStringLiteral("k.ini")))
                    .contains(QStringLiteral("[Recent File List]\nFile1=") + path));
    }

    void helpOpensAtTheTopicAndEveryTopicExists() {
        AppFixture app;
        app.window.Commands()->Execute(cmd::HelpIndex);
        QVERIFY(app.window.Help()->isVisible());
        QCOMPARE(app.window.Help()->CurrentTopic(), QStringLiteral("index.html"));
        QVERIFY(app.window.Help()->Browser()->toPlainText().contains(QStringLiteral("Kinfolio")));
        app.window.Commands()->Execute(cmd::Help);
        QCOMPARE(app.window.Help()->CurrentTopic(), QStringLiteral("form.html"));
        // Context help holds for the next command: Find Next shows its topic instead of searching.
        app.window.Commands()->Execute(cmd::ContextHelp);
        app.window.Commands()->Execute(cmd::FindNext); // in help mode: its help, not the search
        QCOMPARE(app.window.Help()->CurrentTopic(), QStringLiteral("commands-edit.html#find-next"));
        QVERIFY(MessageBoxes::Shown().empty());
        QStringList topics = {
            help_topics::kIndex,       help_topics::kUsingHelp, help_topics::kForm,
            help_topics::kFindPerson,  help_topics::kEnterName, help_topics::kPickPerson,
            help_topics::kEditPartner, help_topics::kAbout,     help_topics::kProgress};
        // Rows with id 0 stand for no command and have no topic. Taking the rest from the table
        // means that a new command without a help page fails here.
        for (const CommandInfo& row : CommandTable())
            if (row.id)
                topics << help_topics::ForCommand(row.id);
        for (const QString& topic : topics) {
            // A topic is a page with an optional anchor: "commands-edit.html#find-next" splits
            // into "commands-edit.html" and "find-next". Without "#" the anchor is empty and only
            // the page is checked.
            const QString page = topic.section(QLatin1Char('#'), 0, 0);
            const QString anchor = topic.section(QLatin1Char('#'), 1);
            // The pages are built into the program as Qt resources, so a page left out of the
            // resource list fails here too.
            QFile file(QStringLiteral(":/help/") + page);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(topic));
            if (!anchor.isEmpty())
                QVERIFY2(file.readAll().contains(("name=\"" + anchor + "\"").toUtf8()),
                         qPrintable(topic));
        }
    }
};

// Supplies main() with a QApplication, which the windows need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
