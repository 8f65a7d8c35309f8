/*
 * Creates and names the application, builds the program, hooks its idle pass into the event loop,
 * starts it with the executable's path, then runs the loop until exit.
 */
#include "app/ApplicationQt.h"
#include "app/ProgramGui.h"

int main(int argc, char** argv) {
    zq2::Application app(argc, argv);
    zq2::Application::setApplicationName(QStringLiteral("ZQ-2 - Evaluation software program"));
    zq2::Program program;
    program.attach(app);
    program.start(zq2::Application::applicationFilePath().toStdString());
    return app.exec();
}
