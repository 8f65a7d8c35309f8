/*
 * Declares ContinuousSend, the logic behind four groups: test data, sequential packets, repeated
 * commands and manual RTS. It comes with the groups' captions and hints and the ContinuousSendView
 * through which it updates the widgets. The widget forwards clicks and spinner values. The setters
 * only store values: the test time is read when a command is built, and an interval is read only
 * when its toggle starts the timer, so changing it mid-run has no effect until a restart. Services
 * bundles references to objects owned elsewhere. Because PacketData is the arrival-rate test's own
 * Text, choosing data here also changes that test's packet.
 */
#pragma once
// The continuous transmissions of the "各種機能" sub-tab: test data from the source or
// the target ("@CT"), numbered packets to the target at an interval, the command of input
// line 1 again and again, and the RTS line by hand.

#include "base/Platform.h"
#include "base/SharedState.h"
#include "console/Composer.h"
#include "link/SerialPort.h"
#include "protocol/CommandQueue.h"
#include "protocol/ProtocolViews.h"

namespace zq2 {

// A forward declaration is enough because Services holds only a reference to the Terminal.
class Terminal;

inline constexpr CaptionHint kTestDataGroup = {
    u" ﾃｽﾄﾃﾞｰﾀ送信 ",
    u"送信局あるいはターゲット局から連続テストデータを発行します送信済みのパケット数です"};
inline constexpr char16_t kSourceStart[] = u"発信局：ｽﾀｰﾄ";
inline constexpr char16_t kSourceStop[] = u"発信局：ｽﾄｯﾌﾟ";
inline constexpr char16_t kSourceToggleHint[] = u"発信局から連続ﾃｽﾄﾃﾞｰﾀを送信します。";
inline constexpr CaptionHint kDestinationStart = {u"目的局：ｽﾀｰﾄ",
                                                  u"目的局から連続ﾃｽﾄﾃﾞｰﾀを送信します。"};
// The time is entered in seconds, but testDataCommand sends it in tens of seconds.
inline constexpr CaptionHint kTestTimeSpinner = {u"送信時間[秒]",
                                                 u"ﾃﾞｰﾀを発信する時間を秒単位で入力して下さい｡"};
inline constexpr CaptionHint kSequentialGroup = {u" 連番ﾊﾟｹｯﾄ送信 ", u"連番パケットを送信します"};
inline constexpr CaptionHint kDataSettingButton = {u"(1)ﾃﾞｰﾀ設定",
                                                   u"送信するパケットデータを設定します。"};
inline constexpr char16_t kSequentialStart[] = u"(2)ｽﾀｰﾄ";
inline constexpr char16_t kSequentialStop[] = u"(2)ｽﾄｯﾌﾟ";
inline constexpr char16_t kSequentialHint[] = u"連番パケットを送信します";
inline constexpr CaptionHint kSequentialInterval = {
    u"ｲﾝﾀｰﾊﾞﾙ[ms]", u"パケット送信間隔を設定してください。t=2.08ms×n+100ms"};
inline constexpr char16_t kSentCounterHint[] = u"送信済みのパケット数です";
inline constexpr CaptionHint kCommandGroup = {u" ｺﾏﾝﾄﾞ連続送信 ",
                                              u"ﾃﾞｰﾀ入力ﾗｲﾝ1のコマンドを連続送信します"};
inline constexpr char16_t kCommandStart[] = u"ｽﾀｰﾄ";
inline constexpr char16_t kCommandStop[] = u"ｽﾄｯﾌﾟ";
inline constexpr char16_t kCommandHint[] = u"ﾃﾞｰﾀ入力ﾗｲﾝ1のコマンド文字列を連続送信します";
inline constexpr CaptionHint kCommandInterval = {u"ｲﾝﾀｰﾊﾞﾙ[ms]",
                                                 u"ｲﾝﾀｰﾊﾞﾙを設定します。t=2.08ms×n+100ms"};
inline constexpr char16_t kRtsGroup[] = u" RTSｺﾝﾄﾛｰﾙ ";
inline constexpr char16_t kRtsHigh[] = u"RTS High";
inline constexpr char16_t kRtsLow[] = u"RTS Low";
inline constexpr char16_t kRtsToggleHint[] = u"測定を開始します。";
inline constexpr CaptionHint kRtsLamp = {u"RTS", u"RTS信号線の状態"};
inline constexpr char16_t kPacketDataSet[] = u">ﾊﾟｹｯﾄﾃﾞｰﾀが設定されました";
inline constexpr char16_t kPacketDataPrefix[] = u"ﾊﾟｹｯﾄﾃﾞｰﾀ>";
inline constexpr char16_t kSetRouteMessage[] = u"ﾙｰﾄ情報を設定して下さい。";

class ContinuousSendView {
public:
    virtual ~ContinuousSendView() = default;
    virtual void showSourceToggle(bool on) = 0;
    virtual void showSequentialToggle(bool on) = 0;
    virtual void showSequentialCount(int count) = 0;
    virtual void showCommandToggle(bool on) = 0;
    virtual void showCommandCount(int count) = 0;
    virtual void showRts(bool on) = 0;  // toggle caption and lamp
};

class ContinuousSend {
public:
    // The starting test time of 10 seconds becomes "@CT01".
    static constexpr int kStartTestTime = 10;
    // These starting values are also the widget spinners' initial values, so the page and the
    // logic agree before any change event.
    static constexpr int kStartSequentialInterval = 110;
    static constexpr int kStartCommandInterval = 50;

    struct Services {
        Terminal& terminal;
        ScreenSink& screen;
        const RouteEditor& route;
        ComposerWindow& composer;
        Text& PacketData;  // shared with the arrival-rate test
        SerialPort& port;
    };
    ContinuousSend(SharedState& state, CommandQueue& queue, Platform& platform, Services services,
                   ContinuousSendView& view);

    // Any int is stored; testDataCommand treats negative values as 0.
    void setTestTime(int seconds) { testTime_ = seconds; }
    void sourceToggled(bool on);
    void destinationStart();
    void dataSetting();
    void setSequentialInterval(int ms) { sequentialInterval_ = ms; }
    void sequentialToggled(bool on);
    void setCommandInterval(int ms) { commandInterval_ = ms; }
    void commandToggled(bool on);
    void rtsToggled(bool on);

    // Public and shared by the sequential and command repeaters. It starts at 0, so the first
    // sequential packet carries "<0000>" unless an earlier stop has set it to 1.
    int SequenceCounter = 0;

private:
    Text testDataCommand() const;
    void sequentialTick();
    void commandTick();
    void sendOne(const Text& line);

    SharedState& state_;
    CommandQueue& queue_;
    Platform& platform_;
    Services services_;
    ContinuousSendView& view_;
    // Both timers are created in the constructor and run only between a toggle's on and off.
    TimerId sequentialTimer_;
    TimerId commandTimer_;
    int testTime_ = kStartTestTime;
    int sequentialInterval_ = kStartSequentialInterval;
    int commandInterval_ = kStartCommandInterval;
};

}  // namespace zq2
