#pragma once
// The time-domain measurement: one RSSI sample per sampling interval on one channel,
// the noise floor or a received signal, at the source ("@RA" or DS frames with the
// RSSI header) or at the destination ("@CR/" + route); repeat or one shot; the
// channel, sample count and sampling time, the station, item and mode groups, the
// trace's points and lines, the threshold slider and clicks on the trace.

#include "airmonitor/AirMonitorState.h"
#include "airmonitor/AirSeams.h"
#include "airmonitor/FrequencySweep.h"
#include "airmonitor/GraphAnnotation.h"
#include "airmonitor/GraphFile.h"
#include "airmonitor/GraphViews.h"
#include "base/Platform.h"
#include "base/SharedState.h"
#include "console/RouteEditor.h"
#include "protocol/CommandQueue.h"
#include "protocol/DataFrameSinks.h"

namespace zq2 {

inline constexpr CaptionHintText kTimeChannelList = {u"測定ﾁｬﾝﾈﾙ", u"測定するﾁｬﾝﾈﾙを選んで下さい｡"};
inline constexpr CaptionHintText kSampleCount = {u"ｻﾝﾌﾟﾘﾝｸﾞ数",
                                                 u"ｻﾝﾌﾟﾘﾝｸﾞﾎﾟｲﾝﾄ数を最小10、最大5000"};
inline constexpr CaptionHintText kSamplingTime = {u"ｻﾝﾌﾟﾘﾝｸﾞ時間",
                                                  u"ｻﾝﾌﾟﾘﾝｸﾞ時間を設定します｡最小100ms"};
inline constexpr char16_t kSamplingTimeUnit[] = u" ms ";
inline constexpr CaptionHintText kTimeStationGroup = {u" 測定局 ", u""};
inline constexpr CaptionHintText kItemGroup = {
    u" 測定項目 ", u"ﾉｲｽﾞﾌﾛｱ：ﾉｲｽﾞﾌﾛｱを測定します。　受信強度：受信した信号の強度を測定します。"};
inline constexpr char16_t kItemNoiseFloor[] = u"ﾉｲｽﾞﾌﾛｱ";
inline constexpr char16_t kItemReceivedStrength[] = u"受信強度";
inline constexpr CaptionHintText kModeGroup = {
    u" 測定ﾓｰﾄﾞ ", u"ﾘﾋﾟｰﾄ：繰返し測定します。　ﾜﾝｼｮｯﾄ：１回だけ測定します。"};
inline constexpr char16_t kModeRepeat[] = u"ﾘﾋﾟｰﾄ";
inline constexpr char16_t kModeOneShot[] = u"ﾜﾝｼｮｯﾄ";
inline constexpr CaptionHintText kPointBox = {u"ﾎﾟｲﾝﾄ", u"ｸﾞﾗﾌの測定値ﾎﾟｲﾝﾄを表示します。"};
inline constexpr CaptionHintText kLineBox = {u"ﾗｲﾝ", u"ｸﾞﾗﾌの測定値境界線を表示します｡"};

enum class TimeItem { NoiseFloor = 0, ReceivedStrength = 1 };
enum class TimeMode { Repeat = 0, OneShot = 1 };

// The time page's controls as drawn by the toolkit.
class SamplingPageView {
public:
    virtual ~SamplingPageView() = default;
    // The switch's state and caption; its action does not run.
    virtual void showSwitch(bool on) = 0;
    virtual void setSwitchEnabled(bool enabled) = 0;
    virtual void setProgressRange(int min, int max) = 0;
    virtual void setProgress(int value) = 0;
    // The channel list: entries min..max, showing `channel`.
    virtual void setChannelList(int min, int max, int channel) = 0;
    virtual void showChannel(int channel) = 0;
    virtual void setChannelListEnabled(bool enabled) = 0;
    virtual void showSampleCount(int count) = 0;
    // The sampling-time setting: its lowest value and its value.
    virtual void showSamplingTime(int minimum, int value) = 0;
    virtual void showThreshold(int dbm) = 0;
    virtual void focusThreshold() = 0;
};

class TimeSampling : public TimeSampleSink, public TimeDomainRouteSeam {
public:
    static constexpr int kMinSamples = 10;
    static constexpr int kMaxSamples = kTimePoints - 1;
    static constexpr int kModelSamples = 30;      // a model choice sets the count to this
    static constexpr int kSourceMinimumMs = 100;  // source station, noise floor
    static constexpr int kPerHopMs = 260;         // every other mode: per repeater, plus one
    // A noise-floor request whose answer has not come by then is let go again.
    static constexpr int kReplyTimeoutMs = 1000;

    TimeSampling(SharedState& state, AirMonitorState& air, CommandQueue& queue, Platform& platform,
                 const RouteSource& route, MeasurementShell& shell, StatusBarView& status,
                 SamplingPageView& page, TimeGraphView& graph, const GraphColors& colours,
                 const GraphOptions& options);

    // The switch's status change (by the user or by a control that releases it).
    void switchChanged(bool on);
    // A click on the switch: the mode warning outside command mode.
    void switchClicked();
    void turnOff();

    void stationClicked(Station station);
    void itemClicked(TimeItem item);
    void modeClicked(TimeMode mode);
    void channelChanged(int channel);
    // The page change shows the saved channel in the list (no change event).
    void showChannel(int channel);
    void sampleCountChanged(int count);
    void samplingTimeChanged(int ms);
    void pointsClicked(bool ticked);
    void linesClicked(bool ticked);
    void thresholdChanged(double value);
    // Points 0..N again, in the colours now in force.
    void recolour();
    // Entering the page sets the slider (and so recolours).
    void setThreshold(int dbm);
    // A click on point k of the trace.
    void pointClicked(int point);
    // RA answer (level negated) or RS answer (raw value) while sampling on the page.
    void levelReply(int level);
    // A model was chosen: titles, trace, channel list, sample count, progress.
    void modelChosen();
    Annotation annotation() const;
    // A loaded graph file: the trace reset, the file's sample range, channel and
    // levels, title lines 0 and 1 (line 2 names the channel).
    void showLoaded(const GraphFile& file, const Text& line0, const Text& line1);

    // TimeSampleSink
    bool measuring() const override { return on_; }
    bool noiseFloorItem() const override { return item_ == TimeItem::NoiseFloor; }
    bool sourceStation() const override { return station_ == Station::Source; }
    bool addSample(int level) override;
    // TimeDomainRouteSeam
    bool measuresThroughRoute() const override { return !sourceNoiseFloor(); }
    void setSamplingTime(int ms) override;

    bool running() const { return on_; }
    Station station() const { return station_; }
    TimeItem item() const { return item_; }
    TimeMode mode() const { return mode_; }
    int channel() const { return channel_; }
    int sampleCount() const { return count_; }
    int samplingTime() const { return samplingMs_; }
    int samplingMinimum() const { return minimumMs_; }
    double threshold() const { return threshold_; }
    int progress() const { return progress_; }
    double tracePoint(int point) const { return trace_.at(static_cast<std::size_t>(point)); }

private:
    bool sourceNoiseFloor() const { return sourceStation() && noiseFloorItem(); }
    void start();
    void stop();
    void tick();
    void stationOrItemChanged();
    void blankTrace();
    void setTracePoint(int point, double level);
    void setProgress(int value);
    Text savedChannelCommand() const;
    Text savedIdCommand() const;

    SharedState& state_;
    AirMonitorState& air_;
    CommandQueue& queue_;
    Platform& platform_;
    const RouteSource& route_;
    MeasurementShell& shell_;
    StatusBarView& status_;
    SamplingPageView& page_;
    TimeGraphView& graph_;
    const GraphColors& colours_;
    const GraphOptions& options_;

    bool on_ = false;
    Station station_ = Station::Source;
    TimeItem item_ = TimeItem::NoiseFloor;
    TimeMode mode_ = TimeMode::Repeat;
    int channel_ = 0;
    int count_ = kMaxSamples;
    int samplingMs_ = kSourceMinimumMs;
    int minimumMs_ = kSourceMinimumMs;
    double threshold_ = -100;
    int progress_ = 0;
    std::int64_t waitingSinceMs_ = 0;  // the last answer, or the last request let go
    std::array<double, kTimePoints> trace_;
    TimerId sampling_;
};

}  // namespace zq2
