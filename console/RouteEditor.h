#pragma once
// The route panel: the source cell, repeater cells R1..R10 and the target cell,
// the route string every remote feature puts behind its command, and the three
// route-register buttons.

#include <array>

#include "base/SharedState.h"
#include "console/HexKeypad.h"
#include "protocol/CommandQueue.h"

namespace zq2 {

class Terminal;

// Cell numbers: 0 the source, 1..10 the repeaters R1..R10, 11 the target.
inline constexpr int kSourceCell = 0;
inline constexpr int kTargetCell = 11;
inline constexpr int kRouteCells = 12;

struct CaptionHint {
    const char16_t* caption;
    const char16_t* hint;
};

inline constexpr char16_t kRoutePanelTitle[] = u"Route setting";
inline constexpr char16_t kRoutePanelLabel[] = u"ﾙｰﾄ設定ﾊﾟﾈﾙ";
inline constexpr CaptionHint kSourceCellText = {
    u"発信局", u"発信局の機器番号です。ｸﾘｯｸすると再読込されます。"};
inline constexpr char16_t kRepeaterCellHint[] =
    u"中継局の機器番号を入力します。ｸﾘｯｸすると設定画面が表示されます。";
inline constexpr CaptionHint kTargetCellText = {
    u"目的局", u"目的局の機器番号を入力します。ｸﾘｯｸすると設定画面が表示されます。"};
inline constexpr char16_t kRepeaterCountHint[] = u"中継局数です。";
inline constexpr CaptionHint kRouteFieldText = {
    u"ﾙｰﾄ情報", u"ﾙｰﾄ情報：　ここに表示されている文字列がﾙｰﾄ情報になります。"};
inline constexpr CaptionHint kRouteSettingGroup = {
    u" ﾙｰﾄ情報設定 ", u"ｲﾝﾌﾟｯﾄﾗｲﾝのｺﾏﾝﾄﾞあるいはﾙｰﾄﾚｼﾞｽﾀにﾙｰﾄ情報を設定します。"};
inline constexpr CaptionHint kSetRegisterButton = {
    u"ﾚｼﾞｽﾀに設定", u"ﾙｰﾄ設定ﾊﾟﾈﾙで作成したﾙｰﾄ情報をﾙｰﾄﾚｼﾞｽﾀに設定します｡"};
inline constexpr CaptionHint kDisableRegisterButton = {u"ﾚｼﾞｽﾀ無効", u"ﾙｰﾄﾚｼﾞｽﾀを無効にします。"};
inline constexpr CaptionHint kAppendToLine1Button = {
    u"ﾗｲﾝ1に付加", u"ﾙｰﾄ設定ﾊﾟﾈﾙで作成したﾙｰﾄ情報をｲﾝﾌﾟｯﾄﾗｲﾝ1のｺﾏﾝﾄﾞに付加します。"};

// The route panel as drawn by the toolkit.
class RouteEditorView {
public:
    virtual ~RouteEditorView() = default;
    // A repeater or target cell: light blue (A6CAF0) with blue text when used, else button face and
    // black.
    virtual void showCell(int cell, const Text& hex, bool used) = 0;
    // The source cell: the connected module's equipment ID.
    virtual void showSourceId(const Text& hex) = 0;
    // The route field (emptied, then the route text) and the repeater-count label.
    virtual void showRoute(const Text& routeText, int repeaterCount) = 0;
};

// What a route edit does to the packet arrival-rate test.
class ArrivalRateRouteSeam {
public:
    virtual ~ArrivalRateRouteSeam() = default;
    // A cell is being edited: "(2) ｲﾝﾀｰﾊﾞﾙ取得" disabled, the start button off and disabled.
    virtual void intervalInvalidated() {}
    // The route field shows a new route (the test's hint follows it).
    virtual void routeShown(const Text& /*routeText*/) {}
};

// What a route edit does to the time-domain measurement.
class TimeDomainRouteSeam {
public:
    virtual ~TimeDomainRouteSeam() = default;
    // True when its measuring station or its measurement item is not the first choice.
    virtual bool measuresThroughRoute() const { return false; }
    // Sets both the minimum and the value of the sampling-time setting.
    virtual void setSamplingTime(int /*ms*/) {}
};

// The repeat timer of the frequency-domain sweep through the destination.
class SweepRepeatSeam {
public:
    virtual ~SweepRepeatSeam() = default;
    virtual void stopRepeat() {}
    virtual void setRepeatInterval(int /*ms*/) {}
};

class RouteEditor {
public:
    RouteEditor(SharedState& state, CommandQueue& queue, Terminal& terminal, RouteEditorView& view,
                HexInputPanel& panel);

    void setSeams(ArrivalRateRouteSeam* arrivalRate, TimeDomainRouteSeam* timeDomain,
                  SweepRepeatSeam* sweep);
    void setTimeDomainSeam(TimeDomainRouteSeam* timeDomain);
    void setArrivalRateSeam(ArrivalRateRouteSeam* arrivalRate);
    void setSweepSeam(SweepRepeatSeam* sweep);

    // A repeater or target cell clicked (1..11); the source cell (0) re-reads the ID.
    void clickCell(int cell);
    void clickSourceCell();
    // The equipment-ID answer shown in the source cell.
    void showEquipmentId(const Text& hex);

    void setRegister();      // "ﾚｼﾞｽﾀに設定"
    void disableRegister();  // "ﾚｼﾞｽﾀ無効"
    void appendToLine1();    // "ﾗｲﾝ1に付加"

    const Text& RouteText() const { return routeText_; }
    int RepeaterCount() const { return repeaterCount_; }
    const Text& cellText(int cell) const { return cells_[static_cast<std::size_t>(cell)]; }

    // Repeat interval of the sweep through the destination on 4800 bit/s models.
    static int sweepRepeatInterval(int repeaterCount) {
        return (3 * repeaterCount + 270) * (repeaterCount + 1) + 800;
    }

private:
    void rebuildRoute();

    SharedState& state_;
    CommandQueue& queue_;
    Terminal& terminal_;
    RouteEditorView& view_;
    HexInputPanel& panel_;
    ArrivalRateRouteSeam* arrivalRate_;
    TimeDomainRouteSeam* timeDomain_;
    SweepRepeatSeam* sweep_;
    std::array<Text, kRouteCells> cells_;
    Text routeText_;
    int repeaterCount_ = 0;
};

}  // namespace zq2
