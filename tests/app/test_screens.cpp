// The window as a user first sees it: the sample family at the default size and enlarged. With
// KINFOLIO_SCREENSHOT_DIR set, the pictures are saved there for a look by eye.
#include "AboutDialog.h"
#include "AppTestSupport.h"
#include "EditPartnerDialog.h"
#include "EnterNameDialog.h"
#include "FindPersonDialog.h"
#include "HelpWindow.h"
#include "KinfolioApp.h"
#include "PickPersonDialog.h"
#include "QtProgressWindow.h"

#include "document/CAboutDlg.h"
#include "document/CEditPartnerDlg.h"
#include "document/CEnterNameDlg.h"
#include "document/CFindPersonDlg.h"
#include "document/CPickPersonDlg.h"
#include "document/NameMapKeys.h"
#include "document/ProgramOptions.h"

#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace {

void Save(QWidget* widget, const char* name) {
    const QByteArray dir = qgetenv("KINFOLIO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(QString::fromLocal8Bit(dir));
    widget->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name));
}

// KINFOLIO_SCREENSHOT_FILE names another database to look at.
QString SamplePath() {
    const QByteArray other = qgetenv("KINFOLIO_SCREENSHOT_FILE");
    if (!other.isEmpty())
        return QString::fromLocal8Bit(other);
    return QStringLiteral(KINFOLIO_TEST_DATA "/../../samples/family.fam");
}

} // namespace

class TestScreens : public QObject {
    Q_OBJECT
private slots:
    void theSampleFamilyAtTheDefaultSizeAndEnlarged() {
        ResetScripts();
        program_options::ResetToDefaults();
        QTemporaryDir dir;
        KinfolioApp kinfolio(dir.filePath(QStringLiteral("kinfolio.ini")).toStdString());
        QVERIFY(kinfolio.InitInstance({SamplePath()}));
        MainWindow* window = kinfolio.Window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(kinfolio.Document()->GetPersonCount() > 10);
        // A person with relatives and, in the sample family, a picture.
        const bool sample = qEnvironmentVariableIsEmpty("KINFOLIO_SCREENSHOT_FILE");
        for (const auto& entry : kinfolio.Document()->m_mapPersons) {
            const CPerson& p = *entry.value;
            if ((!sample || !p.m_strPicture.empty()) && !p.m_ancestors.empty()) {
                kinfolio.Document()->GoToPerson(p.m_strName);
                break;
            }
        }
        QVERIFY(!sample || kinfolio.Document()->m_picture.GetHandle());
        auto* area = window->findChild<QScrollArea*>(QStringLiteral("formArea"));
        QVERIFY(area);
        QCoreApplication::processEvents();
        // At 640 by 480 the whole form is in view.
        QVERIFY(!area->horizontalScrollBar()->isVisible());
        QVERIFY(!area->verticalScrollBar()->isVisible());
        Save(window, "main-640x480.png");
        window->resize(1024, 768);
        QCoreApplication::processEvents();
        Save(window, "main-1024x768.png");
        window->resize(640, 480);

        CEnterNameDlg fields;
        fields.m_strPrompt = "Enter name for new ancestor: of Ann Smith";
        fields.m_strName = " Smith";
        EnterNameDialog dialog(fields, *kinfolio.Host(), window);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        Save(&dialog, "enter-name.png");
        dialog.reject();

        CFindPersonDlg find;
        find.m_strSearch = "Pendry";
        FindPersonDialog findDialog(find, window);
        findDialog.show();
        Save(&findDialog, "find-person.png");
        findDialog.reject();
        NameMapKeys keys(kinfolio.Document()->m_mapPersons);
        CPickPersonDlg pick;
        pick.m_pNameMap = &keys;
        PickPersonDialog pickDialog(pick, window);
        pickDialog.show();
        Save(&pickDialog, "pick-person.png");
        pickDialog.reject();
        CEditPartnerDlg partner;
        partner.m_strPartner1 = kinfolio.Document()->m_current.m_strName;
        partner.m_strPartner2 = "Walter Pendry";
        EditPartnerDialog partnerDialog(partner, window);
        partnerDialog.show();
        Save(&partnerDialog, "edit-partnership.png");
        partnerDialog.reject();
        CAboutDlg about;
        about.m_nPersons = 18;
        about.m_nPartnerships = 6;
        about.m_nAncestors = 22;
        about.m_nPictures = 6;
        AboutDialog aboutDialog(about, window);
        aboutDialog.show();
        Save(&aboutDialog, "about.png");
        aboutDialog.reject();
        {
            QtProgressWindow progress;
            progress.SetMessage("Importing GEDCOM file...");
            progress.Repaint(42, 0, 100);
            Save(&progress, "progress.png");
        }
        window->ShowHelp(QStringLiteral("form.html"));
        Save(window->Help(), "help.png");
        kinfolio.Document()->SetModifiedFlag(false);
        QVERIFY(kinfolio.ExitInstance());
    }
};

QTEST_MAIN(TestScreens)
#include "test_screens.moc"
