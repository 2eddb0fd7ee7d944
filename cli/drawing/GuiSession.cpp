#include "cli/drawing/GuiSession.h"

#include <QGuiApplication>

void EnsureGuiSession() {
    if (QGuiApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "kinfolio-cli";
    static char* argv[] = {name, nullptr};
    // Kept to the end of the process: Qt cannot make a second one after the first has gone.
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}
