#pragma once
// The " 設定値取得 " sub-tab: the settings block of the source module (PR answer) or of
// the destination (CK/Q over the route) laid out row by row, in the module's notation.

#include <array>

#include "base/SharedState.h"
#include "console/RouteEditor.h"
#include "protocol/CommandQueue.h"
#include "protocol/DataFrameSinks.h"

namespace zq2 {

class Terminal;

inline constexpr char16_t kReadoutTableHint[] = u"ZQ-2の内部設定値を表示します。";
inline constexpr std::array<const char16_t*, 3> kReadoutColumnHeaders = {
    u"", u"発信局（自局）               ", u"目的局"};
inline constexpr int kReadoutRows = 19;
inline constexpr std::array<const char16_t*, kReadoutRows> kReadoutRowHeaders = {
    u"CH : ﾁｬﾝﾈﾙ(Hex)",
    u"UI : ﾕｰｻﾞｰID (Hex)",
    u"GI : ｸﾞﾙｰﾌﾟID (Hex)",
    u"EI : 機器ID (Hex)",
    u"DI : 目的局ID (Hex)",
    u"RI : ﾙｰﾄ情報出力(ON/OF)",
    u"RT : ﾙｰﾄ(Hex)",
    u"SN : ｼﾘｱﾙﾅﾝﾊﾞｰ(Decimal)",
    u"VR : ﾌｧｰﾑｳｪｱﾊﾞｰｼﾞｮﾝ(Strings)",
    u"MD : ﾓｰﾄﾞ(CD)",
    u"RM : ﾚｽﾎﾟﾝｽ表示ﾓｰﾄﾞ(CD,TX)",
    u"BR : ﾎﾞｰﾚｰﾄ(12,24,...57)",
    u"PB : ﾊﾟﾘﾃｨﾋﾞｯﾄ(NO,EV,OD)",
    u"SB : ｽﾄｯﾌﾟﾋﾞｯﾄ(1,2)",
    u"TC : ｺﾏﾝﾄﾞﾓｰﾄﾞ入力待ち時間(Hex)",
    u"TB : ﾊﾞｲﾅﾘ-ﾓｰﾄﾞ無入力時間(Hex)",
    u"CT : ﾃｽﾄﾃﾞｰﾀ送信(ON,OF)",
    u"PW : 空中線電力(1mW, 10mW)",
    u"EC : ｴﾗｰ訂正機能(ON,OF)",
};
inline constexpr CaptionHint kReadSourceButton = {u"発信局",
                                                  u"発信局（自局）の設定値を取得します｡"};
inline constexpr CaptionHint kReadDestinationButton = {u"目的局", u"目的局の設定値を取得します｡"};
inline constexpr char16_t kClearAllButton[] = u"全消去";
inline constexpr char16_t kReadoutHelp[] =
    u"■設定値取得について\r\n"
    u"・ZQ-2の内部の設定値をそのまま表示します。\r\n"
    u"・ｾﾙをｸﾘｯｸすると、その値がﾀｰﾐﾅﾙとﾋﾝﾄに表示されます。\r\n"
    u"・目的局の設定値を取得する前に、ﾙｰﾄ設定ﾊﾟﾈﾙでﾙｰﾄを設定して下さい。\r\n"
    u"\r\n"
    u"表示値の意味\r\n"
    u"ルート情報出力　　　00 = OF, 01 = ON\r\n"
    u"モード　　　　　　　00 = CD\r\n"
    u"レスポンス表示モード　00 = CD, 01 = TX\r\n"
    u"ボーレート　　　　　12 = 1200 bps, 24 = 2400 bps, ... 57 = 57600 bps\r\n"
    u"パリティビット　　　00 = NO, 18 = EV, 10 = OD\r\n"
    u"ストップビット　　　00 = 1, 02 = 2\r\n"
    u"テストデータ送信　　00 = OF, 01 = ON\r\n"
    u"空中線電力　　　　　00 = 10 mW, 20 = 1 mW\r\n";

// The table as drawn by the toolkit: value cells (column 1 or 2, row 1..19), its hint.
class SettingsReadoutView {
public:
    virtual ~SettingsReadoutView() = default;
    virtual void setCell(int column, int row, const Text& text) = 0;
    virtual void setPointerHint(const Text& hint) = 0;
};

class SettingsReadout : public SettingsReadoutSink {
public:
    SettingsReadout(SharedState& state, CommandQueue& queue, Terminal& terminal,
                    const RouteEditor& route, SettingsReadoutView& view);

    void readSource();       // "発信局"
    void readDestination();  // "目的局"
    void clearAll();         // "全消去"
    void cellClicked(int column, int row);

    // SettingsReadoutSink
    void fillSourceColumn(const ParsedFrames& frames, int length) override;
    void fillDestinationColumn(const ParsedFrames& frames, int length) override;

    const Text& cell(int column, int row) const {
        return cells_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
    }
    // Laid out from a block: throws ProtocolError when the serial number is not hex, after
    // rows 1 to 7 are set.
    void fill(int column, const std::uint8_t* block);

private:
    void set(int column, int row, Text text);
    void request(RequestKind kind, const Text& line);

    SharedState& state_;
    CommandQueue& queue_;
    Terminal& terminal_;
    const RouteEditor& route_;
    SettingsReadoutView& view_;
    std::array<std::array<Text, kReadoutRows + 1>, 3> cells_;
};

}  // namespace zq2
