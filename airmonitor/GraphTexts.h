#pragma once
// Title lines, axis titles and hints of the two air-monitor graphs.

namespace zq2 {

inline constexpr char16_t kTitleLine0[] =
    u"< Air monitor >   Model name:     File name:     Date: ";
inline constexpr char16_t kTitleLine1[] = u"User Memo:";
inline constexpr char16_t kTitleLine2[] =
    u"Channel:       ch  / Freq.:        MHz   /   Level:       dBm";
// Lines 1 and 2 as a model choice resets them.
inline constexpr char16_t kTitleLine1Reset[] = u"User Memo: ";
inline constexpr char16_t kTitleLine2Reset[] =
    u"Channel:   ch  /  Freq.:      MHz  /  Level:   dBm";

inline constexpr char16_t kLevelAxisTitle[] = u"受信ﾚﾍﾞﾙ[dBm]";
inline constexpr char16_t kChannelAxisTitle[] = u"ﾁｬﾝﾈﾙ";
inline constexpr char16_t kSampleAxisTitle[] = u"ｻﾝﾌﾟﾘﾝｸﾞﾎﾟｲﾝﾄ";

inline constexpr char16_t kSpectrumHint[] =
    u"ｴｱｰﾓﾆﾀｽｸﾘｰﾝ：　周波数領域測定　マウスの右クリックでｵﾌﾟｼｮﾝ設定ができます｡";
inline constexpr char16_t kTimeGraphHint[] =
    u"ｴｱｰﾓﾆﾀｽｸﾘｰﾝ：　ﾀｲﾑﾄﾞﾒｲﾝ　マウスの右クリックでｵﾌﾟｼｮﾝ設定が可能です｡";

}  // namespace zq2
