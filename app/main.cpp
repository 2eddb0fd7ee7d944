#include "KinfolioApp.h"
#include "MainWindow.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kinfolio"));
    QApplication::setApplicationVersion(QStringLiteral("1.08"));
    // The help window may still be open; the program ends when the main window has closed.
    QApplication::setQuitOnLastWindowClosed(false);

    KinfolioApp kinfolio;
    QStringList args = QApplication::arguments();
    args.removeFirst();
    if (!kinfolio.InitInstance(args))
        return 1;
    QObject::connect(kinfolio.Window(), &MainWindow::windowClosed, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    const int result = app.exec();
    kinfolio.ExitInstance();
    return result;
}
