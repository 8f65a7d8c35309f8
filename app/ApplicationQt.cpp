/*
 * Subclasses QApplication so an exception from any event handler calls onUnhandledError instead of
 * ending the program, and runs a supplied idle pass each time the event loop is about to block,
 * unless paused or already inside one.
 */
#include "app/ApplicationQt.h"

#include <QAbstractEventDispatcher>
#include <QThread>

#include "base/AccessibleNames.h"

namespace zq2 {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    installAccessibleNames();
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (onUnhandledError) onUnhandledError();
        return false;
    }
}

void Application::setIdlePass(std::function<bool()> pass, std::function<bool()> paused) {
    idlePass_ = std::move(pass);
    paused_ = std::move(paused);
    auto* dispatcher = QAbstractEventDispatcher::instance(thread());
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &Application::aboutToBlock,
            static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::UniqueConnection));
}

void Application::aboutToBlock() {
    // inPass_ stops a pass that pumps events from starting another inside itself.
    if (!idlePass_ || inPass_ || (paused_ && paused_())) return;
    inPass_ = true;
    bool done = true;
    try {
        done = idlePass_();
    } catch (...) {
        if (onUnhandledError) onUnhandledError();
    }
    inPass_ = false;
    // Not done: come straight back instead of sleeping.
    if (!done) QAbstractEventDispatcher::instance(thread())->wakeUp();
}

}  // namespace zq2
