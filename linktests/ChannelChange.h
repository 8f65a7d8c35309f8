#pragma once
// The " ﾁｬﾝﾈﾙ変更 " group: a route test of 255 random characters echoed by the target
// opens a three-second window for changing the channel of the target or of every
// station of the route; the source's channel changes at any time.

#include <functional>

#include "base/Platform.h"
#include "base/SharedState.h"
#include "console/Composer.h"
#include "protocol/CommandQueue.h"
#include "protocol/DataFrameSinks.h"

namespace zq2 {

class Terminal;

inline constexpr char16_t kChannelChangeGroup[] = u" ﾁｬﾝﾈﾙ変更 ";
inline constexpr CaptionHint kRouteTestButton = {u"(1) ﾙｰﾄﾃｽﾄ", u"中継ﾙｰﾄの通信状況をﾃｽﾄします。"};
inline constexpr CaptionHint kJudgementField = {u"(2) 判定", u"ﾃｽﾄ結果を表示します。"};
inline constexpr CaptionHint kAllStationsButton = {u"(3) 全局",
                                                   u"指定している全ての局のﾁｬﾝﾈﾙを変更します。"};
inline constexpr CaptionHint kDestinationChangeButton = {u"(3) 目的局",
                                                         u"目的局のﾁｬﾝﾈﾙを変更します｡"};
inline constexpr CaptionHint kSourceChangeButton = {u"発信局変更", u"発信局のﾁｬﾝﾈﾙを変更します。"};
inline constexpr CaptionHint kNewChannelGroup = {u" 変更後のﾁｬﾝﾈﾙ", u"変更後のﾁｬﾝﾈﾙを指定します。"};
inline constexpr CaptionHint kHexSpinner = {u"Hex.", u"16進表示"};
inline constexpr CaptionHint kDecimalSpinner = {u"Decimal", u"10進表示"};
inline constexpr CaptionHint kEepromBox = {u"EEPROMに固定",
                                           u"チャンネル変更をEEPROMに固定します。"};
inline constexpr char16_t kThreeSecondNote[] = u"注意！　ﾎﾞﾀﾝは3秒間のみ有効";
inline constexpr char16_t kRouteOkText[] = u" ﾙｰﾄ正常 ";

class ChannelChangeView {
public:
    virtual ~ChannelChangeView() = default;
    virtual void showResult(const Text& text) = 0;
    virtual void enableRemoteButtons(bool enabled) = 0;
    // Both spinners, without change events.
    virtual void showChannel(int channel) = 0;
    virtual void setChannelRange(int min, int max) = 0;
};

class ChannelChange : public RouteTestSink {
public:
    static constexpr int kRouteOkMs = 3000;
    static constexpr int kTestLength = 255;

    ChannelChange(SharedState& state, CommandQueue& queue, Platform& platform, Terminal& terminal,
                  const RouteEditor& route, ComposerOutput& composer, ChannelChangeView& view,
                  ComposerWindow::Random random = {});

    void routeTest();                  // "(1) ﾙｰﾄﾃｽﾄ"
    void channelChanged(int channel);  // either spinner
    void setEeprom(bool on) { eeprom_ = on; }
    void changeSource();       // "発信局変更"
    void changeAllStations();  // "(3) 全局"
    void changeDestination();  // "(3) 目的局"
    // A model was chosen: the spinners' limits.
    void modelChosen();

    // RouteTestSink
    Text sentTestString() const override { return composer_.ComposerData; }
    void routeOk() override;

    int channel() const { return channel_; }
    bool remoteEnabled() const { return remoteEnabled_; }

private:
    Text channelCommand() const;
    void changeRemote(char16_t option);
    void routeOkTimeout();

    SharedState& state_;
    CommandQueue& queue_;
    Platform& platform_;
    Terminal& terminal_;
    const RouteEditor& route_;
    ComposerOutput& composer_;
    ChannelChangeView& view_;
    ComposerWindow::Random random_;
    TimerId routeOkTimer_;
    int channel_ = 0;
    bool eeprom_ = false;
    bool remoteEnabled_ = false;
};

}  // namespace zq2
