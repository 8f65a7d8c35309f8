#pragma once
// The one application object of the widget tests, made by whichever test runs first.

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "app/ApplicationQt.h"

namespace zq2::test {

inline Application& guiApplication() {
    static int argc = 1;
    static char name[] = "test_gui";
    static char* argv[] = {name, nullptr};
    static Application* instance = new Application(argc, argv);  // lives to the end of the run
    return *instance;
}

// Runs the event loop (and so the idle pass) until done() or maxMs (10 s).
template <typename Done>
bool pumpUntil(Done done, int maxMs = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < maxMs) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}

}  // namespace zq2::test
