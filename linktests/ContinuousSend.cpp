/*
 * Turns the continuous-transmission controls into commands, either on the terminal's input lines
 * or through the CommandQueue, with two platform timers repeating the sequential and command
 * sends. Both ticks do nothing unless SharedState's OperatingMode is ModeCommand, so in another
 * mode the timers keep running but send nothing. SequenceCounter is shared by both repeaters:
 * stopping the sequential send sets it to 1, and stopping the command send sets it to 0.
 * PacketData is the arrival-rate test's string, which dataSetting replaces with the composer's
 * output.
 */
#include "linktests/ContinuousSend.h"

#include <algorithm>

#include "console/Terminal.h"

namespace zq2 {

namespace {

// Upper-case hex of at least two digits ("@CT" with 2560 s or more takes three).
Text hexAtLeast2(unsigned value) {
    // Example: 300 is 0x12C; the high byte 1 gives "01", whose last digit "1" is followed by "2C",
    // making "12C".
    return value > 0xFF ? hex2(value >> 8).substr(1) + hex2(value & 0xFF) : hex2(value);
}

}  // namespace

ContinuousSend::ContinuousSend(SharedState& state, CommandQueue& queue, Platform& platform,
                               Services services, ContinuousSendView& view)
    : state_(state), queue_(queue), platform_(platform), services_(services), view_(view) {
    sequentialTimer_ = platform_.createTimer([this] { sequentialTick(); });
    commandTimer_ = platform_.createTimer([this] { commandTick(); });
}

Text ContinuousSend::testDataCommand() const {
    // The time is sent in tens of seconds, and negative values count as 0. For example, 10 s gives
    // "@CT01", 15 s also gives "@CT01", and 2560 s gives "@CT100".
    return u"@CT" + hexAtLeast2(static_cast<unsigned>(std::max(0, testTime_) / 10));
}

void ContinuousSend::sourceToggled(bool on) {
    queue_.ResponseDone = 1;
    view_.showSourceToggle(on);
    if (on) {
        services_.terminal.setLineText(2, testDataCommand());
        services_.terminal.SendLine(2);
    } else {
        queue_.CommandOut({u"@CTOF"});
    }
}

void ContinuousSend::destinationStart() {
    queue_.ResponseDone = 1;
    // The fixed "05" is the length of a five-character "@CT" command, so it holds only while the
    // time is under 2560 s.
    services_.terminal.setLineText(
        2, u"@DT05" + testDataCommand() + u"/C" + services_.route.RouteText());
    services_.terminal.SendLine(2);
}

void ContinuousSend::dataSetting() {
    services_.composer.showModal();
    // PacketData is read from the composer's output once showModal returns, and both lines are
    // then echoed to the screen.
    services_.PacketData = services_.composer.output().ComposerData;
    services_.screen.ScreenWrite(Text(kPacketDataSet) + u"\r\n");
    services_.screen.ScreenWrite(kPacketDataPrefix + services_.PacketData + u"\r\n");
}

void ContinuousSend::sequentialToggled(bool on) {
    if (!on) {
        view_.showSequentialToggle(false);
        platform_.stopTimer(sequentialTimer_);
        // Stopping sets the counter to 1 for the next run; a refused start below leaves it
        // untouched.
        SequenceCounter = 1;
        return;
    }
    // Without a route the start is refused: the toggle is shown unchecked again, with a beep and a
    // message.
    if (services_.route.RouteText().empty()) {
        view_.showSequentialToggle(false);
        platform_.beep();
        services_.screen.ScreenWrite(Text(kSetRouteMessage) + u"\r\n");
        return;
    }
    view_.showSequentialToggle(true);
    queue_.ResponseDone = 1;
    // The interval is at least 1 ms, so a spinner value of 0 or less cannot reach the timer.
    platform_.startTimer(sequentialTimer_, std::max(1, sequentialInterval_));
}

void ContinuousSend::sendOne(const Text& line) {
    queue_.ResponseDone = 1;
    queue_.CommandOut({line});
}

// The carried data is "<nnnn>" and PacketData; its length is counted from what is carried,
// so that the start value and a composer size moved after generation still match.
void ContinuousSend::sequentialTick() {
    if (state_.OperatingMode.load() != ModeCommand) return;
    const Text carried =
        u"<" + hex4(static_cast<unsigned>(SequenceCounter) & 0xFFFF) + u">" + services_.PacketData;
    // Two hex length digits can express at most 255 ("FF"); for example, 250 characters of
    // PacketData make 256 carried characters and the tick is skipped.
    if (carried.size() > 255) {
        platform_.beep();  // more than a packet holds: nothing the module could count
        return;
    }
    const Text line = u"@DT" + hex2(static_cast<unsigned>(carried.size())) + carried + u"/R" +
                      services_.route.RouteText();
    services_.terminal.setLineText(1, line);
    sendOne(line);
    // The counter advances only after a send, so skipped ticks are not counted.
    ++SequenceCounter;
    view_.showSequentialCount(SequenceCounter);
}

void ContinuousSend::commandToggled(bool on) {
    view_.showCommandToggle(on);
    if (on) {
        queue_.ResponseDone = 1;
        platform_.startTimer(commandTimer_, std::max(1, commandInterval_));
    } else {
        platform_.stopTimer(commandTimer_);
        // Stopping sets the shared counter to 0.
        SequenceCounter = 0;
    }
}

void ContinuousSend::commandTick() {
    if (state_.OperatingMode.load() != ModeCommand) return;
    sendOne(services_.terminal.lineText(1));
    ++SequenceCounter;
    view_.showCommandCount(SequenceCounter);
}

void ContinuousSend::rtsToggled(bool on) {
    PortSettings settings = services_.port.settings();
    // Flow control is switched to Custom before RTS is driven, and the settings are written back
    // only when that changes them.
    if (settings.flowControl != FlowControl::Custom) {
        settings.flowControl = FlowControl::Custom;
        services_.port.setSettings(settings);
    }
    services_.port.setRts(on);
    view_.showRts(on);
}

}  // namespace zq2
