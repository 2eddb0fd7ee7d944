// The help as a user meets it: every page opens, every link leads to a page and a section that
// exist, every page can be reached from the contents, every command, dialog and part of the
// form is explained on a page that names it, and help asked for from a modal dialog can be read
// while the dialog is open.
#include "AppTestSupport.h"
#include "ContextHelpMode.h"
#include "FindPersonDialog.h"
#include "HelpTopics.h"
#include "HelpWindow.h"

#include "document/CommandTable.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QtTest>

namespace {

// Every page, as "name.html".
QStringList Pages() {
    // Read from the resources built into the program, so the pages checked are the ones the help
    // window shows and not files on disk.
    return QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")}, QDir::Files);
}

// Gives an empty string for a page that cannot be opened; callers then simply find no links or
// sections in it.
QString PageText(const QString& page) {
    QFile file(QStringLiteral(":/help/") + page);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Works on the raw page text, so a section counts only when its anchor is written exactly in this
// form, with the name as first attribute in double quotes.
QSet<QString> Anchors(const QString& html) {
    QSet<QString> anchors;
    static const QRegularExpression re(QStringLiteral("<a name=\"([^\"]+)\""));
    for (const auto& m : re.globalMatch(html))
        anchors.insert(m.captured(1));
    return anchors;
}

// Every link of the page as a topic, "page.html" or "page.html#section"; links that leave the
// help keep their whole address.
QStringList Links(const QString& page) {
    QStringList links;
    static const QRegularExpression re(QStringLiteral("href=\"([^\"]*)\""));
    // Links are resolved as a browser would, against the page they stand on. On form.html, a bare
    // "#lists" becomes "form.html#lists", and a link to "index.html" stays "index.html". The
    // pattern takes every href attribute, not just those of anchors.
    const QUrl base(QStringLiteral("qrc:/help/") + page);
    for (const auto& m : re.globalMatch(PageText(page))) {
        const QUrl target = base.resolved(QUrl(m.captured(1)));
        // Inside the help just the file name is kept, which is the form topics have elsewhere. An
        // outside address stays whole, and since it is no file of the help, Missing() reports it
        // as a missing page.
        QString topic = target.scheme() == QStringLiteral("qrc")
                            ? target.path().section(QLatin1Char('/'), -1)
                            : target.toString();
        if (target.hasFragment())
            topic += QLatin1Char('#') + target.fragment();
        links << topic;
    }
    return links;
}

// Empty when the topic's page and section exist; what is missing otherwise.
QString Missing(const QString& topic) {
    const QString page = topic.section(QLatin1Char('#'), 0, 0);
    // Empty for a topic without "#", in which case only the page itself has to exist.
    const QString section = topic.section(QLatin1Char('#'), 1);
    if (!QFile::exists(QStringLiteral(":/help/") + page))
        return QStringLiteral("no page ") + page;
    if (!section.isEmpty() && !Anchors(PageText(page)).contains(section))
        return QStringLiteral("no section ") + topic;
    return {};
}

// The menu text as the menu shows it, without its mnemonic and shortcut.
QString PlainMenuText(const char* text) {
    // The shortcut follows a tab, and the ampersand marks the mnemonic: "&Open", a tab and
    // "Ctrl+O" come out as "Open".
    QString t = QString::fromUtf8(text).section(QLatin1Char('\t'), 0, 0);
    t.remove(QLatin1Char('&'));
    return t;
}

} // namespace

// The slots fall into two groups: some read the page sources directly and compare them with the
// command table and topic functions, the others drive a real help window.
class TestHelpWindow : public QObject {
    Q_OBJECT
private slots:
    void everyPageOpensWithATitle() {
        const QStringList pages = Pages();
        // Guards the loop: with the resources not built in, there would be no pages and every
        // check below would pass unrun.
        QVERIFY(pages.size() >= 20);
        HelpWindow window;
        for (const QString& page : pages) {
            window.ShowTopic(page);
            QCOMPARE(window.CurrentTopic(), page);
            QVERIFY2(!window.Browser()->documentTitle().isEmpty(), qPrintable(page));
            // A floor on the readable text, so that a page with a title but hardly any content
            // fails.
            QVERIFY2(window.Browser()->toPlainText().size() > 200, qPrintable(page));
            QVERIFY(window.windowTitle().endsWith(window.Browser()->documentTitle()));
            // The page's style sheet was found and applied: the headings take its colour.
            QVERIFY2(window.Browser()->document()->toHtml().contains(QStringLiteral("#1f3a68")),
                     qPrintable(page));
        }
        window.close();
    }

    void everyLinkLeadsToAPageAndSection() {
        for (const QString& page : Pages())
            for (const QString& link : Links(page)) {
                const QString missing = Missing(link);
                QVERIFY2(missing.isEmpty(), qPrintable(page + QStringLiteral(": ") + missing));
            }
    }

    void everyPictureIsInTheHelp() {
        static const QRegularExpression re(QStringLiteral("<img src=\"([^\"]*)\""));
        int pictures = 0;
        for (const QString& page : Pages())
            for (const auto& m : re.globalMatch(PageText(page))) {
                ++pictures;
                // Picture paths are taken as relative to the help folder. Loading the image also
                // catches a file that exists but cannot be decoded.
                const QImage image(QStringLiteral(":/help/") + m.captured(1));
                QVERIFY2(!image.isNull(), qPrintable(page + QStringLiteral(": ") + m.captured(1)));
            }
        // Keeps the test from passing when the pattern matches nothing at all.
        QVERIFY(pictures >= 3);
    }

    void everyPageCanBeReachedFromTheContents() {
        // Walks the links from the contents page. A page is marked as seen when it is queued, not
        // when it is read, so pages linking to each other are queued once and the loop ends.
        QSet<QString> seen{help_topics::kIndex};
        QStringList todo{help_topics::kIndex};
        while (!todo.isEmpty())
            for (const QString& link : Links(todo.takeLast())) {
                // The section is cut off, so links to several sections of one page count as one
                // page. Targets without links of their own, such as outside addresses, are dead
                // ends.
                const QString page = link.section(QLatin1Char('#'), 0, 0);
                if (!seen.contains(page)) {
                    seen.insert(page);
                    todo << page;
                }
            }
        for (const QString& page : Pages())
            QVERIFY2(seen.contains(page), qPrintable(page));
    }

    void everyMenuCommandIsExplainedUnderItsMenuText() {
        for (const CommandInfo& c : CommandTable()) {
            if (c.kind == MenuItemKind::separator)
                continue;
            const QString topic = help_topics::ForCommand(c.id);
            // Added to failure messages, so that a failing entry can be found by its id and topic.
            const QString what = QString::number(c.id) + QLatin1Char(' ') + topic;
            QVERIFY2(Missing(topic).isEmpty(), qPrintable(what));
            // Each entry except a separator needs an existing topic; the heading check below is
            // for plain commands that stand in a menu.
            if (c.menu == MenuId::none || c.kind != MenuItemKind::command)
                continue;
            // The section's heading begins with the text of the menu item.
            const QString html = PageText(topic.section(QLatin1Char('#'), 0, 0));
            // These commands need a topic with a section: without "#" the anchor name would be
            // empty and the search would fail.
            const QString anchor =
                QStringLiteral("<a name=\"%1\"></a>").arg(topic.section(QLatin1Char('#'), 1));
            const qsizetype at = html.indexOf(anchor);
            QVERIFY2(at >= 0, qPrintable(what));
            // The heading text must follow the anchor directly, with no space or tag between. It
            // may go on after the menu text, as only the beginning is compared.
            QVERIFY2(html.mid(at + anchor.size()).startsWith(PlainMenuText(c.text)),
                     qPrintable(what + QStringLiteral(": ") + PlainMenuText(c.text)));
        }
        // The entries of the recent file list share one section; this id is three after the first.
        // An id that no command has leads to the contents page.
        QCOMPARE(help_topics::ForCommand(cmd::FileRecent1 + 3),
                 QStringLiteral("commands-file.html#recent"));
        QCOMPARE(help_topics::ForCommand(12345), help_topics::kIndex);
    }

    void everyDialogAndPartOfTheFormHasItsSection() {
        for (const QString& topic :
             {help_topics::kFindPerson, help_topics::kEnterName, help_topics::kPickPerson,
              help_topics::kEditPartner, help_topics::kAbout, help_topics::kProgress,
              help_topics::kReportSetup, help_topics::kPeopleSelection,
              help_topics::kTreeChartOptions, help_topics::kUsingHelp, help_topics::kForm})
            QVERIFY2(Missing(topic).isEmpty(), qPrintable(topic));
        // Object names of the form's widgets, which is how ForFormWidget tells them apart.
        // Renaming a widget in the form means changing it here and in the topics.
        const char* widgets[] = {"bornEdit",       "diedEdit",          "ageEdit",
                                 "maleButton",     "femaleButton",      "ancestorsList",
                                 "siblingsList",   "descendentsList",   "partnersList",
                                 "biographyEdit",  "personButton",      "ancestorsButton",
                                 "siblingsButton", "descendentsButton", "partnersButton"};
        for (const char* name : widgets) {
            const QString topic = help_topics::ForFormWidget(QString::fromLatin1(name));
            // The general topic of the form is what an unlisted name gets, so receiving it here
            // means the widget has no section of its own.
            QVERIFY2(topic != help_topics::kForm, name);
            QVERIFY2(Missing(topic).isEmpty(), qPrintable(topic));
        }
        QCOMPARE(help_topics::ForFormWidget(QStringLiteral("personForm")), help_topics::kForm);
    }

    void everyReportKindHasItsPageWithAPictureOfAPage() {
        for (int kind = 0; kind < 7; ++kind) {
            const QString topic = help_topics::ForReportKind(kind);
            QVERIFY2(Missing(topic).isEmpty(), qPrintable(topic));
        }
        // Kinds run from 0 to 6; 7 is the first number past them and gets the report setup topic
        // instead.
        QCOMPARE(help_topics::ForReportKind(7), help_topics::kReportSetup);
        // Each report's page shows a picture of one of its pages.
        for (int kind = 0; kind < 7; ++kind) {
            const QString page = help_topics::ForReportKind(kind).section(QLatin1Char('#'), 0, 0);
            // Kinds explained together on this shared page are passed over; only a report with its
            // own page has to show a picture.
            if (page == QStringLiteral("report-kinds.html"))
                continue;
            const QString html = PageText(page);
            const qsizetype at = html.indexOf(QStringLiteral("src=\"images/"));
            QVERIFY2(at >= 0, qPrintable(page));
            // Skips the five characters of src=" and reads up to the closing quote, leaving a path
            // that begins with "images/".
            const QString picture = html.mid(at + 5).section(QLatin1Char('"'), 0, 0);
            QVERIFY2(!QImage(QStringLiteral(":/help/") + picture).isNull(), qPrintable(picture));
        }
    }

    void backAndForwardMoveThroughThePagesRead() {
        HelpWindow window;
        window.ShowTopic(help_topics::kIndex);
        // A topic with a section, so that going back and forward is shown to restore the place in
        // the page and not just the page.
        window.ShowTopic(QStringLiteral("commands-person.html#add-ancestor"));
        QCOMPARE(window.CurrentTopic(), QStringLiteral("commands-person.html#add-ancestor"));
        window.Browser()->backward();
        QCOMPARE(window.CurrentTopic(), help_topics::kIndex);
        window.Browser()->forward();
        QCOMPARE(window.CurrentTopic(), QStringLiteral("commands-person.html#add-ancestor"));
        window.close();
    }

    void contextHelpOnAPartOfTheFormOpensItsSection() {
        // A plain window is enough here, because the topics are chosen by object name. It has no
        // name of its own, so a click on its bare surface gives the form's general topic.
        QWidget window;
        auto* born = new QLineEdit(&window);
        born->setObjectName(QStringLiteral("bornEdit"));
        auto* list = new QListWidget(&window);
        list->setObjectName(QStringLiteral("siblingsList"));
        // Both children start in the top left corner; moving the list down keeps it from covering
        // the line edit.
        list->move(0, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ContextHelpMode mode(&window);
        QSignalSpy chosen(&mode, &ContextHelpMode::topicChosen);

        // Entered again before each click, as a click ends the mode; the last check confirms that
        // it is off after the third.
        mode.Enter();
        // The click lands on the list's inner viewport, which is not the widget named
        // "siblingsList", so the topic has to be found through the widget's parent.
        QTest::mouseClick(list->viewport(), Qt::LeftButton);
        mode.Enter();
        QTest::mouseClick(born, Qt::LeftButton);
        mode.Enter();
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(150, 5));
        QCOMPARE(chosen.count(), 3);
        QCOMPARE(chosen.at(0).first().toString(), QStringLiteral("form.html#lists"));
        QCOMPARE(chosen.at(1).first().toString(), QStringLiteral("form.html#dates"));
        QCOMPARE(chosen.at(2).first().toString(), help_topics::kForm);
        QVERIFY(!mode.IsActive());
    }

    void f1InAModalDialogShowsHelpThatCanBeReadBesideIt() {
        AppFixture app;
        bool checked = false;
        WhenDialogOpens<FindPersonDialog>([&](FindPersonDialog* dialog) {
            // A failed QVERIFY returns from this callback at once. The guard closes the dialog on
            // that path too; otherwise Execute below would never return and the test would hang.
            const auto close = qScopeGuard([dialog] { dialog->reject(); });
            // Waits until the dialog is the active window, so that the key press reaches it as a
            // user's would.
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            QTest::keyClick(dialog->SearchEdit(), Qt::Key_F1);
            // The dialog blocks every window but its own, so the help is one of its own.
            auto* help = dialog->findChild<HelpWindow*>();
            QVERIFY(help);
            QVERIFY(help->isVisible());
            // A child of the dialog by ownership, yet a window by itself, so it can stand beside
            // the dialog.
            QVERIFY(help->isWindow());
            QCOMPARE(help->CurrentTopic(), help_topics::kFindPerson);
            QCOMPARE(HelpWindow::OfModalDialog(), help);
            checked = true;
        });
        app.window.Commands()->Execute(cmd::FindPerson);
        // Fails when the callback never ran or returned early at one of its checks.
        QVERIFY(checked);
        // Closing the dialog must also clear the record of its help window, or later callers would
        // be handed a pointer to a window that is gone.
        QCOMPARE(HelpWindow::OfModalDialog(), nullptr);
        // Help asked for with no dialog open goes to the program's one help window.
        app.window.Commands()->Execute(cmd::HelpIndex);
        // With no parent, this help window does not depend on any dialog's lifetime.
        QVERIFY(!app.window.Help()->parentWidget());
        QCOMPARE(app.window.Help()->CurrentTopic(), help_topics::kIndex);
    }
};

QTEST_MAIN(TestHelpWindow)
#include "test_helpwindow.moc"
