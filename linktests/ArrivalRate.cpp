/*
 * Drives a packet arrival-rate test over the command queue with three platform timers. First a
 * probe line is sent and a 100 ms interval timer measures the round trip, each tick widening the
 * send interval, while a one-second timer gives up after kTimeoutSeconds ticks. Starting the test
 * sends the line with its route, then one more on each send-timer tick until packetCount_ lines
 * are out. Echo counts update the rate display, and record_ logs the send and echo times for the
 * summary and the CSV export.
 */
#include "linktests/ArrivalRate.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "console/Terminal.h"
#include "linktests/ArrivalRateTexts.h"

namespace zq2 {

ArrivalRate::ArrivalRate(SharedState& state, CommandQueue& queue, Platform& platform,
                         Services services, ArrivalRateView& view)
    : state_(state), queue_(queue), platform_(platform), services_(services), view_(view) {
    // Each callback captures this, so the timers belong to this object and fire its tick methods.
    sendTimer_ = platform_.createTimer([this] { sendTick(); });
    intervalTimer_ = platform_.createTimer([this] { intervalTick(); });
    timeoutTimer_ = platform_.createTimer([this] { timeoutTick(); });
    // The interval button and the start toggle stay disabled until a setting is composed and an
    // interval has been measured.
    view_.enableIntervalButton(false);
    view_.setIntervalHint(kIntervalButton.hint);
    view_.showInterval(interval_);
    view_.showRoundTrip(0);
    view_.showSentCount(u"0");
    view_.showStartToggle(false);
    view_.enableStartToggle(false);
}

Text ArrivalRate::rateText(int p, int r) {
    // Halves the loss share and subtracts it from 100: with p = 10 sent and r = 8 received, 100 -
    // 2/10 * 50 gives 90.
    const double rate = 100.0 - static_cast<double>(p - r) / p * 50;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", rate);
    return fromUtf8(buf);
}

// One test line, sent as the console's send buttons send: at the next opportunity.
void ArrivalRate::send(const Text& line) {
    state_.UserCommandPending = 1;
    queue_.ResponseDone = 1;
    queue_.CommandOut({line});
}

void ArrivalRate::sendCharacterSetting() {
    services_.composer.showModal();
    // The composed character setting becomes the test line, prefixed with @CP, and is reused by
    // every later send.
    PacketData = u"@CP" + services_.composer.output().ComposerData;
    services_.screen.ScreenWrite(u">" + PacketData + u"\r\n");
    services_.screen.ScreenWrite(Text(kPacketDataChosen) + u"\r\n");
    routeShown(services_.route.RouteText());
    services_.terminal.setLineText(1, Text());
    view_.enableIntervalButton(true);
}

void ArrivalRate::acquireInterval() {
    record_.close();
    // A probe goes out only in command mode; the counts below are cleared and SentCount set to 1
    // either way.
    if (state_.OperatingMode.load() == ModeCommand) {
        send(PacketData + u"/" + services_.route.RouteText());
        platform_.startTimer(intervalTimer_, 100);
        view_.showRoundTrip(0);
        IntervalTicks = 0;
        TimeoutTicks = 0;
        platform_.startTimer(timeoutTimer_, 1000);
    }
    clearCounts();
    SentCount = 1;
}

void ArrivalRate::clearCounts() {
    view_.showRate(u"0");
    view_.showReceived(u"0");
    services_.PacketCount = 0;
}

void ArrivalRate::intervalTick() {
    ++IntervalTicks;
    const int elapsed = IntervalTicks * 100;
    view_.showRoundTrip(elapsed);
    // The interval follows the elapsed time: on the third tick elapsed is 300, so the interval
    // becomes 320 for @CP00 and 800 for any other setting.
    setInterval(PacketData == u"@CP00" ? elapsed + 20 : elapsed + 500);
    // The time-out keeps counting until an echo arrives (stopIntervalTimer), so that a
    // route that never answers is reported after 15 seconds.
    view_.enableStartToggle(true);
}

void ArrivalRate::setInterval(int ms) {
    view_.showInterval(ms);
    // Changing the interval ends any running test and stops the send timer, so a test never runs
    // on an interval it was not started with.
    intervalChanged(ms);
}

void ArrivalRate::intervalChanged(int ms) {
    interval_ = std::max(0, ms);
    switchOff();
    platform_.stopTimer(sendTimer_);
}

void ArrivalRate::timeoutTick() {
    // Ticks once a second, so the message comes after kTimeoutSeconds ticks without
    // stopIntervalTimer being called.
    if (++TimeoutTicks < kTimeoutSeconds) return;
    platform_.stopTimer(timeoutTimer_);
    platform_.beep();
    platform_.messageBox(kTimeoutMessage);
    reset();
}

void ArrivalRate::reset() {
    record_.close();
    platform_.stopTimer(intervalTimer_);
    IntervalTicks = 0;
    setInterval(0);
    view_.showRoundTrip(0);
    view_.showSentCount(u"0");
    platform_.stopTimer(timeoutTimer_);
    TimeoutTicks = 0;
    platform_.stopTimer(sendTimer_);
    SentCount = 0;
    view_.showRate(u"0");
    view_.showReceived(u"0");
}

// A repeated on-toggle while running is ignored, so the first packet is not sent twice.
void ArrivalRate::startToggled(bool on) {
    if (!on) {
        switchOff();
        return;
    }
    if (running_) return;
    running_ = true;
    view_.showStartToggle(true);
    record_.start(platform_.nowMs());
    if (state_.OperatingMode.load() == ModeCommand) {
        // The route is fixed here, so every packet of this run carries the same line even if the
        // route changes during it.
        TestCommandWithRoute = PacketData + u"/" + services_.route.RouteText();
        send(TestCommandWithRoute);
        record_.sent(platform_.nowMs());
    }
    clearCounts();
    // A zero interval never ticks, as a window timer of interval 0 does not.
    if (interval_ > 0) platform_.startTimer(sendTimer_, interval_);
    // The packet sent above counts as the first; with packetCount_ 3, two ticks send packets 2 and
    // 3 and the third tick switches off.
    SentCount = 1;
    view_.showSentCount(u"1");
    showSummary();
}

void ArrivalRate::switchOff() {
    // Only a running test is stopped, so repeated calls from setInterval or intervalInvalidated
    // leave the display alone.
    if (!running_) return;
    running_ = false;
    view_.showStartToggle(false);
    platform_.stopTimer(sendTimer_);
    SentCount = 0;
    view_.showSentCount(u"0");
}

void ArrivalRate::sendTick() {
    if (SentCount >= packetCount_) {
        switchOff();
        return;
    }
    if (state_.OperatingMode.load() == ModeCommand) {
        send(TestCommandWithRoute);
        record_.sent(platform_.nowMs());
    }
    ++SentCount;
    view_.showSentCount(decimal(SentCount));
    showSummary();
}

void ArrivalRate::packetCountChanged(int count) {
    // Clamped to at least 1, which also keeps the divisor in rateText above zero.
    packetCount_ = std::max(1, count);
    view_.showSentCount(u"0");
}

void ArrivalRate::stopIntervalTimer() {
    platform_.stopTimer(intervalTimer_);
    platform_.stopTimer(timeoutTimer_);
}

void ArrivalRate::packetCounted(int packetCount) {
    view_.showReceived(decimal(packetCount));
    // The rate uses the configured packet count, not SentCount, so it assumes a finished run.
    view_.showRate(rateText(packetCount_, packetCount));
    record_.echoed(platform_.nowMs());
    showSummary();
}

void ArrivalRate::intervalInvalidated() {
    // Without a valid interval neither a new interval nor a run may be started.
    view_.enableIntervalButton(false);
    switchOff();
    view_.enableStartToggle(false);
}

void ArrivalRate::routeShown(const Text& routeText) {
    view_.setIntervalHint(kIntervalHintWithRoute + routeText);
}

void ArrivalRate::showSummary() {
    view_.showSummary(record_.summary());
}

void ArrivalRate::saveCsv() {
    const std::optional<std::string> path = view_.askCsvPath();
    if (!path) return;
    // Binary mode keeps the CSV line endings exactly as record_ produced them.
    std::ofstream file(*path, std::ios::binary | std::ios::trunc);
    file << record_.csv();
    file.close();
    // Checked after close, so a failed open, write or final flush all lead to the message.
    if (!file) {
        platform_.beep();
        platform_.messageBox(kCsvWriteFailed + fromUtf8(*path));
    }
}

}  // namespace zq2
