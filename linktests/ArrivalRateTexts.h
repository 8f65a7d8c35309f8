/*
 * Fixed UI strings of the arrival-rate sub-tab as constexpr UTF-16 literals, mostly CaptionHint
 * pairs of a caption and its tooltip.
 */
#pragma once
// Captions, hints and messages of the " ﾊﾟｹｯﾄ到達率ﾃｽﾄ " sub-tab.

#include "console/RouteEditor.h"

namespace zq2 {

inline constexpr CaptionHint kSendCharacterButton = {u"(1) 送信文字設定",
                                                     u"測定のための送信文字とｻｲｽﾞを設定します｡"};
inline constexpr CaptionHint kIntervalButton = {u"(2) ｲﾝﾀｰﾊﾞﾙ取得", u"ｲﾝﾀｰﾊﾞﾙを取得します。"};
// This is a prefix: it ends in "ﾙｰﾄ: " so that text can be appended after it.
inline constexpr char16_t kIntervalHintWithRoute[] = u"ｲﾝﾀｰﾊﾞﾙを取得します。ﾙｰﾄ: ";
// The hint says the interval is the measured round trip plus 500 ms.
inline constexpr CaptionHint kIntervalSpinner = {
    u"ｲﾝﾀｰﾊﾞﾙ",
    u"このｲﾝﾀｰﾊﾞﾙが到達率測定に使用されます。ｲﾝﾀｰﾊﾞﾙは目的局までのﾃﾞｰﾀ往復時間に500msを加えたもので"
    u"す。"};
inline constexpr CaptionHint kRoundTripCounter = {u"測定値", u"実際に掛かったﾃﾞｰﾀの往復時間です。"};
inline constexpr CaptionHint kResetButton = {u"ﾘｾｯﾄ",
                                             u"ｲﾝﾀｰﾊﾞﾙが取得出来ない場合にﾘｾｯﾄして下さい｡"};
inline constexpr char16_t kSendGroup[] = u" 送信部 ";
inline constexpr CaptionHint kSentCountLabel = {u"現在送信数", u"送信済みパケット数です"};
inline constexpr CaptionHint kPacketCountSpinner = {u"(3) ﾊﾟｹｯﾄ数設定",
                                                    u"測定ﾊﾟｹｯﾄ数を設定して下さい｡"};
inline constexpr char16_t kStartCaption[] = u"(4) ｽﾀｰﾄ";
inline constexpr char16_t kStopCaption[] = u"(4) ｽﾄｯﾌﾟ";
inline constexpr char16_t kStartHint[] = u"ﾊﾟｹｯﾄ到達率の測定を開始します｡";
inline constexpr char16_t kReceiveGroup[] = u" 受信部  ";
inline constexpr CaptionHint kReceivedField = {u" 受信ﾊﾟｹｯﾄ数",
                                               u"現在までに受信したﾊﾟｹｯﾄ数を表示します｡"};
inline constexpr CaptionHint kRateField = {
    u"到達率 (%)", u"ﾊﾟｹｯﾄ到達率を表示します。単向通信分に換算した値です。"};
inline constexpr char16_t kRateNote[] = u"（単向通信分）";
inline constexpr char16_t kMsUnit[] = u"ms";
inline constexpr char16_t kTimeoutMessage[] = u"ﾃｽﾄできません。ﾙｰﾄ情報をﾁｪｯｸして下さい｡";
inline constexpr char16_t kPacketDataChosen[] = u">ﾊﾟｹｯﾄﾃﾞｰﾀが選択されました";
inline constexpr CaptionHint kCsvButton = {u"CSV保存",
                                           u"ﾊﾟｹｯﾄごとの送信・応答時刻をCSVﾌｧｲﾙに保存します。"};
inline constexpr char16_t kSummaryName[] = u"ﾊﾟｹｯﾄ集計";
// Ends in ": " so that a reason can follow it.
inline constexpr char16_t kCsvWriteFailed[] = u"CSVﾌｧｲﾙを保存できませんでした: ";

// The instructions panel.
inline constexpr char16_t kInstructions[] =
    u"このﾃｽﾄはZQ-2の@CPｺﾏﾝﾄﾞを使用します。送信したﾃﾞｰﾀはそのまま返送されます。\r\n"
    u"到達率は単向通信分に換算して表示します。ﾙｰﾄ設定ﾊﾟﾈﾙのﾙｰﾄ情報が自動的に付加されます。\r\n"
    u"\r\n"
    u"手順\r\n"
    u"(1) 送信文字を設定します。\r\n"
    u"(2) ｲﾝﾀｰﾊﾞﾙを取得します。測定値に500msを加えた値が設定されます。"
    u"中継局が5局以下の場合は測定値+200ms程度にするとﾃｽﾄ時間を短縮できます。\r\n"
    u"(3) ﾊﾟｹｯﾄ数を設定します。\r\n"
    u"(4) ｽﾀｰﾄを押します。\r\n"
    u"\r\n"
    u"ｷｬﾘｱｾﾝｽで送信できない場合はｲﾝﾀｰﾊﾞﾙを大きくして下さい。\r\n"
    u"(2)の後にﾃﾞｰﾀが戻らない場合はﾙｰﾄを確認して下さい。ﾀｲﾑｱｳﾄは15秒です。\r\n"
    u"発信局の初期化は「ｺﾏﾝﾄﾞ 発行」の@IZﾎﾞﾀﾝで行えます。";

}  // namespace zq2
