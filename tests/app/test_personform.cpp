/*
 * Drives the person form through a real window and document and checks what ends up in the stored
 * record, in the fields, in the lists and in the message boxes. The typical path is: add people to
 * the document, go to one of them, type into the form, then trigger a commit by opening the File
 * menu, running a command or clicking a relative. Typing alone stores nothing, so a test needs
 * such a trigger before it looks at the record. The record returned by AddPerson and the
 * document's current person are checked separately, because the form may have moved on while the
 * record must keep what was typed.
 */
#include "AppTestSupport.h"
#include "EnterNameDialog.h"

#include "document/CommandIds.h"
#include "document/CommandTable.h"
#include "platform/Clock.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

QStringList Entries(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Clicks the entry whose whole text matches. The click goes to the viewport because visualItemRect
// gives viewport coordinates. A missing entry ends only this helper, before first() is called on
// an empty list; the calling test runs on with the failure recorded.
void ClickEntry(QListWidget* list, const QString& text) {
    const auto items = list->findItems(text, Qt::MatchExactly);
    QVERIFY(!items.isEmpty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(items.first()).center());
}

// Emits the signal directly, so no popup opens and nothing blocks. The tests use it as the
// plainest way to make the form commit its fields while staying on the same person.
void OpenFileMenu(AppFixture& app) {
    emit app.window.Commands()->Menu(int(MenuId::file))->aboutToShow();
}

// A 24-bit bitmap file of one colour.
QString WriteBmp(const QString& path, int width, int height, QColor colour) {
    // Bitmap rows are padded to a multiple of 4 bytes. A width of 40 gives 120 bytes and needs no
    // padding; a width of 41 gives 123, rounded up to 124.
    const int stride = (width * 3 + 3) & ~3;
    QByteArray bytes;
    // Bitmap fields are little-endian, so the low byte goes first, and put32 writes its low half
    // first for the same reason.
    auto put16 = [&bytes](int v) { bytes.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    auto put32 = [&put16](int v) { put16(v & 0xFFFF), put16((v >> 16) & 0xFFFF); };
    bytes.append("BM");
    // The file size is 54 header bytes (14 for the file header, 40 for the info header) plus the
    // pixels: 54 + 120 * 20 = 2454 for a 40 by 20 picture.
    put32(54 + stride * height);
    put32(0);
    put32(54);
    put32(40);
    put32(width);
    // A positive height means rows are stored bottom-up. With a single colour the row order makes
    // no difference.
    put32(height);
    put16(1);
    put16(24);
    for (int i = 0; i < 6; ++i)
        put32(0);
    for (int y = 0; y < height; ++y) {
        // Pixels are stored as blue, green, red. The 0 to 3 zero bytes after each row fill it up
        // to the stride.
        for (int x = 0; x < width; ++x)
            bytes.append(char(colour.blue()))
                .append(char(colour.green()))
                .append(char(colour.red()));
        bytes.append(QByteArray(stride - width * 3, '\0'));
    }
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

} // namespace

// Each private slot runs as a separate test with a fixture of its own. A failed check returns from
// the slot at once, so cleanup must sit in destructors. The message counts are absolute, so they
// hold only if the recorded list is empty when a test starts.
class TestPersonForm : public QObject {
    Q_OBJECT
private slots:
    void firstRefreshCommitsNothing() {
        AppFixture app;
        CPerson& ann = AddPerson(app.doc, "Ann Smith");
        ann.m_born.Parse("1/2/1900");
        // The current person is filled directly instead of through GoToPerson, so the form has not
        // yet shown Ann and its born field holds unrelated text. With LastShown cleared, OnUpdate
        // must load 1/2/1900 over that text; committing first would write 7/4/1900 into Ann's
        // record.
        app.doc.m_current.CopyFrom(ann);
        app.form().BornEdit()->setText(QStringLiteral("7/4/1900"));
        EditPersView::LastShown().clear();
        app.form().OnUpdate();
        QCOMPARE(ann.m_born.Format(), std::string("1/2/1900"));
        QCOMPARE(app.form().BornEdit()->text(), QStringLiteral("1/2/1900"));
        QVERIFY(!app.doc.IsModified());
    }

    void dateTypedThenFileMenuReachesThePerson() {
        AppFixture app;
        CPerson& ann = AddPerson(app.doc, "Ann Smith");
        app.doc.GoToPerson("Ann Smith");
        app.form().BornEdit()->setText(QStringLiteral("7/4/1900"));
        // Still empty here, which proves that the menu below does the storing and not setText.
        QVERIFY(ann.m_born.Format().empty());
        OpenFileMenu(app);
        QCOMPARE(ann.m_born.Format(), std::string("7/4/1900"));
        QVERIFY(app.doc.IsModified());
    }

    void aDateThatCannotBeTakenIsToldAndStaysForCorrection() {
        AppFixture app;
        CPerson& ann = AddPerson(app.doc, "Ann Smith");
        // A partial date, month and year only, is a valid stored value and must survive the
        // rejected input unchanged.
        ann.m_died.Parse("3/1950");
        app.doc.GoToPerson("Ann Smith");
        // 40 is neither a month nor a day, so this text fails whichever way round the date is
        // read.
        app.form().DiedEdit()->setText(QStringLiteral("13/40/1950"));
        OpenFileMenu(app);
        QCOMPARE(ann.m_died.Format(), std::string("3/1950"));
        QVERIFY(!app.doc.IsModified());
        QCOMPARE(MessageBoxes::Shown().size(), size_t(1));
        QVERIFY(MessageBoxes::Shown()[0].text.startsWith(
            QStringLiteral("\"13/40/1950\" cannot be read as a date.\nPlease type the date as ")));
        // A refresh of the same person keeps the text; the message is not repeated for it.
        app.doc.UpdateAllViews();
        OpenFileMenu(app);
        QCOMPARE(app.form().DiedEdit()->text(), QStringLiteral("13/40/1950"));
        QCOMPARE(MessageBoxes::Shown().size(), size_t(1));
        // Corrected, it is stored.
        app.form().DiedEdit()->setText(QStringLiteral("3/1951"));
        OpenFileMenu(app);
        QCOMPARE(ann.m_died.Format(), std::string("3/1951"));
        QCOMPARE(MessageBoxes::Shown().size(), size_t(1));
    }

    void movingOnFromADateThatCannotBeTakenIsStopped() {
        // With today fixed at 5 March 2024, 4/1/2024 read month first is 1 April and lies in the
        // future. Read day first it would be 4 January and be accepted.
        clock_today::SetToday({2024, 3, 5});
        // Restores the clock even when a failed check returns early. It is declared before the
        // fixture and so destroyed after it, which keeps the fixed day in force while the window
        // is torn down.
        struct TodayBack {
            ~TodayBack() { clock_today::ClearToday(); }
        } todayBack;
        AppFixture app;
        app.window.show();
        app.window.activateWindow();
        // Focus changes reach the fields only in an active window, and the message expected below
        // depends on the born field losing focus.
        QVERIFY(QTest::qWaitForWindowActive(&app.window));
        AddPerson(app.doc, "John Smith");
        CPerson& ann = AddPerson(app.doc, "Ann Smith", {"John Smith"});
        app.doc.GoToPerson("Ann Smith");
        app.form().BornEdit()->setFocus();
        QTest::keyClicks(app.form().BornEdit(), QStringLiteral("4/1/2024"));
        // Leaving the field says so at once.
        app.form().DiedEdit()->setFocus();
        QCOMPARE(MessageBoxes::Shown().size(), size_t(1));
        QVERIFY(MessageBoxes::Shown()[0].text.startsWith(
            QStringLiteral("\"4/1/2024\" is a birth date in the future.")));
        // A click on a relative does not move the form away from the typed text.
        ClickEntry(app.form().AncestorsList(), QStringLiteral("John Smith"));
        // Moving to a relative may happen after the click returns, as the QTRY_COMPARE further
        // down allows for. Without this wait the checks could pass before a wrongly queued move
        // had run.
        QTest::qWait(20);
        QCOMPARE(app.doc.m_current.m_strName, std::string("Ann Smith"));
        QCOMPARE(app.form().BornEdit()->text(), QStringLiteral("4/1/2024"));
        QVERIFY(!ann.m_born.IsKnown());
        QCOMPARE(MessageBoxes::Shown().size(), size_t(1));
        // Nor does a command: it would store the form or move it on.
        app.window.Commands()->Execute(cmd::FindNext);
        QCOMPARE(app.doc.m_current.m_strName, std::string("Ann Smith"));
        QCOMPARE(app.form().BornEdit()->text(), QStringLiteral("4/1/2024"));
        QCOMPARE(MessageBoxes::Shown().size(), size_t(1));
        // Nor do the File commands that would save, print, replace or close the database, nor
        // closing the window: no save question comes, the database and the text stay.
        for (int id : {int(cmd::FileNew), int(cmd::FileOpen), int(cmd::FileSave),
                       int(cmd::FileSaveAs), int(cmd::FilePrint), int(cmd::FilePrintPreview),
                       int(cmd::AppExit), int(cmd::FileRecent1)}) {
            app.window.Commands()->Execute(id);
            // The id is passed as the failure text, since otherwise the loop would not show which
            // command replaced the database.
            QVERIFY2(app.doc.LookupPerson("Ann Smith"), qPrintable(QString::number(id)));
            QCOMPARE(app.doc.m_current.m_strName, std::string("Ann Smith"));
            QCOMPARE(app.form().BornEdit()->text(), QStringLiteral("4/1/2024"));
        }
        // close() returns false when the window refuses the close event.
        QVERIFY(!app.window.close());
        QVERIFY(app.window.isVisible());
        QCOMPARE(MessageBoxes::Shown().size(), size_t(1));
        QVERIFY(FileDialogs::ScriptedQuestions().empty());
        // Corrected, the click moves on and the date is stored.
        app.form().BornEdit()->setText(QStringLiteral("4/1/1924"));
        ClickEntry(app.form().AncestorsList(), QStringLiteral("John Smith"));
        QTRY_COMPARE(app.doc.m_current.m_strName, std::string("John Smith"));
        QCOMPARE(ann.m_born.Format(), std::string("4/1/1924"));
    }

    void femaleThenClickOnAnAncestorStoresTheSexFirst() {
        AppFixture app;
        app.window.show();
        AddPerson(app.doc, "John Smith");
        CPerson& ann = AddPerson(app.doc, "Ann Smith", {"John Smith"});
        app.doc.GoToPerson("Ann Smith");
        QVERIFY(app.form().MaleButton()->isChecked());
        QTest::mouseClick(app.form().FemaleButton(), Qt::LeftButton);
        QVERIFY(app.form().FemaleButton()->isChecked());
        QVERIFY(!app.form().MaleButton()->isChecked());
        // In the record 1 stands for male and 0 for female. The cast is needed because QCOMPARE
        // wants both sides of the same type.
        QCOMPARE(ann.m_nSex, int16_t(1)); // the click alone changes only the buttons
        ClickEntry(app.form().AncestorsList(), QStringLiteral("John Smith"));
        QTRY_COMPARE(app.doc.m_current.m_strName, std::string("John Smith"));
        // Ann's record must be written before John becomes the current person; in the other order
        // her choice would be lost or land on him.
        QCOMPARE(ann.m_nSex, int16_t(0));
    }

    void biographyLineBreaksRoundTripUntouched() {
        AppFixture app;
        CPerson& ann = AddPerson(app.doc, "Ann Smith");
        // The mixed breaks are deliberate. The text widget hands back plain \n for both kinds, so
        // a direct comparison with the record would see a change where nobody typed. An untouched
        // text must leave the record alone; an edited one is stored with \r\n throughout.
        ann.m_strBiography = "Line one\r\nLine two\nodd break";
        app.doc.GoToPerson("Ann Smith");
        OpenFileMenu(app);
        QVERIFY(!app.doc.IsModified());
        QCOMPARE(ann.m_strBiography, std::string("Line one\r\nLine two\nodd break"));
        app.form().BiographyEdit()->setPlainText(QStringLiteral("New\nText"));
        OpenFileMenu(app);
        QCOMPARE(ann.m_strBiography, std::string("New\r\nText"));
    }

    void listsLeaveThePersonOutAndSortByTheCollation() {
        AppFixture app;
        AddPerson(app.doc, "Mary Hollowell");
        // Neither the order of adding nor a byte sort gives the expected lists: in UTF-8 Á starts
        // with 0xC3, which would put Ábel after Lucy.
        for (const char* child : {"Lucy Hollowell", "Ábel Hollowell", "Daniel Hollowell"})
            AddPerson(app.doc, child, {"Mary Hollowell"});
        app.doc.GoToPerson("Daniel Hollowell");
        QCOMPARE(Entries(app.form().SiblingsList()),
                 QStringList({QStringLiteral("Ábel Hollowell"), QStringLiteral("Lucy Hollowell")}));
        app.doc.GoToPerson("Mary Hollowell");
        QCOMPARE(Entries(app.form().DescendentsList()),
                 QStringList({QStringLiteral("Ábel Hollowell"), QStringLiteral("Daniel Hollowell"),
                              QStringLiteral("Lucy Hollowell")}));
        QCOMPARE(Entries(app.form().SiblingsList()), QStringList());
        QCOMPARE(app.form().AgeEdit()->text(), QStringLiteral("Age: "));
    }

    void partnerEntriesLeadToThePartner() {
        AppFixture app;
        app.window.show();
        AddPerson(app.doc, "John Smith");
        AddPerson(app.doc, "Jane Doe");
        AddPartner(app.doc, "John Smith", "Jane Doe", "6/1/1950", "");
        app.doc.GoToPerson("John Smith");
        const QStringList entries = Entries(app.form().PartnersList());
        QCOMPARE(entries.size(), 1);
        // Only the start is compared, as the partnership has no end date and the text after "to"
        // is not fixed here.
        QVERIFY(entries.first().startsWith(QStringLiteral("Jane Doe: 6/1/1950 to")));
        ClickEntry(app.form().PartnersList(), entries.first());
        QTRY_COMPARE(app.doc.m_current.m_strName, std::string("Jane Doe"));
        // The name ends at the first colon, so "Ann: x: y" gives "Ann". When nothing stands before
        // the colon, the whole entry comes back instead of an empty name.
        QCOMPARE(EditPersView::PartnerNameOfEntry(": odd"), std::string(": odd"));
        QCOMPARE(EditPersView::PartnerNameOfEntry("Ann: x: y"), std::string("Ann"));
    }

    void anArrowKeyInAListMovesToThatPerson() {
        AppFixture app;
        app.window.show();
        AddPerson(app.doc, "Mary Hollowell");
        AddPerson(app.doc, "Lucy Hollowell", {"Mary Hollowell"});
        AddPerson(app.doc, "Daniel Hollowell", {"Mary Hollowell"});
        app.doc.GoToPerson("Mary Hollowell");
        QListWidget* list = app.form().DescendentsList();
        list->setFocus();
        // Makes row 0, Daniel, current without selecting it, so the Down key has a defined start
        // and lands on row 1, Lucy.
        list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        QTest::keyClick(list, Qt::Key_Down);
        QTRY_COMPARE(app.doc.m_current.m_strName, std::string("Lucy Hollowell"));
    }

    void theButtonsStartTheirCommands() {
        AppFixture app;
        app.window.show();
        // The handler must be registered before the click, because the dialog is opened and
        // finished inside mouseClick; the result is checked right after it with no waiting. The
        // lower-case input also checks that names are capitalised.
        WhenDialogOpens<EnterNameDialog>([](EnterNameDialog* d) {
            d->NameEdit()->setText(QStringLiteral("zoe quinn"));
            d->accept();
        });
        QTest::mouseClick(app.form().findChild<QPushButton*>(QStringLiteral("personButton")),
                          Qt::LeftButton);
        QCOMPARE(app.doc.m_current.m_strName, std::string("Zoe Quinn"));
        WhenDialogOpens<EnterNameDialog>([](EnterNameDialog* d) {
            QVERIFY(d->findChild<QLabel*>(QStringLiteral("promptText"))
                        ->text()
                        .startsWith(QStringLiteral("Enter name for new ancestor: of Zoe Quinn")));
            // The field already holds the surname when the dialog opens, so putting "Max " in
            // front yields "Max Quinn".
            d->NameEdit()->setText(QStringLiteral("Max ") + d->NameEdit()->text());
            d->accept();
        });
        QTest::mouseClick(app.form().findChild<QPushButton*>(QStringLiteral("ancestorsButton")),
                          Qt::LeftButton);
        QCOMPARE(app.doc.m_current.m_ancestors, std::vector<std::string>{"Max Quinn"});
    }

    void nameInBlueAndPictureAgainstTheRightEdge() {
        AppFixture app;
        QTemporaryDir dir;
        CPerson& ann = AddPerson(app.doc, "Ann Smith");
        ann.m_strPicture =
            WriteBmp(dir.filePath(QStringLiteral("red.bmp")), 40, 20, Qt::red).toStdString();
        app.doc.GoToPerson("Ann Smith");
        app.window.show();
        const QImage shot = app.form().grab().toImage();
        const QRect box = app.form().GetPictureRect();
        const int midY = (box.top() + box.bottom() + 1) / 2;
        // At its own size (the box is larger), against the right edge, centred vertically.
        QCOMPARE(shot.pixelColor(box.right() - 1, midY), QColor(Qt::red));
        QCOMPARE(shot.pixelColor(box.right() - 38, midY), QColor(Qt::red));
        QVERIFY(shot.pixelColor(box.right() - 45, midY) != QColor(Qt::red));
        // Smoothed glyph edges blend with the background, so one pure blue pixel in the first 60
        // columns is enough.
        bool blue = false;
        const QRect name = app.form().GetNameRect();
        for (int x = name.left(); x < name.left() + 60 && !blue; ++x)
            for (int y = name.top(); y <= name.bottom() && !blue; ++y)
                blue = shot.pixelColor(x, y) == QColor(0, 0, 255);
        QVERIFY(blue);
    }

    void activationChecksMaleWhenNeitherIsChecked() {
        AppFixture app;
        app.form().MaleButton()->setChecked(false);
        app.form().FemaleButton()->setChecked(false);
        app.window.show();
        QVERIFY(app.form().MaleButton()->isChecked());
        QVERIFY(!app.form().FemaleButton()->isChecked());
    }

    void switchingTheDateOrderKeepsTheTypedDate() {
        AppFixture app;
        CPerson& ann = AddPerson(app.doc, "Ann Smith");
        app.doc.GoToPerson("Ann Smith");
        // Valid in both orders, so a wrong reading would raise no message. The command must store
        // the text as 12 March before it switches the order; switching first would turn it into 3
        // December.
        app.form().BornEdit()->setText(QStringLiteral("3/12/1850"));
        app.window.Commands()->Execute(cmd::AltDateOrder);
        QCOMPARE(ann.m_born.m_nMonth, int16_t(3));
        QCOMPARE(ann.m_born.m_nDay, int16_t(12));
        QCOMPARE(app.form().BornEdit()->text(), QStringLiteral("12/3/1850"));
        // Commits the redrawn text 12/3/1850 under the new order; the month must still be 3.
        OpenFileMenu(app);
        QCOMPARE(ann.m_born.m_nMonth, int16_t(3));
        app.window.Commands()->Execute(cmd::AltDateOrder);
        QCOMPARE(app.form().BornEdit()->text(), QStringLiteral("3/12/1850"));
    }

    void typedDatesAreStoredWhenMovingToAnotherPerson() {
        AppFixture app;
        app.window.show();
        AddPerson(app.doc, "John Smith");
        CPerson& ann = AddPerson(app.doc, "Ann Smith", {"John Smith"});
        app.doc.GoToPerson("Ann Smith");
        QTest::keyClicks(app.form().BornEdit(), QStringLiteral("3/12/1850"));
        QTest::keyClicks(app.form().DiedEdit(), QStringLiteral("6/1/1900"));
        ClickEntry(app.form().AncestorsList(), QStringLiteral("John Smith"));
        QTRY_COMPARE(app.doc.m_current.m_strName, std::string("John Smith"));
        QCOMPARE(ann.m_born.Format(), std::string("3/12/1850"));
        QCOMPARE(ann.m_died.Format(), std::string("6/1/1900"));
        QVERIFY(app.doc.IsModified());
        // And back on the form when the person is shown again.
        app.doc.GoToPerson("Ann Smith");
        QCOMPARE(app.form().BornEdit()->text(), QStringLiteral("3/12/1850"));
        QCOMPARE(app.form().DiedEdit()->text(), QStringLiteral("6/1/1900"));
        // From 12 March 1850 to 1 June 1900 the fiftieth birthday has passed, so the age is 50.
        QCOMPARE(app.form().AgeEdit()->text(), QStringLiteral("Age: 50"));
    }

    void ageIsReachedByTodayOrAtDeath() {
        // Today is 5 March 2024: a birthday later in the year is not reached yet.
        clock_today::SetToday({2024, 3, 5});
        struct TodayBack {
            ~TodayBack() { clock_today::ClearToday(); }
        } todayBack;
        // The dates are month first. 6/1/1950 gives 2024 - 1950 = 74, less one because 1 June is
        // still to come. The third case would give 173 if it were counted to today. An age of zero
        // is shown as blank, the same as an unknown one.
        struct Case {
            const char* born;
            const char* died;
            const char* age;
        } cases[] = {
            {"6/1/1950", "", "Age: 73"},          // alive, birthday still to come
            {"3/5/1950", "", "Age: 74"},          // birthday today
            {"3/12/1850", "6/1/1900", "Age: 50"}, // dead: at death, not by today
            {"6/1/2023", "", "Age: "},            // under one year
            {"", "6/1/1900", "Age: "},            // no birth date
        };
        for (const Case& c : cases) {
            // A new fixture for each case lets the same name be added again and keeps dates from
            // carrying over.
            AppFixture app;
            CPerson& p = AddPerson(app.doc, "Pat Person");
            p.m_born.Parse(c.born);
            p.m_died.Parse(c.died);
            app.doc.GoToPerson("Pat Person");
            QCOMPARE(app.form().AgeEdit()->text(), QString::fromLatin1(c.age));
        }
    }
};

// Supplies main() with a QApplication, which widgets require. The moc file is included after it
// because the Q_OBJECT class is defined in a .cpp file and not in a header.
QTEST_MAIN(TestPersonForm)
#include "test_personform.moc"
