#pragma once
// The frequency-domain sweep: RSSI of every channel, one channel at a time with
// "@CH" + "@RA", all at once with "@RC", or at the destination with "@CA" + route;
// the level and peak bars, the start/end lists, the measuring station, the RSSI
// method, peak display and clear, and the threshold slider.

#include "airmonitor/AirMonitorState.h"
#include "airmonitor/AirSeams.h"
#include "airmonitor/GraphAnnotation.h"
#include "airmonitor/GraphFile.h"
#include "airmonitor/GraphViews.h"
#include "base/Platform.h"
#include "base/SharedState.h"
#include "console/RouteEditor.h"
#include "protocol/CommandQueue.h"
#include "protocol/DataFrameSinks.h"

namespace zq2 {

struct CaptionHintText {
    const char16_t* caption;
    const char16_t* hint;
};

inline constexpr CaptionHintText kSweepSwitch = {u"スタート", u"測定を開始します。"};
inline constexpr char16_t kSweepSwitchOn[] = u"ストップ";
inline constexpr char16_t kProgressHint[] = u"測定の進行状況を表示します｡";
inline constexpr CaptionHintText kStartList = {u"開始ﾁｬﾝﾈﾙ", u"開始ﾁｬﾝﾈﾙを設定して下さい｡"};
inline constexpr CaptionHintText kEndList = {u"終了ﾁｬﾝﾈﾙ", u"終了ﾁｬﾝﾈﾙを設定して下さい｡"};
inline constexpr CaptionHintText kStationGroup = {u" 測定局 ", u"測定局を選んで下さい｡"};
inline constexpr char16_t kStationSource[] = u"発信局";
inline constexpr char16_t kStationDestination[] = u"目的局";
inline constexpr CaptionHintText kMethodGroup = {
    u" RSSI取得方法 ", u"RSSIを１チャンネル毎取得するか、全チャンネル一括で取得するかを選択します"};
inline constexpr char16_t kMethodOneChannel[] = u"単ch";
inline constexpr char16_t kMethodAllChannels[] = u"全ch";
inline constexpr CaptionHintText kPeakDisplay = {u"ﾋﾟｰｸ値表示",
                                                 u"測定期間中のﾋﾟｰｸ値を表示します。"};
inline constexpr CaptionHintText kPeakClear = {u"ﾋﾟｰｸ消去", u"ﾋﾟｰｸｸﾞﾗﾌを消去します。"};
inline constexpr CaptionHintText kThresholdSlider = {u"閾値調整", u"dBm"};
inline constexpr char16_t kStartAboveEnd[] = u"ｽﾀｰﾄﾁｬﾝﾈﾙはｴﾝﾄﾞﾁｬﾝﾈﾙよりも小さい番号を入れて下さい｡";
inline constexpr char16_t kEndBelowStart[] = u"ｴﾝﾄﾞﾁｬﾝﾈﾙはｽﾀｰﾄﾁｬﾝﾈﾙよりも大きい番号を入れて下さい｡";

enum class Station { Source = 0, Destination = 1 };
enum class RssiMethod { OneChannel = 0, AllChannels = 1 };

// The page's controls as drawn by the toolkit.
class SweepPageView {
public:
    virtual ~SweepPageView() = default;
    // The switch's state and caption; its action does not run.
    virtual void showSwitch(bool on) = 0;
    virtual void setProgressRange(int min, int max) = 0;
    virtual void setProgress(int value) = 0;
    // LED segments or a single point.
    virtual void setProgressStyle(bool led) = 0;
    virtual void setMethodGroupEnabled(bool enabled) = 0;
    virtual void showStation(Station station) = 0;
    // The start and end lists: entries min..max, showing start and end.
    virtual void setChannelLists(int min, int max, int start, int end) = 0;
    virtual void showThreshold(int dbm) = 0;
    virtual void focusThreshold() = 0;
};

class FrequencySweep : public SpectrumSink, public SweepRepeatSeam {
public:
    static constexpr int kDestinationRepeatMs = 2200;  // until the route is first rebuilt
    static constexpr int kAllChannelRepeatMs = 700;
    static constexpr int kDestinationAnimationMs = 300;
    static constexpr int kAllChannelAnimationMs = 100;
    // A one-channel step whose answer has not come by then is sent again.
    static constexpr int kReplyTimeoutMs = 1000;

    enum class Mode { Idle, OneChannel, AllChannels, Destination };

    FrequencySweep(SharedState& state, AirMonitorState& air, CommandQueue& queue,
                   Platform& platform, const RouteSource& route, MeasurementShell& shell,
                   SweepPageView& page, SpectrumGraphView& graph, const GraphColors& colours,
                   const GraphOptions& options);

    // The switch's status change (by the user or by a control that releases it).
    void switchChanged(bool on);
    // A click on the switch: the mode warning outside command mode.
    void switchClicked();
    // Turns the switch off and runs the stop steps.
    void turnOff();

    void startChannelChanged(int channel);
    void endChannelChanged(int channel);
    void stationClicked(Station station);
    void methodClicked(RssiMethod method);
    void peakDisplayClicked(bool ticked);
    void clearPeaks();
    void thresholdChanged(double value);
    // The bars of the sweep range again, in the colours now in force.
    void recolour();
    // Entering the page sets the slider (and so recolours).
    void setThreshold(int dbm);
    // A click on bar k of the level bars (or of the peak bars).
    void barClicked(int channel, bool peak);

    // RA answer (level negated) or RS answer (raw) while the sweep runs on its page.
    void levelReply(int level, bool raw);
    // The page change resets the measuring station to its first entry.
    void resetStation();
    // A model was chosen: titles, axis, range, bars, lists and bar width.
    void modelChosen();
    // The graph's annotation as it stands.
    Annotation annotation() const;
    // A loaded graph file: the graph reset for the file's channel range (already in
    // MinCh..MaxCh), its sweep range and its levels and peaks, title lines 0 and 1.
    void showLoaded(const GraphFile& file, const Text& line0, const Text& line1);

    // SpectrumSink
    void resetSweepProgress() override;
    void spectrumReceived(int firstChannel, const std::vector<int>& levels, bool complete) override;
    // SweepRepeatSeam
    void stopRepeat() override;
    void setRepeatInterval(int ms) override;

    bool running() const { return on_; }
    Mode mode() const { return mode_; }
    Station station() const { return station_; }
    RssiMethod method() const { return method_; }
    bool peakDisplay() const { return peakDisplay_; }
    double threshold() const { return threshold_; }
    int progress() const { return progress_; }
    int startChannel() const { return startCh_; }
    int endChannel() const { return endCh_; }
    double levelBar(int channel) const { return levelBars_.at(static_cast<std::size_t>(channel)); }
    double peakBar(int channel) const { return peakBars_.at(static_cast<std::size_t>(channel)); }
    bool repeatActive() const;
    int repeatInterval() const { return destinationRepeatMs_; }

private:
    void start();
    void stop();
    void queueStep(bool raw);
    void redrawRange();
    void setLevelBar(int channel, double level);
    void setPeakBar(int channel, double level);
    void setProgress(int value);
    void animate(int wrapAt);
    void replyTimedOut();
    void showListError(const char16_t* message);

    SharedState& state_;
    AirMonitorState& air_;
    CommandQueue& queue_;
    Platform& platform_;
    const RouteSource& route_;
    MeasurementShell& shell_;
    SweepPageView& page_;
    SpectrumGraphView& graph_;
    const GraphColors& colours_;
    const GraphOptions& options_;

    bool on_ = false;
    Mode mode_ = Mode::Idle;
    Station station_ = Station::Source;
    RssiMethod method_ = RssiMethod::AllChannels;
    bool peakDisplay_ = false;
    double threshold_ = -100;
    int startCh_ = 0;
    int endCh_ = 127;
    int progress_ = 0;
    int destinationRepeatMs_ = kDestinationRepeatMs;
    bool lastRaw_ = false;  // the running step asks with "@RS"
    std::array<double, kChannelCount> levelBars_;
    std::array<double, kChannelCount> peakBars_;

    TimerId destinationRepeat_;
    TimerId allChannelRepeat_;
    TimerId destinationAnimation_;
    TimerId allChannelAnimation_;
    TimerId replyWatchdog_;
};

}  // namespace zq2
