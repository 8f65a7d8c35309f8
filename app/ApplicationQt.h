#pragma once
// The application object: catches every error that escapes an event handler and
// runs the protocol engine's idle pass whenever the event loop is about to sleep.

#include <QApplication>
#include <functional>

namespace zq2 {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Called when a handler throws; the program goes on.
    std::function<void()> onUnhandledError;
    // One idle pass; returns true when the loop may sleep. Not run while `paused`
    // says so (a message-pumping wait is in progress).
    void setIdlePass(std::function<bool()> pass, std::function<bool()> paused);

private:
    void aboutToBlock();

    std::function<bool()> idlePass_;
    std::function<bool()> paused_;
    bool inPass_ = false;
};

}  // namespace zq2
