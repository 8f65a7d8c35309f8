/*
 * Runs the RSSI sweep over a channel range in one of three modes and keeps the level and peak bars
 * on the graph. Page handlers call turnOff before changing a setting, so a new range, station or
 * method takes effect only at the next start. In destination and all-channel mode, a single
 * command is resent by a repeat timer while an animation timer cycles the progress bar. In
 * one-channel mode each levelReply stores a level, advances air_.SweepChannel and queues the next
 * step, and a watchdog resends the step if no answer arrives. Results live in air_.RssiLevels and
 * PeakLevels, and levelBars_ and peakBars_ mirror what was last drawn.
 */
#include "airmonitor/FrequencySweep.h"

#include <algorithm>

#include "airmonitor/GraphTexts.h"
#include "airmonitor/MeasurementSteps.h"
#include "base/CHPlan.h"

namespace zq2 {

namespace {

// Channels lo..hi that exist in the arrays.
template <typename Fn>
void forChannels(int lo, int hi, Fn fn) {
    // The range is clamped to 0..kChannelCount-1. When lo > hi, or the clamped range is empty, fn
    // is never called.
    for (int c = std::max(lo, 0); c <= std::min(hi, kChannelCount - 1); ++c)
        fn(static_cast<std::size_t>(c));
}

}  // namespace

FrequencySweep::FrequencySweep(SharedState& state, AirMonitorState& air, CommandQueue& queue,
                               Platform& platform, const RouteSource& route,
                               MeasurementShell& shell, SweepPageView& page,
                               SpectrumGraphView& graph, const GraphColors& colours,
                               const GraphOptions& options)
    : state_(state),
      air_(air),
      queue_(queue),
      platform_(platform),
      route_(route),
      shell_(shell),
      page_(page),
      graph_(graph),
      colours_(colours),
      options_(options) {
    // Both mirrors start empty, so levelBar and peakBar are valid for every index before any data
    // arrives.
    levelBars_.fill(EmptyLevel);
    peakBars_.fill(EmptyLevel);
    // Each repeat sets ResponseDone to 1 before resending, just as start does for the first send
    // of the same command.
    destinationRepeat_ = platform_.createTimer([this] {
        queue_.ResponseDone = 1;
        queue_.CommandOut({u"@CA" + route_.routeText()});
    });
    allChannelRepeat_ = platform_.createTimer([this] {
        queue_.ResponseDone = 1;
        queue_.CommandOut({u"@RC"});
    });
    // The progress value cycles through 0..19 (destination) or 0..29 (all channels) inside the
    // 0..30 range that start sets.
    destinationAnimation_ = platform_.createTimer([this] { animate(20); });
    allChannelAnimation_ = platform_.createTimer([this] { animate(30); });
    replyWatchdog_ = platform_.createTimer([this] { replyTimedOut(); });
}

void FrequencySweep::switchChanged(bool on) {
    // Because a repeated state is a no-op, turnOff does nothing when the sweep is already off, and
    // the toggled echo of showSwitch does not restart it.
    if (on == on_) return;
    on_ = on;
    page_.showSwitch(on);
    if (on) {
        start();
    } else {
        stop();
    }
}

void FrequencySweep::switchClicked() {
    warnUnlessCommandMode(state_, platform_);
}

void FrequencySweep::turnOff() {
    switchChanged(false);
}

void FrequencySweep::start() {
    beginRun(queue_, air_, graph_);

    // This blanks the range of the previous run before that range is replaced by the list values
    // below. Otherwise, bars outside a narrower new range would keep stale levels.
    forChannels(air_.SweepStartCh, air_.SweepEndCh, [&](std::size_t c) {
        air_.RssiLevels[c] = EmptyLevel;
        setLevelBar(static_cast<int>(c), EmptyLevel);
    });
    graph_.repaint();
    // startCh_ and endCh_ are copied into air_ only here, so list edits made while stopped apply
    // at the next start.
    air_.SweepStartCh = startCh_;
    air_.SweepEndCh = endCh_;
    air_.SweepChannel = static_cast<std::uint8_t>(startCh_);
    shell_.setOtherPagesEnabled(false);
    shell_.setRoutePanelEnabled(false);

    // Destination takes precedence over the method, and the method group is disabled while it is
    // chosen.
    if (station_ == Station::Destination) {
        mode_ = Mode::Destination;
        page_.setProgressRange(0, 30);
        state_.RequestKind = RequestKind::DestinationSpectrum;
        queue_.ResponseDone = 1;
        queue_.CommandOut({u"@CA" + route_.routeText()});
        // destinationRepeatMs_ is read here, so an interval set through setRepeatInterval applies
        // from the next start onward.
        platform_.startTimer(destinationRepeat_, destinationRepeatMs_);
        platform_.startTimer(destinationAnimation_, kDestinationAnimationMs);
    } else if (method_ == RssiMethod::AllChannels) {
        mode_ = Mode::AllChannels;
        page_.setProgressRange(0, 30);
        state_.RequestKind = RequestKind::SourceSpectrum;
        queue_.ResponseDone = 1;
        queue_.CommandOut({u"@RC"});
        platform_.startTimer(allChannelRepeat_, kAllChannelRepeatMs);
        platform_.startTimer(allChannelAnimation_, kAllChannelAnimationMs);
    } else {
        mode_ = Mode::OneChannel;
        // In one-channel mode the progress range is the channel numbers, because levelReply
        // reports the channel just measured as the progress value.
        page_.setProgressRange(air_.SweepStartCh, air_.SweepEndCh);
        // The first step always asks with "@RA". Later steps use the kind of the reply they
        // follow.
        lastRaw_ = false;
        queueStep(false);
    }
}

void FrequencySweep::stop() {
    // A release store, so that a thread reading TxDone with acquire ordering also sees the writes
    // made before it.
    state_.TxDone.store(1, std::memory_order_release);
    setProgress(0);
    shell_.setOtherPagesEnabled(true);
    shell_.setRoutePanelEnabled(true);
    state_.RequestKind = RequestKind::None;
    // All five timers are stopped whatever the mode, so no stale repeat or watchdog fires after
    // the switch is off.
    for (TimerId t : {destinationRepeat_, allChannelRepeat_, destinationAnimation_,
                      allChannelAnimation_, replyWatchdog_}) {
        platform_.stopTimer(t);
    }
    mode_ = Mode::Idle;
}

void FrequencySweep::queueStep(bool raw) {
    lastRaw_ = raw;
    // Two commands go out: the reading request ("@RS" or "@RA"), then "@CH" with the current
    // channel through hex2.
    queue_.CommandOut({raw ? u"@RS" : u"@RA", u"@CH" + hex2(air_.SweepChannel)});
    // Nothing re-sends a lost answer in this mode: the watchdog does.
    if (mode_ == Mode::OneChannel) platform_.startTimer(replyWatchdog_, kReplyTimeoutMs, true);
}

void FrequencySweep::replyTimedOut() {
    // A watchdog that fires after stop, or in another mode, is ignored. Otherwise it resends the
    // same kind of request for the same channel.
    if (!on_ || mode_ != Mode::OneChannel) return;
    queue_.ResponseDone = 1;
    queueStep(lastRaw_);
}

void FrequencySweep::levelReply(int level, bool raw) {
    // Replies are dropped while stopped, or when the screen context is not the frequency domain.
    if (!on_ || state_.ScreenContext.load(std::memory_order_relaxed) != ContextFrequencyDomain)
        return;
    const int c = air_.SweepChannel;
    // A level is stored only for a valid channel. A peak is replaced when the new level is equal
    // or higher.
    if (c < kChannelCount) {
        air_.RssiLevels[static_cast<std::size_t>(c)] = level;
        auto& peak = air_.PeakLevels[static_cast<std::size_t>(c)];
        if (level >= peak) peak = level;
    }
    setProgress(c);
    // With a range of 10..12, the replies for 10, 11 and 12 each advance the channel. After 12 it
    // becomes 13, which is ≥ 12 + 1, so the whole range is redrawn once and the channel wraps to
    // 10. The bars therefore update once per pass, while the progress updates on every step.
    ++air_.SweepChannel;
    if (air_.SweepChannel >= air_.SweepEndCh + 1) {
        redrawRange();
        air_.SweepChannel = static_cast<std::uint8_t>(air_.SweepStartCh);
    }
    queueStep(raw);
}

void FrequencySweep::resetSweepProgress() {
    setProgress(0);
}

void FrequencySweep::spectrumReceived(int first, const std::vector<int>& levels, bool complete) {
    // RequestKind, set in start, decides whether the destination's two-pass peak rule applies.
    const bool destination = state_.RequestKind == RequestKind::DestinationSpectrum;
    auto channelOf = [&](std::size_t i) { return first + static_cast<int>(i); };
    // The destination's frame stores all levels first, then the peaks in a second pass;
    // a pair that is not hex ends the first pass, so no peak of that frame is kept.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int c = channelOf(i);
        // Channels that fall outside the arrays are skipped. For example, first = 126 with three
        // levels stores 126 and 127 only.
        if (c < 0 || c >= kChannelCount) continue;
        air_.RssiLevels[static_cast<std::size_t>(c)] = levels[i];
        auto& peak = air_.PeakLevels[static_cast<std::size_t>(c)];
        if (!destination && levels[i] >= peak) peak = levels[i];
    }
    // A partial frame updates the stored levels but is not drawn. Drawing waits for a complete
    // frame.
    if (!complete) return;
    if (destination) {
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const int c = channelOf(i);
            if (c < 0 || c >= kChannelCount) continue;
            auto& peak = air_.PeakLevels[static_cast<std::size_t>(c)];
            if (levels[i] >= peak) peak = levels[i];
        }
    }
    redrawRange();
}

void FrequencySweep::redrawRange() {
    // A range with end below start, which the lists allow after a warning, draws nothing.
    if (air_.SweepStartCh > air_.SweepEndCh) return;  // nothing to draw
    forChannels(air_.SweepStartCh, air_.SweepEndCh, [&](std::size_t c) {
        setLevelBar(static_cast<int>(c), air_.RssiLevels[c]);
        // Peak bars are redrawn only while peak display is ticked. Otherwise they keep the empty
        // values that peakDisplayClicked wrote.
        if (peakDisplay_) setPeakBar(static_cast<int>(c), air_.PeakLevels[c]);
    });
    graph_.repaint();
}

// The mirror feeds barClicked and annotation. The colour switches to c1Over when overThreshold
// holds for the current threshold.
void FrequencySweep::setLevelBar(int channel, double level) {
    levelBars_[static_cast<std::size_t>(channel)] = level;
    graph_.setLevelBar(channel, level,
                       overThreshold(level, threshold_) ? colours_.c1Over : colours_.c1Main);
}

void FrequencySweep::setPeakBar(int channel, double level) {
    peakBars_[static_cast<std::size_t>(channel)] = level;
    graph_.setPeakBar(channel, level);
}

void FrequencySweep::setProgress(int value) {
    progress_ = value;
    page_.setProgress(value);
}

void FrequencySweep::animate(int wrapAt) {
    // With wrapAt 20, the progress value goes 18, 19, then back to 0.
    int next = progress_ + 1;
    if (next == wrapAt) next = 0;
    setProgress(next);
}

void FrequencySweep::stopRepeat() {
    platform_.stopTimer(destinationRepeat_);
}

// The interval is only stored. start reads it when it starts the destination repeat timer.
void FrequencySweep::setRepeatInterval(int ms) {
    destinationRepeatMs_ = ms;
}

bool FrequencySweep::repeatActive() const {
    return platform_.timerActive(destinationRepeat_);
}

void FrequencySweep::showListError(const char16_t* message) {
    // A beep, then a warning box. The caller has already stored the out-of-order channel, so only
    // the warning marks it.
    platform_.beep();
    platform_.messageBox(message, Text(), MessageButtons::Ok, MessageIcon::Warning);
}

void FrequencySweep::startChannelChanged(int channel) {
    // Stopping first keeps a running sweep from using a range that changes under it.
    turnOff();
    startCh_ = channel;
    if (endCh_ < startCh_) showListError(kStartAboveEnd);
}

void FrequencySweep::endChannelChanged(int channel) {
    turnOff();
    endCh_ = channel;
    if (endCh_ < startCh_) showListError(kEndBelowStart);
}

void FrequencySweep::stationClicked(Station station) {
    turnOff();
    station_ = station;
    // Choosing the destination disables the method group and points the module at the saved ID and
    // channel. Choosing the source sends "@EIFF" instead.
    if (station == Station::Destination) {
        page_.setMethodGroupEnabled(false);
        // The module talks to the destination on its own channel and ID.
        queue_.CommandOut({u"@EI" + hex2(static_cast<unsigned>(state_.SavedEquipmentId)),
                           u"@CH" + hex2(static_cast<unsigned>(state_.SavedChannel))});
    } else {
        page_.setMethodGroupEnabled(true);
        queue_.CommandOut({u"@EIFF"});
    }
}

void FrequencySweep::methodClicked(RssiMethod method) {
    turnOff();
    method_ = method;
    platform_.stopTimer(allChannelRepeat_);
    platform_.stopTimer(allChannelAnimation_);
}

void FrequencySweep::resetStation() {
    // The station is reset on the page without turning the sweep off and without the "@EI"
    // commands that stationClicked sends.
    station_ = Station::Source;
    page_.showStation(Station::Source);
    page_.setMethodGroupEnabled(true);
}

void FrequencySweep::peakDisplayClicked(bool ticked) {
    peakDisplay_ = ticked;
    // Peak display covers the model's whole MinCh..MaxCh, not just the sweep range. Unticking
    // blanks the bars but keeps air_.PeakLevels, so ticking again restores them.
    forChannels(state_.MinCh, state_.MaxCh, [&](std::size_t c) {
        setPeakBar(static_cast<int>(c), ticked ? air_.PeakLevels[c] : EmptyLevel);
    });
    graph_.repaint();
}

void FrequencySweep::clearPeaks() {
    // Unlike unticking peak display, this also erases the stored peaks.
    forChannels(state_.MinCh, state_.MaxCh, [&](std::size_t c) {
        air_.PeakLevels[c] = EmptyLevel;
        setPeakBar(static_cast<int>(c), EmptyLevel);
    });
    graph_.repaint();
}

void FrequencySweep::thresholdChanged(double value) {
    // Focus moves to the slider before the threshold changes, and every bar in the sweep range is
    // recoloured.
    page_.focusThreshold();
    threshold_ = value;
    recolour();
}

void FrequencySweep::recolour() {
    forChannels(air_.SweepStartCh, air_.SweepEndCh,
                [&](std::size_t c) { setLevelBar(static_cast<int>(c), air_.RssiLevels[c]); });
    graph_.repaint();
}

void FrequencySweep::setThreshold(int dbm) {
    page_.showThreshold(dbm);
    thresholdChanged(dbm);
}

void FrequencySweep::barClicked(int channel, bool peak) {
    if (channel < 0 || channel >= kChannelCount) return;
    // The selection and channel stored here are what annotation reads to place the crosshair, and
    // it is redrawn only when the analysis line option is on.
    air_.AnalysisSelection = peak ? SelectionPeak : SelectionLevel;
    air_.SelectedFreqPoint = channel;
    turnOff();
    if (options_.analysisLine) graph_.repaint();
    air_.SweepStartCh = startCh_;
    const Text level =
        levelText(peak ? peakBars_[static_cast<std::size_t>(channel)] : levelBar(channel));
    const Text freq = FrequencyOf(state_, channel);
    const Text k = decimal(channel);
    graph_.setHint(k + u"ch  " + freq + u"MHz" + u"  " + level + u"dBm");
    graph_.setTitleLine(
        2, u"Channel: " + k + u"ch  / Freq.: " + freq + u"MHz   /   Level: " + level + u"dBm");
}

// The annotation always has a threshold line and centre settings. A crosshair is added only when
// the analysis line is on, SelectedFreqPoint is a valid channel and the selection is level or
// peak, at (channel, mirrored bar value).
Annotation FrequencySweep::annotation() const {
    Annotation a;
    a.threshold = threshold_;
    a.thresholdColour = colours_.c1ThreLine;
    a.centreLine = options_.centreLine;
    a.centreColour = colours_.c1CenterLine;
    const int k = air_.SelectedFreqPoint;
    if (options_.analysisLine && k >= 0 && k < kChannelCount) {
        if (air_.AnalysisSelection == SelectionLevel) {
            a.crossHair = Annotation::Point{double(k), levelBar(k), colours_.c1AnaLine1};
        } else if (air_.AnalysisSelection == SelectionPeak) {
            a.crossHair = Annotation::Point{double(k), peakBar(k), colours_.c1AnaLine2};
        }
    }
    return a;
}

void FrequencySweep::modelChosen() {
    graph_.setTitleLine(0, kTitleLine0);
    graph_.setTitleLine(1, kTitleLine1Reset);
    graph_.setTitleLine(2, kTitleLine2Reset);
    setProgress(0);
    graph_.setBottomAxis(state_.MinCh, state_.MaxCh);
    air_.SweepStartCh = startCh_ = state_.MinCh;
    air_.SweepEndCh = endCh_ = state_.MaxCh;
    // The clearing starts at channel 0, not MinCh, so bars below the model's range are blanked
    // too.
    forChannels(0, state_.MaxCh, [&](std::size_t c) {
        setLevelBar(static_cast<int>(c), EmptyLevel);
        setPeakBar(static_cast<int>(c), EmptyLevel);
    });
    // Both lists are reset to the model's full range, matching the sweep range set just above.
    page_.setChannelLists(state_.MinCh, state_.MaxCh, state_.MinCh, state_.MaxCh);
    graph_.setBarWidth(state_.GWidth);
    graph_.repaint();
}

void FrequencySweep::showLoaded(const GraphFile& file, const Text& line0, const Text& line1) {
    turnOff();
    // modelChosen resets titles, range and bars first. The file's own titles, range and data then
    // overwrite them.
    modelChosen();
    graph_.setTitleLine(0, line0);
    graph_.setTitleLine(1, line1);
    air_.SweepStartCh = startCh_ = file.startCh;
    air_.SweepEndCh = endCh_ = file.endCh;
    page_.setChannelLists(file.minCh, file.maxCh, file.startCh, file.endCh);
    // File arrays are indexed from file.minCh. For example, with minCh = 10, file.levels[0] is
    // channel 10.
    for (int c = file.minCh; c <= file.maxCh; ++c) {
        const auto i = static_cast<std::size_t>(c - file.minCh);
        air_.RssiLevels[static_cast<std::size_t>(c)] = file.levels[i];
        air_.PeakLevels[static_cast<std::size_t>(c)] = file.peaks[i];
        setLevelBar(c, file.levels[i]);
        setPeakBar(c, file.peaks[i]);
    }
    graph_.repaint();
}

}  // namespace zq2
