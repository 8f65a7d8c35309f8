#include "console/CommandButtons.h"

#include "console/RouteEditor.h"
#include "console/Terminal.h"

namespace zq2 {

// Tags are looked up by value, not position. They skip 9 and 10, so the table's index and its tag
// differ after the eighth entry.
const std::array<CommandButton, 25> kCommandButtons = {{
    {1, kGroupLinkParameters, u"ﾕｰｻﾞID @UI", u"ﾕｰｻﾞｰIDを取得・設定します｡", u"@UI"},
    {2, kGroupLinkParameters, u"ｸﾞﾙｰﾌﾟID @GI", u"ｸﾞﾙｰﾌﾟIDを取得・設定します｡", u"@GI"},
    {3, kGroupLinkParameters, u"機器ID @EI", u"機器IDを取得・設定します｡", u"@EI"},
    {4, kGroupLinkParameters, u"目的局ID @DI", u"目的局IDを取得・設定します｡", u"@DI"},
    {5, kGroupLinkParameters, u"中継ﾙｰﾄ @RT", u"ﾙｰﾄ情報を取得・設定します｡", u"@RT"},
    {6, kGroupLinkParameters, u"ﾁｬﾝﾈﾙ @CH", u"使用ﾁｬﾝﾈﾙを取得・設定します｡", u"@CH"},
    {7, kGroupRssi, u"発信局RSSI @RA", u"RSSI絶対ﾚﾍﾞﾙを取得します｡", u"@RA"},
    {8, kGroupRssi, u"ﾁｬﾝﾈﾙ状況 @CS", u"ﾁｬﾝﾈﾙ状況を取得します。", u"@CS"},
    {11, kGroupMode, u"動作ﾓｰﾄﾞ @MD", u"現在の動作ﾓｰﾄﾞを取得・設定します｡", u"@MD"},
    {12, kGroupMode, u"ﾚｽﾎﾟﾝｽ表示 @RM", u"ﾚｽﾎﾟﾝｽ表示ﾓｰﾄﾞを取得・設定します｡", u"@RM"},
    {13, kGroupMode, u"ﾙｰﾄ情報付加 @RI", u"ﾙｰﾄ情報付加ﾓｰﾄﾞを取得・設定します。", u"@RI"},
    {14, kGroupSerial, u"ﾎﾞｰﾚｰﾄ @BR", u"ﾎﾞｰﾚｰﾄを取得・設定します｡", u"@BR"},
    {15, kGroupSerial, u"ﾊﾟﾘﾃｨﾋﾞｯﾄ @PB", u"ﾊﾟﾘﾃｨﾋﾞｯﾄを取得・設定します｡", u"@PB"},
    {16, kGroupSerial, u"ｽﾄｯﾌﾟﾋﾞｯﾄ @SB", u"ｽﾄｯﾌﾟﾋﾞｯﾄを取得・設定します｡", u"@SB"},
    {17, kGroupOther, u"無入力時間 @TB", u"ﾊﾞｲﾅﾘｰﾓｰﾄのﾞ無入力時間を取得・設定します｡", u"@TB"},
    {18, kGroupOther, u"入力待ち時間 @TC", u"ｺﾏﾝﾄﾞﾓｰﾄﾞの入力待ち時間を取得・設定します｡", u"@TC"},
    {19, kGroupOther, u"ﾃｽﾄﾃﾞｰﾀ送信 @CT", u"ﾃｽﾄﾃﾞｰﾀ連続送信ﾓｰﾄﾞを取得・設定します｡", u"@CT"},
    {20, kGroupOther, u"ｼﾘｱﾙﾅﾝﾊﾞｰ @SN", u"ｼﾘｱﾙﾅﾝﾊﾞｰを取得します｡", u"@SN"},
    {21, kGroupOther, u"ﾊﾞｰｼﾞｮﾝ @VR", u"ﾌｧｰﾑｳｪｱﾊﾞｰｼﾞｮﾝを取得します｡", u"@VR"},
    {22, kGroupOther, u"発信局ﾘｾｯﾄ @SR", u"ZQ-2をﾘｾｯﾄします。", u"@SR"},
    {23, kGroupOther, u"発信局初期化 @IZ", u"ZQ-2を初期化します。", u"@IZ"},
    {24, kGroupMode, u"RSSI情報付加 @SI", u"RSSI情報付加ﾓｰﾄﾞを取得・設定します。", u"@SI"},
    {25, kGroupMode, u"ﾙｰﾄ情報利用 @RR", u"受信ﾙｰﾄ情報利用ﾓｰﾄﾞを取得・設定します。", u"@RR"},
    {26, kGroupMode, u"ｴﾗｰ訂正 @EC", u"ｴﾗｰ訂正機能ﾓｰﾄﾞを取得・設定します｡", u"@EC"},
    {27, kGroupMode, u"空中線電力 @PW", u"空中線電力ﾓｰﾄﾞを取得・設定します。", u"@PW"},
}};

const char16_t kCommandHelpText[] =
    u"■コマンド発行について\r\n"
    u"・各ボタンを押すと対応するコマンドを自動的に発行し、データ入力ライン2に表示します。\r\n"
    u"・目的局に対するコマンドを発行する前に、ルート設定パネルでルート情報を設定して下さい。\r\n"
    u"(1) ﾘﾝｸﾊﾟﾗﾒｰﾀ初期化は、@UI、@GI などのリンク関連のパラメータを初期値に戻します。\r\n"
    u"(2) シリアルパラメータ（ﾎﾞｰﾚｰﾄ、ﾊﾟﾘﾃｨﾋﾞｯﾄ、ｽﾄｯﾌﾟﾋﾞｯﾄ）の変更は直ちに有効になります。"
    u"COMポートを閉じ、設定し直してから再度開いて下さい。\r\n"
    u"(3) 発信局ﾘｾｯﾄは、EEPROMに保存された内容でZQ-2を再起動します。\r\n"
    u"(4) 目的局ﾘｾｯﾄは、拡張目的局リセットコマンドを使用します。\r\n"
    u"(5) 発信局初期化は、\"/W\"オプションで保存した値も含めて工場出荷時の設定に戻します。\r\n";

// This is a linear search over the 25 entries. An unknown tag gives nullptr.
const CommandButton* findCommandButton(int tag) {
    for (const CommandButton& b : kCommandButtons) {
        if (b.tag == tag) return &b;
    }
    return nullptr;
}

bool CommandButtons::pressCommand(int tag) {
    const CommandButton* button = findCommandButton(tag);
    // An unknown tag sends nothing and returns false.
    if (!button) return false;
    if (tag == kInitialiseTag) {
        platform_.beep();
        // Declining the confirmation returns false with nothing written or sent.
        if (!view_.confirm(u"ZQ-2を初期化します", u"本当に宜しいですか？")) return false;
    }
    terminal_.setLineText(2, button->command);
    terminal_.SendLine(2);
    // The read form went out; the user types the argument behind it to set a value.
    view_.focusLine2AtEnd();
    return true;
}

void CommandButtons::initialiseLinkParameters() {
    queue_.ResponseDone = 1;
    // The channel command carries MinCh as two hex digits. A MinCh of 65, for example, gives
    // "@CH41".
    queue_.CommandOut({u"@CH" + hex2(static_cast<unsigned>(state_.MinCh)), u"@DI01", u"@GI00",
                       u"@UI0000,5D3A", u"@EI01", u"@RTNA"});
}

void CommandButtons::readBackLinkParameters() {
    queue_.ResponseDone = 1;
    // The same six link parameters are queued as read-only forms, so their current values come
    // back.
    queue_.CommandOut({u"@CH", u"@RT", u"@DI", u"@EI", u"@GI", u"@UI"});
}

void CommandButtons::destinationRssi() {
    queue_.ResponseDone = 1;
    // The request kind is set before the two commands are queued.
    state_.RequestKind = RequestKind::DestinationRssi;
    const Text command = u"@CR/" + route_.RouteText();
    terminal_.setLineText(2, command);  // shown only: not sent from the line, no history
    // "@RMCD" is queued right after the route query, in the same call.
    queue_.CommandOut({command, u"@RMCD"});
}

void CommandButtons::destinationReset() {
    queue_.ResponseDone = 1;
    terminal_.setLineText(2, u"@DT03@SR/C" + route_.RouteText());
    terminal_.SendLine(2);
}

}  // namespace zq2
