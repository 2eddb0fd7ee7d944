/*
 * Checks the Qt dialogs against the plain field objects they work on: values go in when a dialog
 * is built and come back when it is accepted. Some tests build a dialog directly and call accept()
 * on it; others run a menu command, which blocks in a modal dialog until a callback set up
 * beforehand closes it. Message boxes are answered from scripts, so their record stands in for
 * what a user would have seen. The scripts and the tree chart options are global state, which
 * tests have to put back to a known start.
 */
#include "AboutDialog.h"
#include "AppTestSupport.h"
#include "DialogLook.h"
#include "EditPartnerDialog.h"
#include "EnterNameDialog.h"
#include "FindPersonDialog.h"
#include "PickPersonDialog.h"
#include "QtProgressWindow.h"
#include "TreeOptionsDialog.h"

#include "document/CAboutDlg.h"
#include "document/CEditPartnerDlg.h"
#include "document/CEnterNameDlg.h"
#include "document/CFindPersonDlg.h"
#include "document/CPickPersonDlg.h"
#include "document/CommandIds.h"
#include "document/NameMapKeys.h"
#include "document/ProgramOptions.h"
#include "document/TreeOptions.h"
#include "platform/ProgressDlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls a slot of this name before each test function. It matters most for tests that
    // build no AppFixture, whose constructor does the same clearing.
    void init() { ResetScripts(); }

    void findPersonRoundTripAndItsLengthCheck() {
        AppFixture app;
        CFindPersonDlg fields;
        fields.m_strSearch = "old";
        FindPersonDialog dialog(fields, &app.window);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Find Person"));
        QCOMPARE(dialog.SearchEdit()->text(), QStringLiteral("old"));
        QCOMPARE(dialog.SearchEdit()->maxLength(), 128);
        // The expected size is in dialog units, which scale with the font. Converting them with
        // the dialog's own font keeps the check independent of the font installed.
        const DialogUnits du(dialog_look::DialogFont());
        QCOMPARE(dialog.size(), du.Size(228, 109));
        dialog.SearchEdit()->setText(QStringLiteral("mit"));
        // Called without showing or running the dialog; accepting still copies the text back and
        // sets the result.
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(fields.m_strSearch, std::string("mit"));
        // A preset longer than the field allows is refused on OK, and the dialog stays open.
        CFindPersonDlg tooLong;
        FindPersonDialog second(tooLong, &app.window);
        // Raises the limit before the text is set. With the limit at 128 the line edit would cut
        // the 129 characters to 128, and the check on OK would have nothing to refuse.
        second.SearchEdit()->setMaxLength(200);
        second.SearchEdit()->setText(QString(129, QLatin1Char('x')));
        // Needed for the check below: a dialog that was never shown is not visible whether or not
        // OK was refused.
        second.show();
        second.accept();
        QVERIFY(second.isVisible());
        QCOMPARE(MessageBoxes::Shown().size(), size_t(1));
        QVERIFY(tooLong.m_strSearch.empty());
    }

    void enterNameNormalisesAndPicksFromThePersons() {
        AppFixture app;
        AddPerson(app.doc, "Ann Smith");
        AddPerson(app.doc, "Bob Smith");
        CEnterNameDlg fields;
        fields.m_strPrompt = "Enter name for new person";
        fields.m_strName = " Smith";
        // The fields keep a plain pointer to this object, so it is declared ahead of the dialog
        // and outlives it.
        NameMapKeys keys(app.doc.m_mapPersons);
        fields.m_pNameMap = &keys;
        EnterNameDialog dialog(fields, app.host, &app.window);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Cursor and selection may settle only once events have run, hence the retrying checks.
        // With the cursor in front of " Smith" and nothing selected, typing puts a first name
        // before the surname instead of replacing it.
        QTRY_COMPARE(dialog.NameEdit()->cursorPosition(), 0);
        QTRY_VERIFY(!dialog.NameEdit()->hasSelectedText());
        QCOMPARE(dialog.NameEdit()->text(), QStringLiteral(" Smith"));
        // Has to be set up before the click: the click opens a modal dialog and does not return
        // until that dialog is closed, which this callback does from inside its event loop.
        WhenDialogOpens<PickPersonDialog>([](PickPersonDialog* pick) {
            QCOMPARE(pick->NamesList()->count(), 2);
            pick->NamesList()->setCurrentRow(1);
            pick->accept();
        });
        dialog.PersonsButton()->click();
        QCOMPARE(dialog.NameEdit()->text(), QStringLiteral("Bob Smith"));
        QVERIFY(fields.m_bPicked);
        // Accepting trims both ends, reduces each run of spaces to one and capitalises the words:
        // "  john   paul smith " comes back as "John Paul Smith".
        dialog.NameEdit()->setText(QStringLiteral("  john   paul smith "));
        dialog.accept();
        QCOMPARE(fields.m_strName, std::string("John Paul Smith"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void aCharacterReachingTheDialogUndoesThePick() {
        AppFixture app;
        CEnterNameDlg fields;
        fields.m_bPicked = true;
        EnterNameDialog dialog(fields, app.host, &app.window);
        dialog.show();
        // The key goes to the OK button, not to the name field. Return there leaves the mark of a
        // picked name alone, while the letter sent to the second dialog clears it.
        QTest::keyClick(dialog.OkButton(), Qt::Key_Return);
        QVERIFY(fields.m_bPicked);
        // Fresh fields and a second dialog, so the first key press has no part in the result.
        CEnterNameDlg other;
        other.m_bPicked = true;
        EnterNameDialog again(other, app.host, &app.window);
        again.show();
        QTest::keyClick(again.OkButton(), Qt::Key_X);
        QVERIFY(!other.m_bPicked);
    }

    void pickAPersonWithADoubleClickAndWithNothingSelected() {
        AppFixture app;
        std::vector<std::string> names = {"Lucy Hollowell", "Ábel Hollowell", "Daniel Hollowell"};
        CPickPersonDlg fields;
        fields.m_pNameArray = &names;
        PickPersonDialog dialog(fields, &app.window);
        // The names are given out of order, and the list sorts them by language rules: "Á" counts
        // as a kind of A and comes first, where plain character codes would put it after "L".
        // Daniel is therefore item 1, the one clicked below.
        QCOMPARE(dialog.NamesList()->item(0)->text(), QStringLiteral("Ábel Hollowell"));
        QCOMPARE(dialog.NamesList()->selectedItems().size(), 0);
        dialog.show();
        QListWidget* list = dialog.NamesList();
        // Taken after show(), when the list is laid out. The rectangle is in viewport coordinates,
        // and the viewport is the widget that receives a list's mouse events.
        const QRect second = list->visualItemRect(list->item(1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(fields.m_strSelected, std::string("Daniel Hollowell"));
        CPickPersonDlg none;
        none.m_pNameArray = &names;
        PickPersonDialog empty(none, &app.window);
        // Accepting with no row selected is allowed and leaves the selected name empty.
        empty.accept();
        QCOMPARE(none.m_strSelected, std::string());
    }

    void editPartnershipShowsTheNamesAndReturnsTheDates() {
        AppFixture app;
        CEditPartnerDlg fields;
        fields.m_strPartner1 = "John Smith";
        fields.m_strPartner2 = "Jane Doe";
        EditPartnerDialog dialog(fields, &app.window);
        QCOMPARE(dialog.findChild<QLineEdit*>("partner2Edit")->text(), QStringLiteral("Jane Doe"));
        QVERIFY(!dialog.findChild<QLineEdit*>("partner1Edit")->isEnabled());
        QVERIFY(dialog.BeganEdit()->text().isEmpty());
        // Dates travel as text in both directions: what is typed comes back unchanged, whether a
        // full date or just a year.
        dialog.BeganEdit()->setText(QStringLiteral("6/1/1950"));
        dialog.EndedEdit()->setText(QStringLiteral("1970"));
        dialog.accept();
        QCOMPARE(fields.m_strBegan, std::string("6/1/1950"));
        QCOMPARE(fields.m_strEnded, std::string("1970"));
        // The template's placement: Began left of Ended on one line, OK right of Cancel below.
        QVERIFY(dialog.BeganEdit()->geometry().right() < dialog.EndedEdit()->geometry().left());
        QCOMPARE(dialog.BeganEdit()->geometry().top(), dialog.EndedEdit()->geometry().top());
    }

    void aboutShowsTheCountsThroughTheCommand() {
        AppFixture app;
        AddPerson(app.doc, "Ann Smith", {"John Smith"});
        // AddPerson returns a reference to the person now owned by the map, so the picture can
        // still be set here.
        AddPerson(app.doc, "John Smith").m_strPicture = "x.bmp";
        // Bob Jones is named in the partnership only and has no person entry, so the count of
        // persons expected below is 2, not 3.
        AddPartner(app.doc, "Ann Smith", "Bob Jones");
        // Shows that the callback ran; without it the test would pass even if the command opened
        // no dialog. Capturing it by reference is sound because Execute returns only after the
        // dialog has closed.
        bool shown = false;
        WhenDialogOpens<AboutDialog>([&shown](AboutDialog* d) {
            shown = true;
            QCOMPARE(d->windowTitle(), QStringLiteral("About Kinfolio"));
            QCOMPARE(d->findChild<QLineEdit*>("count114")->text(), QStringLiteral("2"));
            QCOMPARE(d->findChild<QLineEdit*>("count113")->text(), QStringLiteral("1"));
            QCOMPARE(d->findChild<QLineEdit*>("count112")->text(), QStringLiteral("1"));
            QCOMPARE(d->findChild<QLineEdit*>("count111")->text(), QStringLiteral("1"));
            d->accept();
        });
        app.window.Commands()->Execute(cmd::About);
        QVERIFY(shown);
    }

    void treeChartOptionsShowAndStoreTheProgramOptions() {
        AppFixture app;
        // The options are globals that outlive a test and are not touched by init(), so the test
        // sets its own start.
        program_options::ResetToDefaults();
        g_nTreeNameFormat = 3;
        g_bTreeYears = 1;
        WhenDialogOpens<TreeOptionsDialog>([](TreeOptionsDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Tree Chart Options"));
            QVERIFY(d->Check(136)->isChecked());
            QVERIFY(d->Check(146)->isChecked());
            QVERIFY(!d->Check(147)->isChecked());
            QVERIFY(d->Radio(144)->isChecked());
            QVERIFY(d->Radio(139)->isChecked());
            QCOMPARE(d->Radio(145)->text(), QStringLiteral("Anscestors on Right"));
            // Changes one of each kind and leaves check box 146 alone. Box 136 stands for the
            // picture, 147 for the biography and 146 for the years. Radio 145 stores orientation
            // 1; radio 139 stood for name format 3, and 140 stores 0.
            d->Check(136)->setChecked(false);
            d->Check(147)->setChecked(true);
            d->Radio(145)->setChecked(true);
            d->Radio(140)->setChecked(true);
            d->findChild<QPushButton*>("okButton")->click();
        });
        app.window.Commands()->Execute(cmd::TreeChartOptions);
        QCOMPARE(g_bTreePicture, int16_t(0));
        QCOMPARE(g_nTreeNameFormat, int16_t(0));
        QCOMPARE(g_nTreeOrientation, int16_t(1));
        QCOMPARE(g_bTreeBiography, int16_t(1));
        QCOMPARE(g_bTreeYears, int16_t(1));

        // Cancel keeps them, and the next opening shows them again.
        WhenDialogOpens<TreeOptionsDialog>([](TreeOptionsDialog* d) {
            // The second opening starts from the stored values, here orientation 1. Both controls
            // are then changed, so a cancel that stored anything would turn one of the globals to
            // 0.
            QVERIFY(d->Radio(145)->isChecked());
            d->Radio(144)->setChecked(true);
            d->Check(146)->setChecked(false);
            d->findChild<QPushButton*>("cancelButton")->click();
        });
        app.window.Commands()->Execute(cmd::TreeChartOptions);
        QCOMPARE(g_nTreeOrientation, int16_t(1));
        QCOMPARE(g_bTreeYears, int16_t(1));
        // Puts the globals back so that tests run later do not start from these values.
        program_options::ResetToDefaults();
    }

    void treeChartOptionsKeepAValueNoButtonStandsFor() {
        program_options::ResetToDefaults();
        CTreeOptionsDlg fields;
        // No radio button stands for 7, so none is checked. Accepting with none checked must leave
        // the number as it was and not fall back to the first choice.
        fields.m_nNameFormat = 7;
        TreeOptionsDialog dialog(fields, nullptr);
        for (const CTreeOptionsDlg::Choice& c : CTreeOptionsDlg::NameFormats())
            QVERIFY(!dialog.Radio(c.controlId)->isChecked());
        dialog.accept();
        QCOMPARE(fields.m_nNameFormat, int16_t(7));
    }

    void f1InTreeChartOptionsAsksForItsHelp() {
        AppFixture app;
        CTreeOptionsDlg fields;
        TreeOptionsDialog dialog(fields, &app.window);
        // The spy records only signals sent after it is made, so it comes before the key press.
        QSignalSpy help(&dialog, &TemplateDialog::helpRequested);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Sent to a check box, so the key has to be handled for the dialog as a whole, wherever
        // the focus is.
        QTest::keyClick(dialog.Check(136), Qt::Key_F1);
        QCOMPARE(help.count(), 1);
        QCOMPARE(help.first().first().toString(), QStringLiteral("tree-chart-options.html"));
        QVERIFY(!dialog.findChild<QLabel*>("helpHint")->isEnabled());
    }

    void f1InADialogAsksForItsHelp() {
        AppFixture app;
        CEditPartnerDlg fields;
        EditPartnerDialog dialog(fields, &app.window);
        QSignalSpy help(&dialog, &TemplateDialog::helpRequested);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClick(dialog.BeganEdit(), Qt::Key_F1);
        QCOMPARE(help.count(), 1);
        QCOMPARE(help.first().first().toString(), QStringLiteral("dialogs.html#edit-partnership"));
        QVERIFY(dialog.findChild<QLabel*>("helpHint"));
        QVERIFY(!dialog.findChild<QLabel*>("helpHint")->isEnabled());
    }

    void theProgressWindowPaintsBarAndPercentage() {
        QtProgressWindow window;
        QVERIFY(window.isVisible());
        QCOMPARE(window.windowTitle(), QStringLiteral("Progress Display"));
        window.SetMessage("Loading People...");
        QCOMPARE(window.MessageText(), QStringLiteral("Loading People..."));
        // The arguments are position, lower end and upper end, so 500 between 0 and 1000 fills
        // half the bar.
        window.Repaint(500, 0, 1000);
        const QImage shot = window.grab().toImage();
        // Leaves out the one-pixel black frame, which is checked separately on the left edge of
        // the full rectangle.
        const QRect r = window.BarRect().adjusted(1, 1, -1, -1);
        const int split = r.width() / 2;
        const int y = r.bottom() - 1;
        // Samples both sides of the boundary with a little slack for rounding. For an inner width
        // of 200 the split is 100: offsets 2 and 98 must be blue, offset 101 and the right end
        // white.
        QCOMPARE(shot.pixelColor(r.left() + 2, y), QColor(0, 0, 192));
        QCOMPARE(shot.pixelColor(r.left() + split - 2, y), QColor(0, 0, 192));
        QCOMPARE(shot.pixelColor(r.left() + split + 1, y), QColor(Qt::white));
        QCOMPARE(shot.pixelColor(r.right() - 1, y), QColor(Qt::white));
        QCOMPARE(shot.pixelColor(window.BarRect().left(), y), QColor(Qt::black));
        window.Repaint(0, 0, 1000);
        const QImage empty = window.grab().toImage();
        QCOMPARE(empty.pixelColor(r.left() + 2, y), QColor(Qt::white));
    }

    void theHostOpensAProgressWindowPerOperation() {
        AppFixture app;
        {
            // The inner block matters: the progress object goes out of scope at its end, which has
            // to take the window away.
            CProgressDlg progress(app.host, "Importing GEDCOM file...", 0, 50);
            auto* window = qobject_cast<QtProgressWindow*>(
                QApplication::topLevelWidgets().isEmpty() ? nullptr : [] {
                    for (QWidget* w : QApplication::topLevelWidgets())
                        if (w->objectName() == QLatin1String("progressWindow"))
                            return w;
                    return static_cast<QWidget*>(nullptr);
                }());
            QVERIFY(window);
            QCOMPARE(window->MessageText(), QStringLiteral("Importing GEDCOM file..."));
            progress.SetPos(25);
        }
        // No event loop is run between the end of the block and this check, so the window must be
        // gone by the time the destructor returns.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(w->objectName() != QLatin1String("progressWindow"));
    }
};

// Supplies main() with a QApplication and runs the slots. The moc file is included below because
// the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
