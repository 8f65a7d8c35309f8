/*
 * Runs the time-domain measurement and keeps the chart and page in step with it. switchChanged is
 * the single entry point that starts and stops a run. A run clears the trace and sends one command
 * batch, then the platform timer calls tick once per sampling interval. Answers arrive through
 * levelReply or addSample, which store each level at SampleIndex 1..count_, advance progress and
 * end a one-shot run. Changing station, item, mode, count or channel stops any run first;
 * threshold changes only recolour the stored samples.
 */
#include "airmonitor/TimeSampling.h"

#include <algorithm>

#include "airmonitor/GraphTexts.h"
#include "airmonitor/MeasurementSteps.h"
#include "base/CHPlan.h"

namespace zq2 {

TimeSampling::TimeSampling(SharedState& state, AirMonitorState& air, CommandQueue& queue,
                           Platform& platform, const RouteSource& route, MeasurementShell& shell,
                           StatusBarView& status, SamplingPageView& page, TimeGraphView& graph,
                           const GraphColors& colours, const GraphOptions& options)
    : state_(state),
      air_(air),
      queue_(queue),
      platform_(platform),
      route_(route),
      shell_(shell),
      status_(status),
      page_(page),
      graph_(graph),
      colours_(colours),
      options_(options) {
    trace_.fill(EmptyLevel);
    // The timer is made once here and is only started and stopped afterwards.
    sampling_ = platform_.createTimer([this] { tick(); });
}

Text TimeSampling::savedChannelCommand() const {
    return u"@CH" + hex2(static_cast<unsigned>(state_.SavedChannel));
}

Text TimeSampling::savedIdCommand() const {
    return u"@EI" + hex2(static_cast<unsigned>(state_.SavedEquipmentId));
}

void TimeSampling::switchChanged(bool on) {
    // Repeated calls, such as turnOff while already off, do nothing, so stop and its @SIOF run
    // once per run.
    if (on == on_) return;
    on_ = on;
    page_.showSwitch(on);
    if (on) {
        start();
    } else {
        stop();
    }
}

void TimeSampling::switchClicked() {
    warnUnlessCommandMode(state_, platform_);
}

void TimeSampling::turnOff() {
    switchChanged(false);
}

void TimeSampling::start() {
    beginRun(queue_, air_, graph_);
    platform_.startTimer(sampling_, samplingMs_);
    // Inclusive bound: samples live at 1..count_, and index 0 is blanked with them.
    for (int i = 0; i <= count_; ++i) {
        air_.TimeSamples[static_cast<std::size_t>(i)] = EmptyLevel;
        setTracePoint(i, EmptyLevel);
    }
    graph_.repaint();
    page_.setProgressRange(0, count_);
    shell_.setOtherPagesEnabled(false);
    // The first answer lands at index 1.
    air_.SampleIndex = 1;
    waitingSinceMs_ = platform_.nowMs();
    // A batch goes out from its last line to its first.
    if (sourceNoiseFloor()) {
        // The channel is narrowed to one byte before it goes into the batch.
        air_.SweepChannel = static_cast<std::uint8_t>(channel_);
        queue_.CommandOut({u"@RA", u"@EIFF", u"@CH" + hex2(air_.SweepChannel), u"@RMCD"});
    } else {
        queue_.ResponseDone = 1;
        state_.RequestKind = station_ == Station::Destination ? RequestKind::DestinationTimeSample
                                                              : RequestKind::SourceTimeSample;
        queue_.CommandOut({u"@CR/" + route_.routeText(), savedIdCommand(), savedChannelCommand(),
                           u"@SION", u"@RMCD"});
    }
}

void TimeSampling::stop() {
    queue_.CommandOut({u"@SIOF"});
    state_.TxDone.store(1, std::memory_order_release);
    setProgress(0);
    shell_.setOtherPagesEnabled(true);
    state_.RequestKind = RequestKind::None;
    platform_.stopTimer(sampling_);
}

void TimeSampling::tick() {
    // Route measurements send one @CR/ request per tick with ResponseDone set each time, so the
    // timeout below does not apply to them.
    if (!sourceNoiseFloor()) {
        queue_.ResponseDone = 1;
        queue_.CommandOut({u"@CR/" + route_.routeText()});
        return;
    }
    // "@RA" waits for the answer to the one before; a lost answer would hold it back for
    // ever, so after a while without any answer the next request goes out regardless.
    const std::int64_t now = platform_.nowMs();
    // With the 1000 ms timeout and 100 ms sampling, about ten ticks pass without an answer before
    // ResponseDone is forced.
    if (now - waitingSinceMs_ >= kReplyTimeoutMs) {
        queue_.ResponseDone = 1;
        waitingSinceMs_ = now;
    }
    queue_.CommandOut({u"@RA"});
}

void TimeSampling::levelReply(int level) {
    // Answers that arrive after a stop or from another screen context are dropped and do not reset
    // the wait.
    if (!on_ || state_.ScreenContext.load(std::memory_order_relaxed) != ContextTimeDomain) return;
    waitingSinceMs_ = platform_.nowMs();
    addSample(level);
}

bool TimeSampling::addSample(int level) {
    if (!on_ || state_.ScreenContext.load(std::memory_order_relaxed) != ContextTimeDomain)
        return false;
    // The clamp keeps any SampleIndex inside 1..kMaxSamples, within both arrays.
    const int k = std::clamp(air_.SampleIndex, 1, kMaxSamples);
    setTracePoint(k, level);
    air_.TimeSamples[static_cast<std::size_t>(k)] = level;
    // Progress runs 0..count_ - 1 here: with 30 samples the last answer shows 29.
    setProgress(k - 1);
    status_.setStatusText(3, decimal(k));
    air_.SampleIndex = k + 1;
    graph_.repaint();
    // The run is complete once SampleIndex passes count_.
    if (air_.SampleIndex < count_ + 1) return false;
    // Repeat mode wraps to 1 and overwrites old samples in place without blanking.
    air_.SampleIndex = 1;
    if (mode_ == TimeMode::Repeat) return false;
    // Only a finished one-shot run stops itself and returns true.
    turnOff();
    graph_.repaint();
    return true;
}

void TimeSampling::blankTrace() {
    for (int i = 0; i < kTimePoints; ++i)
        setTracePoint(i, EmptyLevel);
    graph_.repaint();
}

void TimeSampling::setTracePoint(int point, double level) {
    trace_[static_cast<std::size_t>(point)] = level;
    // The colour follows the threshold in force now; recolour reapplies it to stored samples.
    graph_.setTracePoint(point, level,
                         overThreshold(level, threshold_) ? colours_.c2Over : colours_.c2Main);
}

void TimeSampling::setProgress(int value) {
    progress_ = value;
    page_.setProgress(value);
}

void TimeSampling::stationClicked(Station station) {
    station_ = station;
    stationOrItemChanged();
}

void TimeSampling::itemClicked(TimeItem item) {
    item_ = item;
    // The list is locked first; stationOrItemChanged unlocks it again only for source noise floor.
    page_.setChannelListEnabled(false);
    stationOrItemChanged();
}

void TimeSampling::stationOrItemChanged() {
    // Any station or item change stops the run, rewinds it and blanks the trace before the new
    // setup.
    page_.setSwitchEnabled(true);
    turnOff();
    air_.SampleIndex = 1;
    setProgress(0);
    blankTrace();
    if (sourceNoiseFloor()) {
        page_.setChannelListEnabled(true);
        // Only source noise floor lets the user pick a channel, with a 100 ms minimum.
        setSamplingTime(kSourceMinimumMs);
        queue_.CommandOut({u"@EIFF", savedChannelCommand()});
    } else {
        page_.setChannelListEnabled(false);
        channel_ = state_.SavedChannel;
        page_.showChannel(channel_);
        // Two repeaters give (2 + 1) × 260 = 780 ms as the new minimum and value.
        setSamplingTime((route_.repeaterCount() + 1) * kPerHopMs);
        queue_.CommandOut({savedIdCommand(), savedChannelCommand()});
    }
}

void TimeSampling::modeClicked(TimeMode mode) {
    mode_ = mode;
    page_.setSwitchEnabled(true);
    turnOff();
    air_.SampleIndex = 1;
    setProgress(0);
    blankTrace();
}

void TimeSampling::channelChanged(int channel) {
    turnOff();
    channel_ = channel;
    // The title shows the level at the selected point, clamped into the trace.
    const int k = std::clamp(air_.SelectedTimePoint, 0, kTimePoints - 1);
    graph_.setTitleLine(2, u"Channel: " + decimal(channel) + u"ch  /  " + u"Freq.: " +
                               FrequencyOf(state_, channel) + u"MHz  /  Level:  " +
                               levelText(tracePoint(k)) + u"dBm");
}

void TimeSampling::showChannel(int channel) {
    channel_ = channel;
    page_.showChannel(channel);
}

void TimeSampling::sampleCountChanged(int count) {
    // Out-of-range counts are clamped to 10..kMaxSamples, and the box is set to the clamped value.
    count_ = std::clamp(count, kMinSamples, kMaxSamples);
    page_.showSampleCount(count_);
    // Zoom is undone before the axis is set to 1..count_.
    graph_.undoZoom();
    turnOff();
    blankTrace();
    graph_.setBottomAxis(1, count_);
}

void TimeSampling::samplingTimeChanged(int ms) {
    // E.g. 50 ms with a 780 ms minimum becomes 780.
    samplingMs_ = std::max(ms, minimumMs_);
    page_.showSamplingTime(minimumMs_, samplingMs_);
    // Restarting a running timer applies the new interval at once.
    if (platform_.timerActive(sampling_)) platform_.startTimer(sampling_, samplingMs_);
}

void TimeSampling::setSamplingTime(int ms) {
    // The minimum is stored first so samplingTimeChanged clamps against it.
    minimumMs_ = ms;
    samplingTimeChanged(ms);
}

void TimeSampling::pointsClicked(bool ticked) {
    graph_.setMarkersVisible(ticked);
}

void TimeSampling::linesClicked(bool ticked) {
    graph_.setAreaLinesVisible(ticked);
}

void TimeSampling::thresholdChanged(double value) {
    page_.focusThreshold();
    threshold_ = value;
    recolour();
}

void TimeSampling::recolour() {
    // Reads air_.TimeSamples rather than trace_, and covers only 0..count_.
    for (int i = 0; i <= count_; ++i)
        setTracePoint(i, air_.TimeSamples[static_cast<std::size_t>(i)]);
    graph_.repaint();
}

void TimeSampling::setThreshold(int dbm) {
    page_.showThreshold(dbm);
    thresholdChanged(dbm);
}

void TimeSampling::pointClicked(int point) {
    if (point < 0 || point >= kTimePoints) return;
    air_.AnalysisSelection = SelectionLevel;
    air_.SelectedTimePoint = point;
    turnOff();
    // Only the analysis crosshair depends on the selection, so a repaint is needed only when it is
    // shown.
    if (options_.analysisLine) graph_.repaint();
    const Text level = levelText(tracePoint(point));
    graph_.setHint(level);
    graph_.setTitleLine(2, u"Channel: " + decimal(channel_) + u"ch  /  Freq.: " +
                               FrequencyOf(state_, channel_) + u"MHz  /  Level: " + level + u"dBm");
}

void TimeSampling::modelChosen() {
    graph_.setTitleLine(0, kTitleLine0);
    graph_.setTitleLine(1, kTitleLine1Reset);
    graph_.setTitleLine(2, kTitleLine2Reset);
    channel_ = state_.MinCh;
    page_.setChannelList(state_.MinCh, state_.MaxCh, channel_);
    // A count of 30 also stops any run, blanks the trace and resets the axis through
    // sampleCountChanged.
    sampleCountChanged(kModelSamples);
    setProgress(0);
}

Annotation TimeSampling::annotation() const {
    Annotation a;
    a.threshold = threshold_;
    a.thresholdColour = colours_.c2ThreLine;
    a.centreLine = options_.centreLine;
    a.centreColour = colours_.c2CenterLine;
    const int k = air_.SelectedTimePoint;
    // The crosshair needs the option on, a level selection and an index inside the trace.
    if (options_.analysisLine && air_.AnalysisSelection == SelectionLevel && k >= 0 &&
        k < kTimePoints) {
        a.crossHair = Annotation::Point{double(k), tracePoint(k), colours_.c2AnaLine};
    }
    return a;
}

void TimeSampling::showLoaded(const GraphFile& file, const Text& line0, const Text& line1) {
    turnOff();
    modelChosen();
    graph_.setTitleLine(0, line0);
    graph_.setTitleLine(1, line1);
    // modelChosen set the count to 30; the file's maxTm replaces it directly.
    count_ = file.maxTm;
    page_.showSampleCount(count_);
    graph_.setBottomAxis(file.minTm + 1, file.maxTm);
    channel_ = file.channel;
    page_.showChannel(channel_);
    graph_.setTitleLine(2, u"Channel: " + decimal(channel_) + u"ch  /  Freq.: " +
                               FrequencyOf(state_, channel_) + u"MHz  /  Level:  dBm");
    for (int i = file.minTm; i <= file.maxTm; ++i) {
        // levels[0] holds sample minTm, so file levels are shifted by minTm.
        const int level = file.levels[static_cast<std::size_t>(i - file.minTm)];
        air_.TimeSamples[static_cast<std::size_t>(i)] = level;
        setTracePoint(i, level);
    }
    graph_.repaint();
}

}  // namespace zq2
