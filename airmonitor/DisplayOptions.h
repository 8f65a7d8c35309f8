#pragma once
// The options window: the terminal screen's colours, every colour of both graphs and
// the picture type of clipboard copies. A colour takes effect at once; "設定の保存"
// stores them all in the settings file, which start-up reads.

#include <array>
#include <optional>
#include <string>

#include "airmonitor/GraphColors.h"
#include "base/Platform.h"
#include "base/SettingsFile.h"

namespace zq2 {

enum class SwatchGroup { Screen, Frequency, Time };

struct SwatchSpec {
    SwatchGroup group;
    const char16_t* caption;
    const IntegerKey* key;
    Colour GraphColors::*member;  // null for the terminal screen's two colours
    int resetValue;               // the group's "初期値"; -1 for none
};

// In the order the window shows them.
inline constexpr std::array<SwatchSpec, 20> kSwatches{{
    {SwatchGroup::Screen, u"ﾌｫﾝﾄの色", &setting::Font, nullptr, -1},
    {SwatchGroup::Screen, u"背景の色", &setting::Back, nullptr, -1},
    {SwatchGroup::Frequency, u"ｸﾞﾗﾃﾞｰｼｮﾝ終了", &setting::c1End, &GraphColors::c1End, 16777215},
    {SwatchGroup::Frequency, u"ｸﾞﾗﾃﾞｰｼｮﾝ開始", &setting::c1Start, &GraphColors::c1Start, 12897490},
    {SwatchGroup::Frequency, u"ﾒｲﾝﾊﾞｰ　ﾉｰﾏﾙ", &setting::c1Main, &GraphColors::c1Main, 15780518},
    {SwatchGroup::Frequency, u"ﾒｲﾝﾊﾞｰ　ｵｰﾊﾞｰ", &setting::c1Over, &GraphColors::c1Over, 16711680},
    {SwatchGroup::Frequency, u"ﾋﾟｰｸﾊﾞｰ　ﾉｰﾏﾙ", &setting::c1Peak, &GraphColors::c1Peak, 12632256},
    {SwatchGroup::Frequency, u"閾値線", &setting::c1ThreLine, &GraphColors::c1ThreLine, 16711680},
    {SwatchGroup::Frequency, u"ﾒｲﾝﾊﾞｰ　ｱﾅﾗｲｽﾞ線", &setting::c1AnaLine1, &GraphColors::c1AnaLine1,
     255},
    {SwatchGroup::Frequency, u"ﾋﾟｰｸﾊﾞｰ　ｱﾅﾗｲｽﾞ線", &setting::c1AnaLine2, &GraphColors::c1AnaLine2,
     8421376},
    {SwatchGroup::Frequency, u"ｾﾝﾀｰ線", &setting::c1CenterLine, &GraphColors::c1CenterLine,
     8421504},
    {SwatchGroup::Time, u"ｸﾞﾗﾃﾞｰｼｮﾝ終了", &setting::c2End, &GraphColors::c2End, 16777215},
    {SwatchGroup::Time, u"ｸﾞﾗﾃﾞｰｼｮﾝ開始", &setting::c2Start, &GraphColors::c2Start, 12897490},
    {SwatchGroup::Time, u"ﾒｲﾝﾊﾞｰ　ﾉｰﾏﾙ", &setting::c2Main, &GraphColors::c2Main, 15780518},
    {SwatchGroup::Time, u"ﾒｲﾝﾊﾞｰ　ｵｰﾊﾞｰ", &setting::c2Over, &GraphColors::c2Over, 16711680},
    {SwatchGroup::Time, u"閾値線", &setting::c2ThreLine, &GraphColors::c2ThreLine, 16711680},
    {SwatchGroup::Time, u"ﾒｲﾝﾊﾞｰ　ｱﾅﾗｲｽﾞ線", &setting::c2AnaLine, &GraphColors::c2AnaLine, 255},
    {SwatchGroup::Time, u"ｾﾝﾀｰ線", &setting::c2CenterLine, &GraphColors::c2CenterLine, 8421504},
    {SwatchGroup::Time, u"ﾎﾟｲﾝﾄ", &setting::c2Point, &GraphColors::c2Point, 16776960},
    {SwatchGroup::Time, u"境界線", &setting::c2AreaLine, &GraphColors::c2AreaLine, 0},
}};

inline constexpr char16_t kOptionsCaption[] = u"Option";
inline constexpr char16_t kOptionsScreenPage[] = u"ｺﾝﾄﾛｰﾙｳｨﾝﾄﾞｳ";
inline constexpr char16_t kOptionsAirPage[] = u"ｴｱｰﾓﾆﾀ";
inline constexpr char16_t kScreenColourGroup[] = u" ｽｸﾘｰﾝの色 ";
inline constexpr char16_t kFrequencyColourGroup[] = u" ｸﾞﾗﾌの色 <周波数領域測定> ";
inline constexpr char16_t kTimeColourGroup[] = u" ｸﾞﾗﾌの色 <時間領域測定> ";
inline constexpr char16_t kClipboardTypeGroup[] = u" ｸﾘｯﾌﾟﾎﾞｰﾄﾞのｲﾒｰｼﾞﾀｲﾌﾟ ";
inline constexpr std::array<const char16_t*, 3> kClipboardTypes{u"EMF", u"WMF", u"BMP"};
inline constexpr char16_t kResetButton[] = u"初期値";
inline constexpr char16_t kSaveButton[] = u"設定の保存";
inline constexpr char16_t kSaveButtonHint[] = u"設定値を保存する事ができます。";
inline constexpr char16_t kSaveFailed[] = u"設定を保存できません。\n";
// The colour dialog's sixteen custom colours, as 0x00BBGGRR.
inline constexpr std::array<Colour, 16> kCustomColours{
    0xC9CED3, 0xC4CCD2, 0xE9E9E9, 0xE5E5E5, 0xD5D5D5, 0xC0C0C0, 0xACACAC, 0x878787,
    0xE3E3D5, 0xE9E3DE, 0xDBEBEC, 0xF0CAA6, 0xFBD34A, 0xFEF7DC, 0xFFF2F9, 0xDEFEFA};

enum ClipboardImageType { ClipboardEmf = 0, ClipboardWmf = 1, ClipboardBmp = 2 };

class DisplayOptionsView {
public:
    virtual ~DisplayOptionsView() = default;
    virtual void showSwatch(std::size_t index, Colour colour) = 0;
    virtual void showClipboardType(int type) = 0;
    // The colour dialog, modal; nullopt when cancelled.
    virtual std::optional<Colour> askColour(Colour current) = 0;
    virtual void closeWindow() = 0;
};

// Where the colours take effect.
class ColourTargets {
public:
    virtual ~ColourTargets() = default;
    virtual void applyScreenColours(Colour font, Colour back) = 0;
    // Both graphs: series colours, gradients, bars and points against their thresholds.
    virtual void applyGraphColours() = 0;
};

class DisplayOptions {
public:
    DisplayOptions(Platform& platform, GraphColors& colours, ColourTargets& targets)
        : platform_(platform), colours_(colours), targets_(targets) {}
    void setView(DisplayOptionsView* view);

    // Start-up: every colour with its default, the clipboard type; then applies them.
    void load(const IniFile& ini);
    void swatchClicked(std::size_t index);
    void reset(SwatchGroup group);
    void clipboardTypeChosen(int type) { clipboardType_ = type; }
    // "設定の保存": every colour and the clipboard type into the settings file, then closes.
    bool save(const std::string& iniPath);
    void applyAll();

    Colour colour(std::size_t index) const;
    int clipboardType() const { return clipboardType_; }

private:
    Colour& slot(std::size_t index);
    void showAll();

    Platform& platform_;
    GraphColors& colours_;
    ColourTargets& targets_;
    DisplayOptionsView* view_ = nullptr;
    Colour font_ = static_cast<Colour>(setting::Font.defaultValue);
    Colour back_ = static_cast<Colour>(setting::Back.defaultValue);
    int clipboardType_ = ClipboardEmf;
};

}  // namespace zq2
