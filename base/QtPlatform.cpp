/*
 * Implements Platform with Qt for the running program. Timers are QTimers owned by a map keyed by
 * increasing ids. WaitTime pumps the event loop in 10-millisecond slices until the time has
 * passed. Message boxes translate the core's button and icon enums to QMessageBox and its result
 * back. post and wakeUp hand work to the thread this object lives in.
 */
#include "base/QtPlatform.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QMetaObject>
#include <QString>
#include <QThread>
#include <chrono>

namespace zq2 {

namespace {
QString qs(const Text& t) {
    // Text is read as UTF-16 code units; its length is narrowed to int.
    return QString::fromUtf16(t.data(), static_cast<int>(t.size()));
}
}  // namespace

QtPlatform::QtPlatform(QObject* parent) : QObject(parent) {}
QtPlatform::~QtPlatform() = default;

TimerId QtPlatform::createTimer(std::function<void()> onTick) {
    // Ids come from next_ and are not reused, so a removed timer's id never points at another
    // timer.
    TimerId id = next_++;
    auto timer = std::make_unique<QTimer>();
    // With this as the context object, ticks stop when the QtPlatform is destroyed.
    QObject::connect(timer.get(), &QTimer::timeout, this, std::move(onTick));
    timers_[id] = std::move(timer);
    return id;
}

void QtPlatform::startTimer(TimerId id, int intervalMs, bool singleShot) {
    // at throws std::out_of_range for an id that createTimer never returned.
    QTimer* t = timers_.at(id).get();
    t->setSingleShot(singleShot);
    t->start(intervalMs);
}

void QtPlatform::stopTimer(TimerId id) {
    timers_.at(id)->stop();
}
bool QtPlatform::timerActive(TimerId id) const {
    return timers_.at(id)->isActive();
}
int QtPlatform::timerInterval(TimerId id) const {
    return timers_.at(id)->interval();
}

bool QtPlatform::WaitTime(int ms) {
    // waitDepth_ counts the waits in progress; a processed event may start another wait inside
    // this one.
    ++waitDepth_;
    QElapsedTimer clock;
    clock.start();
    // Each pass processes events for up to 10 milliseconds and then sleeps 10, so the wait can run
    // past ms by about one slice.
    while (clock.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    --waitDepth_;
    return true;
}

void QtPlatform::beep() {
    QApplication::beep();
}

MessageResult QtPlatform::messageBox(const Text& text, const Text& caption, MessageButtons buttons,
                                     MessageIcon icon) {
    QMessageBox::StandardButtons std = QMessageBox::Ok;
    switch (buttons) {
        case MessageButtons::Ok:
            std = QMessageBox::Ok;
            break;
        case MessageButtons::OkCancel:
            std = QMessageBox::Ok | QMessageBox::Cancel;
            break;
        case MessageButtons::YesNo:
            std = QMessageBox::Yes | QMessageBox::No;
            break;
        case MessageButtons::YesNoCancel:
            std = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
            break;
    }
    QMessageBox::Icon qicon = QMessageBox::NoIcon;
    switch (icon) {
        case MessageIcon::None:
            qicon = QMessageBox::NoIcon;
            break;
        case MessageIcon::Information:
            qicon = QMessageBox::Information;
            break;
        case MessageIcon::Warning:
            qicon = QMessageBox::Warning;
            break;
        case MessageIcon::Error:
            qicon = QMessageBox::Critical;
            break;
        case MessageIcon::Question:
            qicon = QMessageBox::Question;
            break;
    }
    // An empty caption uses the application's name as the window title.
    QMessageBox box(qicon, caption.empty() ? QApplication::applicationName() : qs(caption),
                    qs(text), std, dialogParent_);
    switch (box.exec()) {
        case QMessageBox::Yes:
            return MessageResult::Yes;
        case QMessageBox::No:
            return MessageResult::No;
        case QMessageBox::Cancel:
            return MessageResult::Cancel;
        // Ok and any other result, such as a button not listed here, map to Ok.
        default:
            return MessageResult::Ok;
    }
}

void QtPlatform::post(std::function<void()> fn) {
    // A queued invocation runs fn in this object's thread through its event queue, so posts from
    // one thread run in the order they were posted.
    QMetaObject::invokeMethod(this, std::move(fn), Qt::QueuedConnection);
}

void QtPlatform::wakeUp() {
    // The dispatcher belongs to the object's thread, so a call from another thread wakes the UI
    // loop.
    if (auto* d = QAbstractEventDispatcher::instance(thread())) d->wakeUp();
}

std::int64_t QtPlatform::nowMs() const {
    using namespace std::chrono;
    // steady_clock never goes backwards, unlike the wall clock.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace zq2
