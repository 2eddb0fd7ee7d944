// Long work in the desktop program: the progress window's Cancel, the other windows while it is
// up, and File commands whose reading or writing the user cancels.
#include "AppTestSupport.h"

#include "EnterNameDialog.h"

#include "document/CommandIds.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A GEDCOM file of `count` persons, large enough for its import to look at Cancel many times.
QString WriteGedcom(const QTemporaryDir& dir, const QString& name, int count) {
    // The file closes, and its buffer is written out, when `file` goes out of scope at the return,
    // so a caller can open the path at once.
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("the GEDCOM file could not be written");
    QByteArray text = "0 HEAD\n1 CHAR UTF-8\n";
    // Each pass adds one whole record: i = 1 gives "0 @I1@ INDI" with the name "Imported1
    // /Jones/". The number keeps both the record ids and the names apart.
    for (int i = 1; i <= count; ++i)
        text += "0 @I" + QByteArray::number(i) + "@ INDI\n1 NAME Imported" + QByteArray::number(i) +
                " /Jones/\n1 BIRT\n2 DATE 1 JAN 1900\n";
    text += "0 TRLR\n";
    file.write(text);
    return path;
}

// The names come in the map's own order. Callers compare the whole vector, so one imported person
// left behind fails the test just as a lost one does.
std::vector<std::string> PersonNames(const CKinfolioDoc& doc) {
    std::vector<std::string> names;
    for (const auto& entry : doc.m_mapPersons)
        names.push_back(entry.value->m_strName);
    return names;
}

// Counts the paints a widget takes while long work holds the thread.
class PaintsDuringLongWork : public QObject {
public:
    // The widget does not own the filter. Qt drops the filter when this object is destroyed, so it
    // may live shorter than the widget.
    explicit PaintsDuringLongWork(QWidget& widget) { widget.installEventFilter(this); }
    // Public so that a test can set it back to zero in the middle of the work.
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Paints outside long work are ordinary ones and would prove nothing about the thread
        // being lent.
        if (event->type() == QEvent::Paint && QtUiHost::InLongWork())
            ++paints;
        // False passes the event on, so the widget is really painted and not only counted.
        return false;
    }
};

} // namespace

class TestLongWork : public QObject {
    Q_OBJECT
private slots:
    // Scripted answers are shared by all tests. QtTest calls init() before each data row too, so
    // no row finds the answers left by the one before.
    void init() { ResetScripts(); }

    void theProgressWindowTakesCancelAtItsNextLook_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("click") << "click";
        QTest::newRow("Esc") << "esc";
        QTest::newRow("close") << "close";
        // The empty way is the control row: nobody acts, and KeepAlive() has to go on returning
        // false.
        QTest::newRow("nothing") << "";
    }
    void theProgressWindowTakesCancelAtItsNextLook() {
        QFETCH(QString, way);
        QtProgressWindow window;
        QPushButton* cancel = window.CancelButton();
        QVERIFY(cancel && cancel->isVisible());
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        // Checked by geometry: the whole button lies inside the window and starts below the bar's
        // last pixel row.
        QVERIFY(window.rect().contains(cancel->geometry()));
        QVERIFY(cancel->geometry().top() > window.BarRect().bottom());
        QCOMPARE(window.windowModality(), Qt::ApplicationModal);
        QVERIFY(!window.KeepAlive());

        // The user acts while the operation holds the thread: taken when it lends it again.
        QTimer::singleShot(0, &window, [&window, cancel, way] {
            // This runs from a zero timer, which needs the event loop. Nothing processes events
            // until the next KeepAlive(), so the action falls inside that call.
            if (way == QLatin1String("click"))
                QTest::mouseClick(cancel, Qt::LeftButton);
            else if (way == QLatin1String("esc"))
                QTest::keyClick(cancel, Qt::Key_Escape);
            else if (way == QLatin1String("close"))
                window.close();
        });
        // The timer is set but has not fired yet, so Cancel cannot have been asked.
        QVERIFY(!window.CancelAsked());
        // The first call lets the timer fire and reports the Cancel at once. The second shows that
        // the answer stays and is not used up by being read.
        QCOMPARE(window.KeepAlive(), !way.isEmpty());
        QCOMPARE(window.KeepAlive(), !way.isEmpty());
        // The operation closes its window itself.
        QVERIFY(window.isVisible());
    }

    void otherWindowsTakeNoInputWhileTheProgressWindowIsUp() {
        AppFixture app;
        app.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app.window));
        QRadioButton* female = app.form().FemaleButton();
        QVERIFY(!female->isChecked());
        // The clicks are sent to the native window, where modal blocking applies as it does to
        // real input, so the point has to be in the window's coordinates.
        const QPoint at = female->mapTo(&app.window, female->rect().center());
        // Ctrl+N is Add New Person; its Enter Name dialog, should it open, is answered.
        QSignalSpy addNew(app.window.Commands()->Action(cmd::AddNewPerson), &QAction::triggered);
        // A dialog opened by the key would run its own event loop and hold the test, so the answer
        // is set up before the key is sent. With another modal window, or none, the cast gives
        // null and nothing happens.
        auto answerEnterName = [&app] {
            QTimer::singleShot(200, &app.window, [] {
                if (auto* name = qobject_cast<EnterNameDialog*>(QApplication::activeModalWidget()))
                    name->reject();
            });
        };
        {
            // The inner block bounds the progress window's life: its destruction ends the modal
            // state before the second half begins.
            QtProgressWindow progress;
            QTest::mouseClick(app.window.windowHandle(), Qt::LeftButton, {}, at);
            // Keys go where the keyboard is: to the progress window, not to the shortcuts of
            // the main window.
            QTRY_COMPARE(QGuiApplication::focusWindow(), progress.windowHandle());
            answerEnterName();
            QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_N, Qt::ControlModifier);
            // KeepAlive() also handles waiting events, so input that was merely delayed would
            // arrive here, before the two checks below. False shows that neither the click nor
            // Ctrl+N counted as Cancel.
            QVERIFY(!progress.KeepAlive());
            QVERIFY(!female->isChecked());
            QCOMPARE(addNew.count(), 0);
        }
        // Afterwards the main window has the keyboard again and takes its input.
        QTRY_COMPARE(QGuiApplication::focusWindow(), app.window.windowHandle());
        // The same point and the same key now work, which shows that the checks above failed to
        // see input because it was blocked, not because it was aimed wrongly.
        QTest::mouseClick(app.window.windowHandle(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(female->isChecked());
        answerEnterName();
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(addNew.count(), 1);
    }

    void aCancelledOpenLeavesTheDatabaseOnShow_data() {
        QTest::addColumn<bool>("fromRecentList");
        QTest::newRow("File Open") << false;
        QTest::newRow("recent file") << true;
    }
    void aCancelledOpenLeavesTheDatabaseOnShow() {
        QFETCH(bool, fromRecentList);
        AppFixture app;
        QTemporaryDir dir;
        const QString old = dir.filePath(QStringLiteral("old.fam"));
        AddPerson(app.doc, "Ann Smith");
        // Bo's link to Ann gives Ann's form its one descendent, counted at the end.
        AddPerson(app.doc, "Bo Smith", {"Ann Smith"});
        app.doc.GoToPerson("Ann Smith");
        QVERIFY(app.doc.DoSave(old.toStdString()));
        // A change not saved, which Undo could take back.
        app.form().BornEdit()->setText(QStringLiteral("3/4/1901"));
        // Setting the text alone changes only the field. Committing the form stores it in the
        // document and makes the step whose name is kept in `undo`.
        app.form().CommitForm();
        QVERIFY(app.doc.IsModified());
        const std::string undo = app.doc.UndoName();
        QVERIFY(!undo.empty());
        const QString ged = WriteGedcom(dir, QStringLiteral("big.ged"), 5000);
        // Added last, the GEDCOM file stands first in the list, which is why the recent file row
        // opens entry 0.
        app.recent.Add(ged.toStdString());
        const std::vector<std::string> recent = app.recent.Entries();
        emit app.window.Files()->documentChanged();
        app.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app.window));
        const QString title = app.window.windowTitle();
        QCOMPARE(title, QStringLiteral("old.fam - Kinfolio"));
        // The picture of the name area before the command, to compare with the one taken during
        // the reading.
        const QImage name = app.form().grab(app.form().GetNameRect()).toImage();

        QImage nameWhileReading;
        PaintsDuringLongWork paints(app.form());
        CancelWhenProgressShows cancel(
            [&](QtProgressWindow&) {
                nameWhileReading = app.form().grab(app.form().GetNameRect()).toImage();
                // As when another window moved off the form: it is painted while the file is
                // read.
                paints.paints = 0;
                // update() only asks for a paint, which comes when the reading next lends the
                // thread. The count starts from zero after the grab, because grabbing paints the
                // form as well.
                app.form().update();
            },
            [&paints] { return paints.paints > 0; });
        // No gives up the unsaved change, yet the cancelled reading must still leave that change
        // and its undo step in place.
        MessageBoxes::ScriptedAnswers().push_back(QMessageBox::No); // Save Changes to ...?
        if (fromRecentList) {
            app.window.Files()->OnOpenRecentFile(0);
        } else {
            FileDialogs::ScriptedAnswers().push_back(ged);
            app.window.Files()->OnFileOpen();
        }
        QCOMPARE(cancel.clicks, 1);
        QCOMPARE(cancel.message, QStringLiteral("Importing GEDCOM file..."));
        QCOMPARE(MessageBoxes::Shown().size(), size_t(1)); // only the question
        QVERIFY(!ShownProgressWindow());

        // Of the 5000 persons in the file none may show up here, however far the reading had come.
        QCOMPARE(PersonNames(app.doc), (std::vector<std::string>{"Ann Smith", "Bo Smith"}));
        QCOMPARE(app.doc.m_current.m_strName, std::string("Ann Smith"));
        QCOMPARE(app.doc.GetPathName(), old.toStdString());
        QCOMPARE(app.doc.GetTitle(), std::string("old.fam"));
        QVERIFY(app.doc.IsModified());
        QCOMPARE(app.doc.UndoName(), undo);
        QCOMPARE(app.recent.Entries(), recent);
        QCOMPARE(app.window.windowTitle(), title);
        QCOMPARE(app.form().BornEdit()->text(), QStringLiteral("3/4/1901"));
        QCOMPARE(app.form().DescendentsList()->count(), 1);
        // While the file was read, the form was painted and went on showing the person it
        // showed.
        QVERIFY(paints.paints > 0);
        QCOMPARE(nameWhileReading, name);
    }

    void aCancelledSaveStopsTheCommandThatAskedForIt_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("New") << "new";
        QTest::newRow("Open") << "open";
        QTest::newRow("closing the window") << "close";
    }
    void aCancelledSaveStopsTheCommandThatAskedForIt() {
        QFETCH(QString, command);
        AppFixture app;
        QTemporaryDir dir;
        AddPerson(app.doc, "Ann Smith");
        app.doc.GoToPerson("Ann Smith");
        app.doc.SetModifiedFlag();
        app.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app.window));
        const QString saved = dir.filePath(QStringLiteral("saved.ged"));
        // Had Open gone on after the cancelled save, its one person, Imported1, would show in the
        // names checked below.
        const QString other = WriteGedcom(dir, QStringLiteral("other.ged"), 1);

        CancelWhenProgressShows cancel;
        MessageBoxes::ScriptedAnswers().push_back(QMessageBox::Yes); // Save Changes to ...?
        // The answers are used in order, and Open asks for the file to open before it asks where
        // to save. Swapped, the export would go to other.ged.
        if (command == QLatin1String("open"))
            FileDialogs::ScriptedAnswers().push_back(other);
        FileDialogs::ScriptedAnswers().push_back(saved); // Save As
        if (command == QLatin1String("new"))
            app.window.Files()->OnFileNew();
        else if (command == QLatin1String("open"))
            app.window.Files()->OnFileOpen();
        else
            app.window.close();
        QCOMPARE(cancel.clicks, 1);
        QCOMPARE(cancel.message, QStringLiteral("Exporting GEDCOM file..."));
        QCOMPARE(MessageBoxes::Shown().size(), size_t(1));
        // An empty queue proves that the command got as far as Save As and asked for no further
        // file.
        QVERIFY(FileDialogs::ScriptedAnswers().empty());

        // The export was cut short, so not even a part of the file may stay under the chosen name.
        QVERIFY(!QFile::exists(saved));
        QCOMPARE(PersonNames(app.doc), std::vector<std::string>{"Ann Smith"});
        QVERIFY(app.doc.IsModified());
        // The chosen path must not stick to the document: it is still untitled and modified, so a
        // later save asks again.
        QVERIFY(app.doc.GetPathName().empty());
        QCOMPARE(app.doc.GetTitle(), FileCommands::UntitledName().toStdString());
        QVERIFY(app.window.isVisible());
    }
};

QTEST_MAIN(TestLongWork)
#include "test_longwork.moc"
