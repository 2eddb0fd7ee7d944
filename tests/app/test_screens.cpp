// The windows as a user first sees them, each checked for what it shows: the sample family at
// the default size and enlarged, the small dialogs, Report Setup, a report in the preview, the
// progress window and help. With KINFOLIO_SCREENSHOT_DIR set, each is also saved there as a
// picture (scripts/make-screenshots.sh makes the README's pictures so).
#include "AboutDialog.h"
#include "AppTestSupport.h"
#include "EditPartnerDialog.h"
#include "EnterNameDialog.h"
#include "FindPersonDialog.h"
#include "HelpWindow.h"
#include "KinfolioApp.h"
#include "PeopleSelectDialog.h"
#include "PickPersonDialog.h"
#include "PrintController.h"
#include "QtProgressWindow.h"
#include "ReportSetupDialog.h"

#include "document/CAboutDlg.h"
#include "document/CEditPartnerDlg.h"
#include "document/CEnterNameDlg.h"
#include "document/CFindPersonDlg.h"
#include "document/CPickPersonDlg.h"
#include "document/CReportSetupDlg.h"
#include "document/NameMapKeys.h"
#include "document/ProgramOptions.h"
#include "reports/ReportKinds.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTextBrowser>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace {

// Does nothing when the variable is unset or empty, so the checks around each call run the same
// with or without pictures.
void Save(QWidget* widget, const char* name) {
    const QByteArray dir = qgetenv("KINFOLIO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    // mkpath creates missing parent directories and succeeds when the directory is already there,
    // so each call can make it without asking first.
    QDir().mkpath(QString::fromLocal8Bit(dir));
    // grab() renders the widget itself instead of copying the screen, so another window lying over
    // it does not spoil the picture. The file format follows from the suffix of the name.
    widget->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name));
}

// KINFOLIO_SCREENSHOT_FILE names another database to look at.
QString SamplePath() {
    // Other databases need not hold what the sample holds, so the test asks less of them; see the
    // use of the same variable there.
    const QByteArray other = qgetenv("KINFOLIO_SCREENSHOT_FILE");
    if (!other.isEmpty())
        return QString::fromLocal8Bit(other);
    // The macro has to expand to a quoted literal, because it is joined to the path by the
    // concatenation of adjacent string literals.
    return QStringLiteral(KINFOLIO_TEST_DATA "/../../samples/family.fam");
}

// A label that is not found gives an empty text, so a check for a nonempty beginning fails instead
// of reading through a null pointer.
QString LabelText(QWidget* dialog, const char* name) {
    auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QString();
}

// The marker for a missing field keeps it apart from a field that is there but empty.
QString EditText(QWidget* dialog, const char* name) {
    auto* edit = dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
    return edit ? edit->text() : QStringLiteral("<no field>");
}

} // namespace

class TestScreens : public QObject {
    Q_OBJECT
private slots:
    // One long slot, because the dialogs all use the window and document of a single application.
    // A failing QVERIFY or QCOMPARE leaves the slot at once, so the later windows are then not
    // looked at.
    void theSampleFamilyAtTheDefaultSizeAndEnlarged() {
        ResetScripts();
        // Options are reset before the application is built, so the run does not depend on values
        // set earlier in the process.
        program_options::ResetToDefaults();
        QTemporaryDir dir;
        // The settings file lies in the temporary directory, so the user's own settings stay out
        // of the test. The directory is declared first and is therefore removed only after the
        // application has been destroyed.
        KinfolioApp kinfolio(dir.filePath(QStringLiteral("kinfolio.ini")).toStdString());
        QVERIFY(kinfolio.InitInstance({SamplePath()}));
        MainWindow* window = kinfolio.Window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // More than ten people tells a loaded database from an empty document.
        QVERIFY(kinfolio.Document()->GetPersonCount() > 10);
        // A person with relatives and, in the sample family, a picture.
        const bool sample = qEnvironmentVariableIsEmpty("KINFOLIO_SCREENSHOT_FILE");
        // Stops at the first person with an ancestor and, for the sample, also a picture. In
        // another database the picture is not required, and if nobody matches the person first
        // shown stays.
        for (const auto& entry : kinfolio.Document()->m_mapPersons) {
            const CPerson& p = *entry.value;
            if ((!sample || !p.m_strPicture.empty()) && !p.m_ancestors.empty()) {
                kinfolio.Document()->GoToPerson(p.m_strName);
                break;
            }
        }
        // Holds only if the loop found somebody and the picture was really loaded, not just named
        // in the record.
        QVERIFY(!sample || kinfolio.Document()->m_picture.GetHandle());
        auto* area = window->findChild<QScrollArea*>(QStringLiteral("formArea"));
        QVERIFY(area);
        // The pending layout events must run first, or the scroll bars would be read in a state
        // from before the form was laid out.
        QCoreApplication::processEvents();
        // At 640 by 480 the whole form is in view.
        QVERIFY(!area->horizontalScrollBar()->isVisible());
        QVERIFY(!area->verticalScrollBar()->isVisible());
        Save(window, "main-640x480.png");
        window->resize(1024, 768);
        QCoreApplication::processEvents();
        Save(window, "main-1024x768.png");
        // Back to the default size, so the dialogs below open over the same window as at the
        // start.
        window->resize(640, 480);

        // The field objects are declared before their dialogs throughout, so they are destroyed
        // after them.
        CEnterNameDlg fields;
        fields.m_strPrompt = "Enter name for new ancestor: of Ann Smith";
        fields.m_strName = " Smith";
        EnterNameDialog dialog(fields, *kinfolio.Host(), window);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Enter Name"));
        QVERIFY(LabelText(&dialog, "promptText")
                    .startsWith(QStringLiteral("Enter name for new ancestor: of Ann Smith")));
        QCOMPARE(dialog.NameEdit()->text(), QStringLiteral(" Smith"));
        Save(&dialog, "enter-name.png");
        dialog.reject();

        CFindPersonDlg find;
        find.m_strSearch = "Pendry";
        FindPersonDialog findDialog(find, window);
        findDialog.show();
        QCOMPARE(findDialog.windowTitle(), QStringLiteral("Find Person"));
        QCOMPARE(findDialog.SearchEdit()->text(), QStringLiteral("Pendry"));
        Save(&findDialog, "find-person.png");
        findDialog.reject();
        NameMapKeys keys(kinfolio.Document()->m_mapPersons);
        CPickPersonDlg pick;
        pick.m_pNameMap = &keys;
        PickPersonDialog pickDialog(pick, window);
        pickDialog.show();
        QCOMPARE(pickDialog.windowTitle(), QStringLiteral("Pick A Person"));
        // One row for each person of the document, none dropped and none doubled.
        QCOMPARE(pickDialog.NamesList()->count(), int(kinfolio.Document()->GetPersonCount()));
        Save(&pickDialog, "pick-person.png");
        pickDialog.reject();
        CEditPartnerDlg partner;
        // The first name comes from the person now shown, so the expected text below is taken from
        // the fields and not written out.
        partner.m_strPartner1 = kinfolio.Document()->m_current.m_strName;
        partner.m_strPartner2 = "Walter Pendry";
        EditPartnerDialog partnerDialog(partner, window);
        partnerDialog.show();
        QCOMPARE(partnerDialog.windowTitle(), QStringLiteral("Edit Partnership"));
        QCOMPARE(EditText(&partnerDialog, "partner1Edit"),
                 QString::fromStdString(partner.m_strPartner1));
        QCOMPARE(EditText(&partnerDialog, "partner2Edit"), QStringLiteral("Walter Pendry"));
        Save(&partnerDialog, "edit-partnership.png");
        partnerDialog.reject();
        CAboutDlg about;
        // The counts are given by hand and differ from the document's own: the dialog has to show
        // what it is handed.
        about.m_nPersons = 18;
        about.m_nPartnerships = 6;
        about.m_nAncestors = 22;
        about.m_nPictures = 6;
        AboutDialog aboutDialog(about, window);
        aboutDialog.show();
        QCOMPARE(aboutDialog.windowTitle(), QStringLiteral("About Kinfolio"));
        QCOMPARE(EditText(&aboutDialog, "count114"), QStringLiteral("18"));
        QCOMPARE(EditText(&aboutDialog, "count113"), QStringLiteral("6"));
        QCOMPARE(EditText(&aboutDialog, "count112"), QStringLiteral("22"));
        QCOMPARE(EditText(&aboutDialog, "count111"), QStringLiteral("6"));
        Save(&aboutDialog, "about.png");
        aboutDialog.reject();
        {
            // The block destroys the progress window before Report Setup opens.
            QtProgressWindow progress;
            progress.SetMessage("Importing GEDCOM file...");
            progress.Repaint(42, 0, 100);
            QCOMPARE(progress.windowTitle(), QStringLiteral("Progress Display"));
            QCOMPARE(progress.MessageText(), QStringLiteral("Importing GEDCOM file..."));
            Save(&progress, "progress.png");
        }
        {
            // A reference to the document's own settings, not a copy, so the button expected to be
            // checked is the one for the document's current kind.
            CReportSetupDlg& setup = kinfolio.Document()->m_reportSetup;
            ReportSetupDialog setupDialog(setup, *kinfolio.Host(), window);
            setupDialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&setupDialog));
            QCOMPARE(setupDialog.windowTitle(), QStringLiteral("Report Setup Dialog"));
            QVERIFY(setupDialog.KindButton(setup.m_nReportKind)->isChecked());
            QVERIFY(setupDialog.OkButton()->isDefault());
            Save(&setupDialog, "report-setup.png");
            setupDialog.reject();
        }
        // The full details report of the person shown, picture and all, in the preview.
        int pages = 0;
        // The function captures a local by reference, so it must be taken out again before this
        // slot ends. A QVERIFY failing in here leaves only the function; pages then stays 0 and
        // the check after the preview fails too.
        PrintController::ScriptedPreview() = [&pages](QPrintPreviewDialog& preview) {
            auto* widget = preview.findChild<QPrintPreviewWidget*>();
            QVERIFY(widget);
            pages = widget->pageCount();
            preview.resize(800, 900);
            widget->fitInView();
            // The resize and the new zoom have to be carried out before the picture is taken.
            QCoreApplication::processEvents();
            Save(&preview, "preview.png");
        };
        // Set up before the preview is asked for, since a modal dialog holds up the caller until
        // it is closed. The handler for the people dialog is set up inside, before accept() lets
        // the next dialog open.
        WhenDialogOpens<ReportSetupDialog>([](ReportSetupDialog* setup) {
            WhenDialogOpens<PeopleSelectDialog>(
                [](PeopleSelectDialog* people) { people->accept(); });
            setup->KindButton(kReportFullDetails)->click();
            setup->accept();
        });
        // When this returns, the handlers have answered both dialogs and pages has been filled in.
        window->Printing()->OnFilePrintPreview();
        PrintController::ScriptedPreview() = nullptr;
        QVERIFY(pages >= 1);

        window->ShowHelp(QStringLiteral("form.html"));
        QCOMPARE(window->Help()->CurrentTopic(), QStringLiteral("form.html"));
        QVERIFY(!window->Help()->Browser()->toPlainText().isEmpty());
        Save(window->Help(), "help.png");
        // With the flag cleared, there are no changes to ask about on the way out.
        kinfolio.Document()->SetModifiedFlag(false);
        QVERIFY(kinfolio.ExitInstance());
    }
};

QTEST_MAIN(TestScreens)
#include "test_screens.moc"
