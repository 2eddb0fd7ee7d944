/*
 * Drives report printing from the dialogs to the finished pages: selecting people, setting up a
 * report, previewing it, printing it and writing it as PDF. The dialogs are modal and would block
 * a test, so each answer is arranged beforehand, by WhenDialogOpens for the program's own dialogs
 * and by the Scripted hooks for Qt's print, preview and font dialogs. The arrangement must
 * therefore come before the call that opens the dialog. Sort order, margins, print font and
 * today's date are global; init and cleanup bring them to known values around each test. Printed
 * output goes to PDF files, whose pages are counted.
 */
#include "AppTestSupport.h"
#include "DialogLook.h"
#include "HelpTopics.h"
#include "PeopleSelectDialog.h"
#include "PrintController.h"
#include "ReportSetupDialog.h"

#include "document/CPeopleSelectDlg.h"
#include "document/CReportSetupDlg.h"
#include "document/PrintOptions.h"
#include "platform/Clock.h"
#include "qtsurface/ReportFileWriter.h"
#include "reports/ReportKinds.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Persons all born in January: 61 fill the first page, the rest go to the second.
void AddJanuaryPersons(CKinfolioDoc& doc, int count) {
    // Numbers start at 100 so that the names have equal length and sort as text in the order they
    // were added. Days run from 1 to 28 and start again: person 27 is born on 1/28, person 28 on
    // 1/1.
    for (int i = 0; i < count; ++i)
        AddPerson(doc, "Jan " + std::to_string(100 + i))
            .SetBornText("1/" + std::to_string(1 + i % 28) + "/1950");
}

// Returns -1 for a file that cannot be opened or is no PDF, so that neither is mistaken for a
// document of zero pages.
int PdfPages(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = f.readAll();
    if (!bytes.startsWith("%PDF-"))
        return -1;
    int n = 0;
    // The character after "Page" is part of each pattern, because "/Type /Pages", the node that
    // groups the pages, must not be counted. The count relies on the page dictionaries standing
    // uncompressed in the file.
    for (const char* end : {"/Type /Page\n", "/Type /Page ", "/Type /Page/", "/Type /Page\r"})
        n += int(bytes.count(end));
    return n;
}

// In the Report Setup dialog that the next statement opens: click the kind's button, confirm
// the People Selection dialog it opens, then confirm Report Setup.
void ChooseKindAndConfirm(int16_t kind) {
    // `kind` is captured by value because the handler runs after this function has returned. The
    // handler for People Selection is set inside, just before the click, since the click does not
    // return until that dialog is closed.
    WhenDialogOpens<ReportSetupDialog>([kind](ReportSetupDialog* setup) {
        WhenDialogOpens<PeopleSelectDialog>([](PeopleSelectDialog* people) { people->accept(); });
        setup->KindButton(kind)->click();
        setup->accept();
    });
}

} // namespace

class TestPrinting : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test and each data row. With the day fixed, what depends on
    // today's date comes out the same whenever the tests run.
    void init() {
        ResetScripts();
        clock_today::SetToday({2024, 3, 5});
    }
    // A failed QVERIFY returns from the test at once, so anything put back at the end of a test
    // would be skipped; Qt Test calls cleanup all the same.
    void cleanup() {
        clock_today::ClearToday();
        // The hooks capture local variables of the test by reference, and those are gone once it
        // returns. A hook left in place would write to them in a later test.
        PrintController::ScriptedPrintDialog() = nullptr;
        PrintController::ScriptedPreview() = nullptr;
        ReportSetupDialog::ScriptedFontDialog() = nullptr;
        // Later tests count on these values: Report Setup is expected to show a margin of 0.25,
        // and the font test starts from a height of 45.
        g_nSortOrder = 1;
        g_fMarginLeft = g_fMarginTop = g_fMarginRight = g_fMarginBottom = 0.25f;
        g_strPrintFontFace = "Arial";
        g_nPrintFontHeight = 45;
    }

    void peopleSelectionShowsTheFieldsAndCancelKeepsThem() {
        AppFixture app;
        CPeopleSelectDlg fields;
        fields.m_strNameContains = "smi";
        fields.m_bOnlyAlive = true;
        fields.m_nSortOrder = 3;
        // The dialog takes its controls' contents from `fields` when it is built, so they are
        // filled in first.
        PeopleSelectDialog dialog(fields, &app.window);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("People Selection & Ordering Dialog"));
        QCOMPARE(dialog.size(), DialogUnits(dialog_look::DialogFont()).Size(248, 212));
        QCOMPARE(dialog.Edit(113)->text(), QStringLiteral("smi"));
        // This 3 is not the sort key set above. Control 117 goes back to 3 in the Include All test
        // as well, where the key is 0.
        QCOMPARE(dialog.Edit(117)->text(), QStringLiteral("3"));
        QVERIFY(dialog.Check(119)->isChecked());
        QVERIFY(!dialog.Check(112)->isChecked());
        QVERIFY(dialog.SortButton(3)->isChecked());
        QCOMPARE(dialog.SortButton(3)->text(), QStringLiteral("Birthda&y"));
        // What is typed stays in the control: reject() must leave `fields` as it was.
        dialog.Edit(113)->setText(QStringLiteral("jones"));
        dialog.reject();
        QCOMPARE(fields.m_strNameContains, std::string("smi"));
    }

    // accept() checks the controls before it stores them. One bad limit keeps the dialog open,
    // shows one message and puts the focus on the faulty field, and the valid name typed beside it
    // is not stored either.
    void peopleSelectionRefusesALimitOutOfRange() {
        AppFixture app;
        CPeopleSelectDlg fields;
        PeopleSelectDialog dialog(fields, &app.window);
        for (QAbstractButton* b : {dialog.SortButton(0), dialog.SortButton(1)})
            QVERIFY(!b->isChecked()); // no key yet: no button checked
        // Without show() the later isVisible() would be false whatever accept() did.
        dialog.show();
        dialog.Edit(113)->setText(QStringLiteral("smi"));
        dialog.Edit(118)->setText(QStringLiteral("10000"));
        dialog.accept();
        QVERIFY(dialog.isVisible());
        QCOMPARE(MessageBoxes::Shown().size(), size_t(1));
        QCOMPARE(MessageBoxes::Shown()[0].text,
                 QStringLiteral("Please enter an integer between 0 and 9999."));
        QCOMPARE(dialog.focusWidget(), dialog.Edit(118));
        QCOMPARE(fields.m_strNameContains, std::string()); // nothing stored
        // 9999 is the highest value let through. The name typed before the refusal is still in its
        // control and is stored now, together with the limit and the sort key.
        dialog.Edit(118)->setText(QStringLiteral("9999"));
        dialog.SortButton(4)->click();
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(fields.m_nDescendantLimit, int16_t(9999));
        QCOMPARE(fields.m_strNameContains, std::string("smi"));
        QCOMPARE(fields.m_nSortOrder, int16_t(4));
    }

    // Include All empties the check box and the year, and puts control 117 back to 3 where 7 had
    // been typed. The sort button chosen just before stays checked.
    void includeAllClearsTheCriteriaButKeepsTheSortKey() {
        AppFixture app;
        CPeopleSelectDlg fields;
        PeopleSelectDialog dialog(fields, &app.window);
        dialog.Check(112)->setChecked(true);
        dialog.Edit(115)->setText(QStringLiteral("1850"));
        dialog.Edit(117)->setText(QStringLiteral("7"));
        dialog.SortButton(0)->click();
        dialog.IncludeAllButton()->click();
        QVERIFY(!dialog.Check(112)->isChecked());
        QCOMPARE(dialog.Edit(115)->text(), QString());
        QCOMPARE(dialog.Edit(117)->text(), QStringLiteral("3"));
        QVERIFY(dialog.SortButton(0)->isChecked());
        // No accept() has run here, yet the key is already in `fields`: the sort key does not wait
        // for OK as the name does.
        QCOMPARE(fields.m_nSortOrder, int16_t(0));
    }

    // Each bad value is tried by itself, then the limits themselves are accepted: 11 for control
    // 122, which is the top margin, 8 for control 120, the left one, and 9 for the picture size in
    // 124.
    void reportSetupChecksItsRanges() {
        AppFixture app;
        CReportSetupDlg& setup = app.doc.m_reportSetup;
        ReportSetupDialog dialog(setup, app.host, &app.window);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Report Setup Dialog"));
        QCOMPARE(dialog.Edit(122)->text(), QStringLiteral("0.25"));
        QCOMPARE(dialog.Edit(124)->text(), QStringLiteral("1"));
        QVERIFY(dialog.KindButton(0)->isChecked());
        dialog.show();
        struct Case {
            int id;
            const char* text;
            const char* message;
        } cases[] = {{124, "0", "Please enter an integer between 1 and 9."},
                     {124, "10", "Please enter an integer between 1 and 9."},
                     {122, "11.5", "Please enter a number between 0 and 11."},
                     {120, "8.5", "Please enter a number between 0 and 8."}};
        for (const Case& c : cases) {
            // Cleared for each case, so that the count of one below belongs to this case alone.
            MessageBoxes::Shown().clear();
            dialog.Edit(c.id)->setText(QString::fromLatin1(c.text));
            dialog.accept();
            QVERIFY(dialog.isVisible());
            QCOMPARE(MessageBoxes::Shown().size(), size_t(1));
            QCOMPARE(MessageBoxes::Shown()[0].text, QString::fromLatin1(c.message));
            QCOMPARE(dialog.focusWidget(), dialog.Edit(c.id));
            // A valid value goes back in; otherwise the next case would be refused for this field
            // and not for its own. The 9 left in control 124 is the picture size expected at the
            // end.
            dialog.Edit(c.id)->setText(c.id == 124 ? QStringLiteral("9") : QStringLiteral("1"));
        }
        dialog.Edit(122)->setText(QStringLiteral("11"));
        dialog.Edit(120)->setText(QStringLiteral("8"));
        dialog.Check(151)->setChecked(false);
        // setChecked() does not emit clicked(), so no People Selection dialog opens here to wait
        // for an answer.
        dialog.KindButton(2)->setChecked(true);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(g_fMarginTop, 11.0f);
        QCOMPARE(g_fMarginLeft, 8.0f);
        QCOMPARE(setup.m_nPictureSize, int16_t(9));
        QVERIFY(!setup.m_bFooter);
        QCOMPARE(setup.m_nReportKind, int16_t(2));
    }

    // The birthdays button fills in its presets, living persons and sort key 3, before People
    // Selection opens, so the handler already finds them in the controls.
    void birthdaysButtonOpensPeopleSelectionWithItsPresets() {
        AppFixture app;
        CReportSetupDlg& setup = app.doc.m_reportSetup;
        ReportSetupDialog dialog(setup, app.host, &app.window);
        bool seen = false;
        WhenDialogOpens<PeopleSelectDialog>([&seen](PeopleSelectDialog* people) {
            seen = true;
            QVERIFY(people->Check(119)->isChecked());
            QVERIFY(people->SortButton(3)->isChecked());
            people->reject();
        });
        // click() returns after the dialog has been closed, so `seen` is settled by the next line.
        dialog.KindButton(2)->click();
        QVERIFY(seen);
        // Cancelled: the presets stay, the program's order does not change.
        QVERIFY(setup.m_peopleDlg.m_bOnlyAlive);
        QCOMPARE(setup.m_peopleDlg.m_nSortOrder, int16_t(3));
        QCOMPARE(g_nSortOrder, int16_t(1));
        // The same presets are confirmed this time, through the Persons button. With OK the key
        // also becomes the program's global sort order, which goes from 1 to 3.
        WhenDialogOpens<PeopleSelectDialog>([](PeopleSelectDialog* people) { people->accept(); });
        dialog.PersonsButton()->click();
        QCOMPARE(g_nSortOrder, int16_t(3));
    }

    // The help page follows the kind chosen at that moment: one F1 for the kind set before the
    // dialog was built, then one after each of five clicks, six requests in that order.
    void f1InReportSetupTellsAboutTheReportChosen() {
        AppFixture app;
        CReportSetupDlg& setup = app.doc.m_reportSetup;
        setup.m_nReportKind = kReportDescendents;
        ReportSetupDialog dialog(setup, app.host, &app.window);
        QSignalSpy help(&dialog, &TemplateDialog::helpRequested);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The window is activated before each key, because a People Selection dialog has opened
        // and closed in between and a key needs an active window to arrive.
        auto f1 = [&dialog] {
            dialog.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            QTest::keyClick(dialog.OkButton(), Qt::Key_F1);
        };
        f1();
        for (int16_t kind : {kReportIndividuals, kReportFullDetails, kReportMosaic,
                             kReportTreeChart, kReportLifeLines}) {
            // Set again for each click, since each click opens a new dialog. Rejecting it does not
            // undo the choice of report: the help page changes all the same.
            WhenDialogOpens<PeopleSelectDialog>(
                [](PeopleSelectDialog* people) { people->reject(); });
            dialog.KindButton(kind)->click();
            f1();
        }
        QCOMPARE(help.count(), 6);
        QCOMPARE(help[0].first().toString(), QStringLiteral("report-descendents.html"));
        QCOMPARE(help[1].first().toString(), QStringLiteral("report-individuals.html"));
        QCOMPARE(help[2].first().toString(), QStringLiteral("report-details.html"));
        QCOMPARE(help[3].first().toString(), QStringLiteral("report-mosaic.html"));
        QCOMPARE(help[4].first().toString(), QStringLiteral("report-tree-chart.html"));
        QCOMPARE(help[5].first().toString(), QStringLiteral("report-life-lines.html"));
    }

    // The print font height is kept in units of 1/300 inch while the font dialog works in screen
    // pixels, so it is converted on the way in and again on the way out.
    void fontChoiceConvertsBetweenPrinterAndScreen() {
        AppFixture app;
        CReportSetupDlg& setup = app.doc.m_reportSetup;
        ReportSetupDialog dialog(setup, app.host, &app.window);
        const int dpi = dialog.logicalDpiY();
        qreal shownLine = 0;
        // Stands in for the font dialog: `font` arrives holding the current choice and leaves
        // holding the new one, and true means OK.
        ReportSetupDialog::ScriptedFontDialog() = [&](QFont& font) {
            shownLine = QFontMetricsF(font).ascent() + QFontMetricsF(font).descent();
            font = QFont(QStringLiteral("Liberation Serif"));
            font.setPointSize(12);
            font.setBold(true);
            return true;
        };
        dialog.FontButton()->click();
        // A stored 45 (1/300 inch) is shown as 45 x dpi / 300 screen pixels of line.
        QVERIFY(qAbs(shownLine - 45.0 * dpi / 300) <= 1.0);
        // 12 points are 12 x dpi / 72 pixels: 16 at 96 dpi, stored as -16 x 300 / 96 = -50. The
        // sign tells the two measures apart: negative is the height of the characters, while the
        // positive 45 at the start was the height of a line.
        const int screenChar = int(std::lround(12.0 * dpi / 72));
        QCOMPARE(g_nPrintFontHeight, int16_t(MulDivRound(-screenChar, 300, dpi)));
        QCOMPARE(g_strPrintFontFace, std::string("Liberation Serif"));
        QVERIFY(setup.m_font);
        QCOMPARE(setup.m_font->weight, 700);
        // With the focus on OK after the font is chosen, Return confirms the dialog and does not
        // open the font choice again.
        QCOMPARE(dialog.focusWidget(), dialog.OkButton());
    }

    void previewShowsEveryPageAndSavesThemAsPdf() {
        AppFixture app;
        // 70 persons are 61 on the first page and 9 on the second, hence the two pages expected in
        // the preview and in the file.
        AddJanuaryPersons(app.doc, 70);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("birthdays.pdf"));
        int pages = 0;
        PrintController::ScriptedPreview() = [&](QPrintPreviewDialog& preview) {
            auto* widget = preview.findChild<QPrintPreviewWidget*>();
            QVERIFY(widget);
            pages = widget->pageCount();
            // The file name is queued before the action is triggered, because saving asks for it
            // at once.
            FileDialogs::ScriptedAnswers().push_back(pdf);
            auto* save = preview.findChild<QAction*>(QStringLiteral("actionSavePdf"));
            QVERIFY(save);
            save->trigger();
        };
        ChooseKindAndConfirm(kReportBirthdays);
        app.window.Printing()->OnFilePrintPreview();
        QCOMPARE(pages, 2);
        QCOMPARE(PdfPages(pdf), 2);
        QCOMPARE(app.window.Printing()->Printer().resolution(), 300);
    }

    // Runs the three drawn reports on a real family file and expects one page from each. The kind
    // is compared afterwards to make sure the preview belonged to the report that was asked for.
    void theDrawnReportsPreviewOnTheSampleFamily() {
        AppFixture app;
        QVERIFY(app.doc.OnOpenDocument(KINFOLIO_TEST_DATA "/../../samples/family.fam"));
        // The sample has to open on a person, so that the reports do not run with nobody current.
        QVERIFY(!app.doc.m_current.GetName().empty());
        for (int16_t kind : {kReportMosaic, kReportTreeChart, kReportLifeLines}) {
            int pages = 0;
            PrintController::ScriptedPreview() = [&pages](QPrintPreviewDialog& preview) {
                auto* widget = preview.findChild<QPrintPreviewWidget*>();
                QVERIFY(widget);
                pages = widget->pageCount();
            };
            ChooseKindAndConfirm(kind);
            app.window.Printing()->OnFilePrintPreview();
            QCOMPARE(app.doc.m_reportSetup.m_nReportKind, kind);
            QVERIFY2(pages == 1, qPrintable(QString::number(kind)));
        }
        QVERIFY(MessageBoxes::Shown().empty());
    }

    void printDrawsThePagesAskedForAtThreeHundredUnitsPerInch() {
        AppFixture app;
        AddJanuaryPersons(app.doc, 70);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
        int asked = 0;
        // Stands in for the print dialog: it turns the output into a PDF file and answers OK, and
        // `asked` shows that it came up exactly once.
        PrintController::ScriptedPrintDialog() = [&](QPrinter& printer) {
            ++asked;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        ChooseKindAndConfirm(kReportBirthdays);
        app.window.Printing()->OnFilePrint();
        QCOMPARE(asked, 1);
        QCOMPARE(PdfPages(pdf), 2);

        // Only page 2, straight to the printer: the report is still laid out in whole first.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString second = dir.filePath(QStringLiteral("second.pdf"));
        printer.setOutputFileName(second);
        printer.setFromTo(2, 2);
        // The printer starts at Qt's high resolution and is expected to be at 300 dots per inch
        // afterwards, so PrintReport sets the unit itself and does not rely on its caller.
        QVERIFY(PrintController::PrintReport(app.doc, printer));
        QCOMPARE(printer.resolution(), 300);
        QCOMPARE(PdfPages(second), 1);
    }

    // Four ways to reach a layout. The test compares these strings, and "preview page" begins with
    // "preview" on purpose: both open the preview, but the first layout is cancelled in one and
    // the second in the other.
    void aLayoutCancelledShowsPrintsAndWritesNothing_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("Print") << "print";
        QTest::newRow("Print Preview") << "preview";
        QTest::newRow("page changed in the preview") << "preview page";
        QTest::newRow("PDF file") << "pdf";
    }
    void aLayoutCancelledShowsPrintsAndWritesNothing() {
        QFETCH(QString, way);
        AppFixture app;
        AddJanuaryPersons(app.doc, 3);
        // Adding persons may mark the document as changed. The flag is cleared here so that the
        // check at the end speaks of the cancelled layout alone.
        app.doc.SetModifiedFlag(false);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        int printDialogs = 0;
        PrintController::ScriptedPrintDialog() = [&](QPrinter& printer) {
            ++printDialogs;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        int previews = 0;
        bool previewClosed = false;
        // A pointer, because the moment of creation differs: from the start in three of the ways,
        // but inside the open preview for "preview page", whose first layout has to succeed.
        std::unique_ptr<CancelWhenProgressShows> cancel;
        PrintController::ScriptedPreview() = [&](QPrintPreviewDialog& preview) {
            ++previews;
            if (way != QLatin1String("preview page"))
                return;
            auto* widget = preview.findChild<QPrintPreviewWidget*>();
            QCOMPARE(widget->pageCount(), 1);
            cancel = std::make_unique<CancelWhenProgressShows>();
            widget->setLandscapeOrientation(); // laid out again, and cancelled
            // The preview may close through an event still waiting in the queue, so the queue is
            // run before its visibility is read.
            QCoreApplication::processEvents();
            previewClosed = !preview.isVisible();
        };
        if (way != QLatin1String("preview page"))
            cancel = std::make_unique<CancelWhenProgressShows>();

        // Writing a PDF opens no Report Setup, so a handler set for that way would never be used;
        // the kind is set directly instead.
        if (way != QLatin1String("pdf"))
            ChooseKindAndConfirm(kReportBirthdays);
        if (way == QLatin1String("print")) {
            app.window.Printing()->OnFilePrint();
            // The print dialog was answered before the layout began, so it counts one even though
            // nothing is printed.
            QCOMPARE(printDialogs, 1);
        } else if (way.startsWith(QLatin1String("preview"))) {
            app.window.Printing()->OnFilePrintPreview();
        } else {
            app.doc.m_reportSetup.m_nReportKind = kReportBirthdays;
            const ReportFileResult r = ReportFileWriter::WritePdf(
                app.doc, pdf, app.window.Printing()->Printer().pageLayout());
            // A cancelled report is a third outcome: not ok, yet with no error text, so that a
            // caller need not report a failure.
            QVERIFY(r.cancelled);
            QVERIFY(!r.ok);
            QVERIFY(r.error.isEmpty());
        }
        QVERIFY(cancel);
        QCOMPARE(cancel->clicks, 1);
        QCOMPARE(cancel->message, QStringLiteral("Selecting and Sorting People..."));
        // When the first layout is cancelled the preview window never opens; it opens in the one
        // way that cancels later.
        QCOMPARE(previews, way == QLatin1String("preview page") ? 1 : 0);
        if (way == QLatin1String("preview page"))
            QVERIFY(previewClosed);
        QVERIFY(!QFile::exists(pdf));
        // Looks for leftovers under other names too, such as a temporary file.
        QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
        QVERIFY(MessageBoxes::Shown().empty());
        QCOMPARE(app.doc.m_reportSetup.m_nReportKind, kReportBirthdays);
        QCOMPARE(app.doc.GetPersonCount(), size_t(3));
        QVERIFY(!app.doc.IsModified());
    }

    void returnPressesOkAfterAButtonThatOpensPeopleSelection_data() {
        QTest::addColumn<bool>("reportButton");
        QTest::newRow("a report button") << true;
        QTest::newRow("Persons...") << false;
    }
    // After either button has opened and closed People Selection, the focus must be on OK. Were it
    // still on the button, Return would press that button again and open the dialog a second time.
    void returnPressesOkAfterAButtonThatOpensPeopleSelection() {
        QFETCH(bool, reportButton);
        AppFixture app;
        app.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app.window));
        bool stillOpen = false;
        bool peopleAgain = false;
        QString focus;
        WhenDialogOpens<ReportSetupDialog>([&](ReportSetupDialog* setup) {
            WhenDialogOpens<PeopleSelectDialog>(
                [](PeopleSelectDialog* people) { people->accept(); });
            // A real mouse click is used, since unlike click() it can move the focus to the
            // button, which is the situation to be tested.
            QTest::mouseClick(reportButton ? setup->KindButton(kReportBirthdays)
                                           : setup->PersonsButton(),
                              Qt::LeftButton);
            // The window system gives the keyboard back to Report Setup when People Selection
            // closes; the offscreen one does not, and a key would then reach no window at all.
            setup->activateWindow();
            // If the window does not become active, no widget is taken as the target and the
            // dialog is rejected. RunReportSetup then returns false and the test fails instead of
            // waiting for ever.
            QWidget* target =
                QTest::qWaitForWindowActive(setup) ? QApplication::focusWidget() : nullptr;
            if (!target) {
                setup->reject();
                return;
            }
            focus = target->objectName();
            // Should Return press the button again, its dialog would wait for an answer.
            QTimer::singleShot(200, setup, [&peopleAgain] {
                if (auto* people = qobject_cast<PeopleSelectDialog*>(
                        QApplication::activeModalWidget())) {
                    peopleAgain = true;
                    people->reject();
                }
            });
            QTest::keyClick(target, Qt::Key_Return);
            stillOpen = setup->isVisible();
            // Closes a dialog that Return left open, so that RunReportSetup can come back and the
            // checks below can report it.
            if (stillOpen)
                setup->reject();
        });
        QVERIFY(app.host.RunReportSetup(app.doc.m_reportSetup));
        QCOMPARE(focus, QStringLiteral("okButton"));
        QVERIFY(!peopleAgain);
        QVERIFY(!stillOpen);
        if (reportButton)
            QCOMPARE(app.doc.m_reportSetup.m_nReportKind, kReportBirthdays);
    }

    void cancelledSetupAsksNothingMore() {
        AppFixture app;
        int asked = 0;
        // The hook would answer OK, so a count of zero means the print dialog was never reached.
        PrintController::ScriptedPrintDialog() = [&](QPrinter&) { return ++asked, true; };
        WhenDialogOpens<ReportSetupDialog>([](ReportSetupDialog* setup) { setup->reject(); });
        app.window.Printing()->OnFilePrint();
        QCOMPARE(asked, 0);
        QVERIFY(MessageBoxes::Shown().empty());
    }

    // A report kind with no `create` is refused after Report Setup and before the print dialog:
    // one message, and `asked` stays zero.
    void aReportNotBuiltSaysSo() {
        AppFixture app;
        int asked = 0;
        PrintController::ScriptedPrintDialog() = [&](QPrinter&) { return ++asked, true; };
        const ReportKind* missing = nullptr;
        // Takes the first kind without a `create`. When there is none, the test is skipped and not
        // counted as passed.
        for (const ReportKind& k : ReportKinds())
            if (!k.create && !missing)
                missing = &k;
        if (!missing)
            QSKIP("every report is built");
        ChooseKindAndConfirm(missing->kind);
        app.window.Printing()->OnFilePrint();
        QCOMPARE(asked, 0);
        QCOMPARE(MessageBoxes::Shown().size(), size_t(1));
        QCOMPARE(MessageBoxes::Shown()[0].text,
                 QStringLiteral("The %1 report is not available yet.")
                     .arg(QString::fromUtf8(missing->name.data(), missing->name.size())));
    }
};

QTEST_MAIN(TestPrinting)
#include "test_printing.moc"
