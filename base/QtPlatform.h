#pragma once
// Platform on the Qt event loop: window timers are QTimers, posts are queued
// calls to the UI thread, the beep is QApplication::beep.

#include <QObject>
#include <QTimer>
#include <atomic>
#include <map>
#include <memory>

#include "base/Platform.h"

class QWidget;

namespace zq2 {

class QtPlatform : public QObject, public Platform {
    Q_OBJECT
public:
    explicit QtPlatform(QObject* parent = nullptr);
    ~QtPlatform() override;

    TimerId createTimer(std::function<void()> onTick) override;
    void startTimer(TimerId id, int intervalMs, bool singleShot = false) override;
    void stopTimer(TimerId id) override;
    bool timerActive(TimerId id) const override;
    int timerInterval(TimerId id) const override;
    bool WaitTime(int ms) override;
    void beep() override;
    MessageResult messageBox(const Text& text, const Text& caption, MessageButtons buttons,
                             MessageIcon icon) override;
    void post(std::function<void()> fn) override;
    void wakeUp() override;
    std::int64_t nowMs() const override;

    // Parent window of message boxes.
    void setDialogParent(QWidget* parent) { dialogParent_ = parent; }
    // True while WaitTime pumps events: the idle pass must not run then.
    bool waiting() const { return waitDepth_ > 0; }

private:
    std::map<TimerId, std::unique_ptr<QTimer>> timers_;
    TimerId next_ = 1;
    int waitDepth_ = 0;
    QWidget* dialogParent_ = nullptr;
};

}  // namespace zq2
