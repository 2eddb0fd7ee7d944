#include "MainWindow.h"

#include <QAction>
#include <QtTest>

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void showsTitleAndQuitsFromFileMenu() {
        MainWindow w;
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Kinfolio"));
        auto* exit = w.findChild<QAction*>(QStringLiteral("actionExit"));
        QVERIFY(exit);
        exit->trigger();
        QVERIFY(!w.isVisible());
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
