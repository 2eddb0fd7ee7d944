// The main window's place on the screen, kept from one run to the next.
#include "AboutDialog.h"
#include "AppTestSupport.h"
#include "EditPartnerDialog.h"
#include "EnterNameDialog.h"
#include "FindPersonDialog.h"
#include "KinfolioApp.h"
#include "PeopleSelectDialog.h"
#include "PickPersonDialog.h"
#include "QtProgressWindow.h"
#include "ReportSetupDialog.h"
#include "TreeOptionsDialog.h"
#include "WindowPlacement.h"

#include "document/CAboutDlg.h"
#include "document/CEditPartnerDlg.h"
#include "document/CEnterNameDlg.h"
#include "document/CFindPersonDlg.h"
#include "document/CPeopleSelectDlg.h"
#include "document/CPickPersonDlg.h"
#include "document/CReportSetupDlg.h"
#include "document/CTreeOptionsDlg.h"
#include "document/NameMapKeys.h"
#include "reports/ReportKinds.h"

#include "document/ProgramOptions.h"
#include "platform/IniFile.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// A file that cannot be opened gives an empty text, so the checks for its sections fail.
QString ReadText(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

// Every dialog of the program, each as it first opens.
struct AllDialogs {
    // Members are destroyed from the last to the first, and this order matters. The dialogs go
    // first, while the key list, the fields and the owner window still exist. Were the window to
    // go first, it would delete the dialogs that are its children and the unique_ptrs would delete
    // them again.
    AppFixture app;
    CEnterNameDlg enterName;
    CFindPersonDlg findPerson;
    CPickPersonDlg pickPerson;
    CEditPartnerDlg editPartner;
    CAboutDlg about;
    CPeopleSelectDlg peopleSelect;
    CTreeOptionsDlg treeOptions;
    // Held by pointer because it is built in the constructor's body, after a person has been
    // added.
    std::unique_ptr<NameMapKeys> keys;
    std::vector<std::unique_ptr<QDialog>> dialogs;

    AllDialogs() {
        AddPerson(app.doc, "Ann Smith");
        keys = std::make_unique<NameMapKeys>(app.doc.m_mapPersons);
        // A borrowed pointer: keys has to stay alive as long as the pick dialog does.
        pickPerson.m_pNameMap = keys.get();
        enterName.m_strPrompt = "Enter name for new ancestor: of Ann Smith";
        editPartner.m_strPartner1 = "Ann Smith";
        editPartner.m_strPartner2 = "Walter Pendry";
        QWidget* owner = &app.window;
        dialogs.push_back(std::make_unique<EnterNameDialog>(enterName, app.host, owner));
        dialogs.push_back(std::make_unique<FindPersonDialog>(findPerson, owner));
        dialogs.push_back(std::make_unique<PickPersonDialog>(pickPerson, owner));
        dialogs.push_back(std::make_unique<EditPartnerDialog>(editPartner, owner));
        dialogs.push_back(std::make_unique<AboutDialog>(about, owner));
        // This dialog works on the document's own report settings, where the others get a member
        // of this struct.
        dialogs.push_back(
            std::make_unique<ReportSetupDialog>(app.doc.m_reportSetup, app.host, owner));
        dialogs.push_back(std::make_unique<PeopleSelectDialog>(peopleSelect, owner));
        dialogs.push_back(std::make_unique<TreeOptionsDialog>(treeOptions, owner));
    }
};

// The text of a label, a check box or a radio button that does not fit the room it was given.
QString Clipped(QWidget* w) {
    // Asks whether the widget would show if its window did, so parts hidden on purpose are passed
    // over. An empty result means that nothing is clipped.
    if (!w->isVisibleTo(w->window()))
        return {};
    if (auto* label = qobject_cast<QLabel*>(w)) {
        // A label with a picture has no text to measure.
        if (label->text().isEmpty() || !label->pixmap().isNull())
            return {};
        // A wrapped text may be as wide as it likes, since it breaks, so its height at the given
        // width decides. If it needs 40 pixels there and the contents are 32 high, it is clipped.
        // A text on one line is judged by its width alone.
        const int width = label->contentsRect().width();
        const bool fits = label->wordWrap()
                              ? label->heightForWidth(width) <= label->contentsRect().height()
                              : label->sizeHint().width() <= label->width();
        return fits ? QString() : label->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        // A push button's size hint includes the style's padding and can exceed the button
        // although the text fits, so it is no measure here. The progress window's test measures
        // the text of its button directly.
        if (qobject_cast<QPushButton*>(w))
            return {};
        // For a check box or radio button the hint includes the indicator beside the text, which
        // takes up room too.
        return button->sizeHint().width() <= button->width() ? QString() : button->text();
    }
    // Other widgets, such as edits and lists, can scroll their contents and are not judged.
    return {};
}

} // namespace

class TestWindow : public QObject {
    Q_OBJECT
private slots:
    // Run at 100 %, and by ctest again at 150 % and 200 % screen scale.
    void noTextOfADialogIsClipped() {
        AllDialogs all;
        for (const auto& dialog : all.dialogs) {
            dialog->show();
            // Sizes are read only once the window is up, when its layout has been applied for the
            // current screen scale.
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            QStringList clipped;
            // All clipped texts of a dialog are gathered before the check, so one failure names
            // them together.
            for (QWidget* w : dialog->findChildren<QWidget*>())
                if (const QString text = Clipped(w); !text.isEmpty())
                    clipped << text;
            QVERIFY2(clipped.isEmpty(), qPrintable(dialog->windowTitle() + ": " +
                                                   clipped.join(QStringLiteral(" | "))));
            // Closed before the next one is shown, so that one dialog at a time is open.
            dialog->reject();
        }
    }

    // Run at 100 %, and by ctest again at 150 % and 200 % screen scale.
    void noMessageOfTheProgressWindowIsClipped() {
        QtProgressWindow progress;
        // There is no show() before this: the wait succeeds only if the window shows itself when
        // it is made.
        QVERIFY(QTest::qWaitForWindowExposed(&progress));
        auto* label = progress.findChild<QLabel*>(QStringLiteral("progressText"));
        QVERIFY(label);
        for (const char* message :
             {"Loading People...", "Loading Partners...", "Reading the database...",
              "Saving the database...", "Writing the file...", "Importing GEDCOM file...",
              "Exporting GEDCOM file...", "Exporting GEDCOM (1)--assign IDs to people",
              "Exporting GEDCOM (2)--assign IDs to anscestors",
              "Exporting GEDCOM (3)--assign IDs to partners", "Exporting GEDCOM (4)--write people",
              "Exporting GEDCOM (5)--write families", "Exporting GEDCOM (6)--clean up",
              "Finding Relatives...", "Selecting and Sorting People...", "Scanning Pictures...",
              "Laying out pages...", "Building Descendent Map..."}) {
            // The label keeps its room while the messages change, so the longest one decides
            // whether the window is wide enough. The message is also the text of the failure.
            progress.SetMessage(message);
            QVERIFY2(Clipped(label).isEmpty(), message);
        }
        QPushButton* cancel = progress.CancelButton();
        // Strictly less, so at least one pixel is left beside the text and, below, above or under
        // it.
        QVERIFY(cancel->fontMetrics().horizontalAdvance(cancel->text()) < cancel->width());
        QVERIFY(cancel->fontMetrics().height() < cancel->height());
        // The button as a whole must lie inside the window, which a check of its text alone would
        // not show.
        QVERIFY(progress.rect().contains(cancel->geometry()));
    }

    void dialogsHaveNoMinimiseOrMaximiseButton() {
        AllDialogs all;
        QtProgressWindow progress;
        // Plain pointers only: the progress window and the dialogs are owned by the two objects
        // above, which outlive this list.
        std::vector<QWidget*> windows{&progress};
        for (const auto& dialog : all.dialogs)
            windows.push_back(dialog.get());
        for (QWidget* w : windows) {
            const Qt::WindowFlags flags = w->windowFlags();
            // The window types share bits, Qt::Dialog containing that of Qt::Window, so the type
            // is masked out and compared as a whole. Testing single bits would accept other types
            // as well.
            QVERIFY2((flags & Qt::WindowType_Mask) == Qt::Dialog, qPrintable(w->windowTitle()));
            QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
            QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
            // Without this hint the platform's default title bar buttons could appear even though
            // their flags are not set.
            QVERIFY(flags & Qt::CustomizeWindowHint);
        }
    }

    void aCaptionTooLongForItsTitleBarIsShownAgainAsTheFirstLine() {
        const QString text = QStringLiteral("/home/ann/pictures/ann.jpg");
        const QString caption = QStringLiteral("Unsupported Picture File: ");
        // The last two arguments are the caption's width and the room for it. Up to and including
        // the room, 150 and 200 of 200, the text stands alone.
        QCOMPARE(MessageBoxes::TextShown(text, caption, 150, 200), text);
        QCOMPARE(MessageBoxes::TextShown(text, caption, 200, 200), text);
        // One more than the room is enough: the caption is put before the text, with a blank line
        // between them.
        QCOMPARE(MessageBoxes::TextShown(text, caption, 201, 200), caption + "\n\n" + text);
        // An empty caption is not repeated whatever the widths say, or the text would begin with
        // blank lines.
        QCOMPARE(MessageBoxes::TextShown(text, QString(), 201, 200), text);
    }

    void aFrameIsMovedAndShrunkOntoTheScreen() {
        // The size is cut to the screen first and the position is set after that. The frame at
        // 700,500 of 300 by 200 would end at 1000,700, so it moves to 800 - 300 = 500 and 600 -
        // 200 = 400 and keeps its size. The one of 900 by 700 is cut to 800 by 600, which leaves
        // 0,0 as its only place.
        const QRect screen(0, 0, 800, 600);
        struct Case {
            QRect frame, expected;
        } cases[] = {
            {{10, 10, 300, 200}, {10, 10, 300, 200}},     // on the screen: as it is
            {{-20, -40, 300, 200}, {0, 0, 300, 200}},     // title bar above the screen
            {{700, 500, 300, 200}, {500, 400, 300, 200}}, // past the right and bottom
            {{5000, 5000, 300, 200}, {500, 400, 300, 200}},
            {{-50, 100, 900, 700}, {0, 0, 800, 600}}, // larger than the screen
            {{0, 0, 800, 600}, {0, 0, 800, 600}},     // exactly the screen
        };
        for (const Case& c : cases)
            QCOMPARE(window_placement::FitOnScreen(c.frame, screen), c.expected);
        // Another screen's coordinates.
        QCOMPARE(window_placement::FitOnScreen({0, 0, 300, 200}, {1920, 0, 1280, 1024}),
                 QRect(1920, 0, 300, 200));
    }

    void aPlacementLineIsReadOnlyWhenWhole() {
        // A line has five parts: left, top, width, height and 1 or 0 for maximized. Blanks around
        // a number and negative positions are accepted, as a window may lie left of or above the
        // main screen. A missing part, a size that is not positive, a flag of 2 or a letter
        // rejects the whole line, which gives a null rectangle and false.
        struct Case {
            const char* line;
            QRect rect;
            bool maximized;
        } cases[] = {
            {"50,60,700,500,0", {50, 60, 700, 500}, false},
            {" -8 , 10 ,700,500, 1", {-8, 10, 700, 500}, true},
            {"50,60,700,500", {}, false},
            {"50,60,0,500,0", {}, false},
            {"50,60,700,-5,0", {}, false},
            {"50,60,700,500,2", {}, false},
            {"a,60,700,500,0", {}, false},
            {"", {}, false},
        };
        for (const Case& c : cases) {
            // A new file for each case, so that a rejected line cannot be hidden by the value of
            // the case before.
            IniFile ini;
            ini.WriteString(window_placement::kSection, window_placement::kKey, c.line);
            const window_placement::Placement p = window_placement::Read(ini);
            QCOMPARE(p.rect, c.rect);
            QCOMPARE(p.maximized, c.maximized);
        }
        IniFile written;
        // The same placement as in the second case above, now written without blanks, so what is
        // written can also be read.
        window_placement::Write(written, {{-8, 10, 700, 500}, true});
        QCOMPARE(QString::fromStdString(written.Text()),
                 QStringLiteral("[KinfolioWindow]\nPlacement=-8,10,700,500,1\n"));
    }

    void theWindowComesBackWhereItWasLeft() {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("kinfolio.ini"));
        ResetScripts();
        program_options::ResetToDefaults();
        {
            // The block ends the first application completely before the file is read and the
            // second one starts on it.
            KinfolioApp first(ini.toStdString());
            QVERIFY(first.InitInstance({}));
            MainWindow* window = first.Window();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            // At first the whole form shows without scrolling.
            QVERIFY(window->geometry().width() >=
                    window_placement::SizeShowingForm(*window).width());
            // Sets the area inside the window's frame. The file and the second run are checked
            // against this same rectangle, so the frame's thickness does not enter into it.
            window->setGeometry(50, 60, 700, 500);
            // The move and the resize must have been dealt with before the application exits and
            // its placement is kept.
            QCoreApplication::processEvents();
            QVERIFY(first.ExitInstance());
        }
        const QString text = ReadText(ini);
        // The line must directly follow its section's name, and the final 0 says that the window
        // was not maximized.
        QVERIFY2(text.contains(QStringLiteral("[KinfolioWindow]\nPlacement=50,60,700,500,0\n")),
                 qPrintable(text));
        // The program's own options keep their section and their lines.
        QVERIFY(text.contains(QStringLiteral("[KinfolioOptions]\n")));
        // The newline in front makes sure that the key starts its line and is not the tail of a
        // longer one.
        QVERIFY(text.contains(QStringLiteral("\nPrintMargins=")));

        KinfolioApp second(ini.toStdString());
        QVERIFY(second.InitInstance({}));
        QVERIFY(QTest::qWaitForWindowExposed(second.Window()));
        // Exactly the same rectangle: a window that drifted by its frame's size at each start
        // would fail here.
        QCOMPARE(second.Window()->geometry(), QRect(50, 60, 700, 500));
        second.Document()->SetModifiedFlag(false);
        QVERIFY(second.ExitInstance());
    }

    void aPlacementOffTheScreenComesBackOnIt() {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("kinfolio.ini"));
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The line is whole and its sizes are positive, so it is accepted as a placement. Only its
        // position is off the screen, which leaves the moving to be tested and not the rejecting.
        file.write("[KinfolioWindow]\nPlacement=9000,-3000,700,500,0\n");
        // Closing writes out what is buffered, so the application finds the line when it reads the
        // file.
        file.close();
        ResetScripts();
        KinfolioApp app(ini.toStdString());
        QVERIFY(app.InitInstance({}));
        MainWindow* window = app.Window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The available area leaves out panels and task bars and differs between machines, so the
        // test asks for containment and not for a fixed position.
        const QRect available = window->screen()->availableGeometry();
        QVERIFY2(available.contains(window->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                        .arg(window->x())
                                                                        .arg(window->y())
                                                                        .arg(window->width())
                                                                        .arg(window->height())));
        // The window may only have been moved, not shrunk. This needs a screen with at least 700
        // by 500 available.
        QCOMPARE(window->size(), QSize(700, 500));
        app.Document()->SetModifiedFlag(false);
        QVERIFY(app.ExitInstance());
    }
};

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestWindow)
#include "test_window.moc"
