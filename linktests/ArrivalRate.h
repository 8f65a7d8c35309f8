#pragma once
// The packet arrival-rate test: the round trip of one "@CP" echo chooses the
// interval, then P packets go out at that interval and the echoes are counted;
// the rate is shown for one direction. Each run is also kept packet by packet.

#include <optional>
#include <string>

#include "base/Platform.h"
#include "base/SharedState.h"
#include "console/Composer.h"
#include "console/RouteEditor.h"
#include "linktests/PacketRecord.h"
#include "protocol/CommandQueue.h"
#include "protocol/ProtocolViews.h"

namespace zq2 {

// The sub-tab's controls as drawn by the toolkit; the logic keeps their values.
class ArrivalRateView {
public:
    virtual ~ArrivalRateView() = default;
    virtual void enableIntervalButton(bool enabled) = 0;
    virtual void setIntervalHint(const Text& hint) = 0;
    virtual void showInterval(int ms) = 0;  // the spinner, without a change event
    virtual void showRoundTrip(int ms) = 0;
    virtual void showSentCount(const Text& count) = 0;
    virtual void showStartToggle(bool on) = 0;
    virtual void enableStartToggle(bool enabled) = 0;
    virtual void showReceived(const Text& count) = 0;
    virtual void showRate(const Text& rate) = 0;
    virtual void showSummary(const Text& summary) = 0;
    // File chosen for "CSV保存" (UTF-8 path); nothing on cancel.
    virtual std::optional<std::string> askCsvPath() = 0;
};

class ArrivalRate : public ProtocolHooks, public ArrivalRateRouteSeam {
public:
    static constexpr int kStartInterval = 300;
    static constexpr int kStartPacketCount = 10;
    static constexpr int kTimeoutSeconds = 15;

    struct Services {
        ScreenSink& screen;
        Terminal& terminal;
        const RouteEditor& route;
        ComposerWindow& composer;
        int& PacketCount;  // echoes counted by the parser
    };
    ArrivalRate(SharedState& state, CommandQueue& queue, Platform& platform, Services services,
                ArrivalRateView& view);

    void sendCharacterSetting();   // "(1) 送信文字設定"
    void acquireInterval();        // "(2) ｲﾝﾀｰﾊﾞﾙ取得"
    void intervalChanged(int ms);  // the spinner, by the user
    void reset();                  // "ﾘｾｯﾄ"
    void startToggled(bool on);    // "(4) ｽﾀｰﾄ" / "(4) ｽﾄｯﾌﾟ"
    void packetCountChanged(int count);
    void saveCsv();  // "CSV保存"

    // ProtocolHooks: a DR or DS frame arrived.
    void stopIntervalTimer() override;
    void packetCounted(int packetCount) override;
    // ArrivalRateRouteSeam
    void intervalInvalidated() override;
    void routeShown(const Text& routeText) override;

    // "0APPPPPPPPPP" at start-up; "@CP" + ComposerData after (1) (shared with the
    // sequential packets, which set it to the composer data alone).
    Text PacketData = u"0APPPPPPPPPP";
    Text TestCommandWithRoute;
    int SentCount = 0;
    int IntervalTicks = 0;
    int TimeoutTicks = 0;

    int interval() const { return interval_; }
    int packetCount() const { return packetCount_; }
    bool running() const { return running_; }
    const PacketRecord& record() const { return record_; }
    // "100 − (P − R) / P × 50" in the shortest decimal form (up to 15 digits).
    static Text rateText(int p, int r);

private:
    void send(const Text& line);
    void setInterval(int ms);
    void switchOff();
    void intervalTick();
    void timeoutTick();
    void sendTick();
    void clearCounts();
    void showSummary();

    SharedState& state_;
    CommandQueue& queue_;
    Platform& platform_;
    Services services_;
    ArrivalRateView& view_;
    TimerId sendTimer_;
    TimerId intervalTimer_;
    TimerId timeoutTimer_;
    int interval_ = kStartInterval;
    int packetCount_ = kStartPacketCount;
    bool running_ = false;
    PacketRecord record_;
};

}  // namespace zq2
