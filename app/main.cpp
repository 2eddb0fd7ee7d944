#include "KinfolioApp.h"
#include "MainWindow.h"

#include <QApplication>

#include <csignal>

int main(int argc, char** argv) {
    // Past the process's file size limit a write fails and the save says so; by default the
    // signal would end the program and take the unsaved database with it.
    std::signal(SIGXFSZ, SIG_IGN);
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
