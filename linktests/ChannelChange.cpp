#include "linktests/ChannelChange.h"

#include <algorithm>

#include "console/Terminal.h"

namespace zq2 {

ChannelChange::ChannelChange(SharedState& state, CommandQueue& queue, Platform& platform,
                             Terminal& terminal, const RouteEditor& route, ComposerOutput& composer,
                             ChannelChangeView& view, ComposerWindow::Random random)
    : state_(state),
      queue_(queue),
      platform_(platform),
      terminal_(terminal),
      route_(route),
      composer_(composer),
      view_(view),
      random_(random ? std::move(random) : ComposerWindow::systemRandom()) {
    // The timer is created once here; routeOk starts it and routeOkTimeout stops it.
    routeOkTimer_ = platform_.createTimer([this] { routeOkTimeout(); });
    view_.enableRemoteButtons(false);
    // The remote buttons start disabled, and modelChosen applies the model's limits and clamps the
    // starting channel of 0 into them.
    modelChosen();
}

void ChannelChange::modelChosen() {
    view_.setChannelRange(state_.MinCh, state_.MaxCh);
    channelChanged(channel_);
}

void ChannelChange::channelChanged(int channel) {
    // Taking std::max keeps the upper bound at or above the lower, as std::clamp requires. For
    // example, with MinCh 11 and MaxCh 26, 30 becomes 26; if MaxCh were below MinCh, every value
    // would become MinCh.
    channel_ = std::clamp(channel, state_.MinCh, std::max(state_.MinCh, state_.MaxCh));
    view_.showChannel(channel_);
}

void ChannelChange::routeTest() {
    view_.showResult(Text());
    queue_.ResponseDone = 1;
    state_.RequestKind = RequestKind::RouteTest;
    Text data;
    for (int i = 0; i < kTestLength; ++i)
        data.push_back(static_cast<char16_t>(33 + random_(93) % 93));  // codes 33..125
    // The string is kept in ComposerData because sentTestString returns it, so the echo can be
    // compared with what was sent.
    composer_.ComposerData = data;
    const Text line = u"@CPFF" + data + u"/" + route_.RouteText();
    terminal_.setLineText(1, line);
    // The "@CP" line and then "@RMCD" are queued together as one CommandOut call.
    queue_.CommandOut({line, u"@RMCD"});
}

// A matching echo: the window opens; a second one while it is open does not extend it.
void ChannelChange::routeOk() {
    view_.showResult(kRouteOkText);
    remoteEnabled_ = true;
    view_.enableRemoteButtons(true);
    if (!platform_.timerActive(routeOkTimer_))
        platform_.startTimer(routeOkTimer_, kRouteOkMs, true);
}

void ChannelChange::routeOkTimeout() {
    platform_.stopTimer(routeOkTimer_);
    view_.showResult(Text());
    remoteEnabled_ = false;
    view_.enableRemoteButtons(false);
}

Text ChannelChange::channelCommand() const {
    // Example: channel 26 gives "@CH1A", and with EEPROM on it gives "@CH1A/W".
    return u"@CH" + hex2(static_cast<unsigned>(channel_)) + (eeprom_ ? u"/W" : u"");
}

void ChannelChange::changeSource() {
    terminal_.setLineText(2, channelCommand());
    terminal_.SendLine(2);
}

void ChannelChange::changeRemote(char16_t option) {
    // Outside the three-second window the remote buttons do nothing, even if a view leaves them
    // enabled.
    if (!remoteEnabled_) return;
    queue_.ResponseDone = 1;
    const Text carried = channelCommand();
    // The length of the carried command goes in two hex digits. For example, "@CH1A" is 5
    // characters, giving "@DT05@CH1A/" + option + route.
    const Text command = u"@DT" + hex2(static_cast<unsigned>(carried.size())) + carried + u"/" +
                         option + route_.RouteText();
    terminal_.setLineText(1, command);
    terminal_.SendLine(1);
}

void ChannelChange::changeAllStations() {
    changeRemote(u'F');
}

void ChannelChange::changeDestination() {
    changeRemote(u'C');
}

}  // namespace zq2
