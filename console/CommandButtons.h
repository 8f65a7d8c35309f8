#pragma once
// The "ｺﾏﾝﾄﾞ 発行" sub-tab: one button per module command (written into input line 2
// and sent from there), and the compound buttons that queue fixed batches.

#include <array>

#include "base/Platform.h"
#include "base/SharedState.h"
#include "protocol/CommandQueue.h"

namespace zq2 {

class Terminal;
class RouteEditor;

inline constexpr char16_t kGroupLinkParameters[] = u"ﾘﾝｸﾊﾟﾗﾒｰﾀ";
inline constexpr char16_t kGroupMode[] = u"ﾓｰﾄﾞ";
inline constexpr char16_t kGroupOther[] = u"その他";
inline constexpr char16_t kGroupSerial[] = u"ｼﾘｱﾙﾊﾟﾗﾒｰﾀ";
inline constexpr char16_t kGroupRssi[] = u"RSSI関連";

struct CommandButton {
    int tag;
    const char16_t* group;
    const char16_t* caption;
    const char16_t* hint;
    const char16_t* command;  // written to input line 2
};

// Tags 1..27 without 9 and 10.
extern const std::array<CommandButton, 25> kCommandButtons;
// The button of a tag, or nullptr.
const CommandButton* findCommandButton(int tag);

inline constexpr int kInitialiseTag = 23;  // "@IZ": asks first

struct CompoundButton {
    const char16_t* caption;
    const char16_t* hint;
};
inline constexpr CompoundButton kInitialiseButton = {u"ﾘﾝｸﾊﾟﾗﾒｰﾀ初期化",
                                                     u"ﾘﾝｸ関連のﾊﾟﾗﾒｰﾀを初期化します｡"};
inline constexpr CompoundButton kReadbackButton = {u"ﾘﾝｸﾊﾟﾗﾒｰﾀ取得",
                                                   u"ﾘﾝｸ関連のﾊﾟﾗﾒｰﾀ値を一括取得します。"};
inline constexpr CompoundButton kLinkIdButton = {u"ﾘﾝｸID", u"ﾘﾝｸIDを確認します。"};
inline constexpr CompoundButton kDestinationRssiButton = {
    u"目的局 RSSI", u"目的局のRSSIﾚﾍﾞﾙ（信号、ﾉｲｽﾞ）を取得します。"};
inline constexpr CompoundButton kDestinationResetButton = {
    u"目的局ﾘｾｯﾄ", u"目的局をﾘｾｯﾄします｡ﾙｰﾄ情報を設定してください｡"};

// The confirmation dialog: caption, and the lines it shows before any use.
inline constexpr char16_t kConfirmCaption[] = u"Caution !";
inline constexpr char16_t kConfirmDefaultLine1[] = u"初期化します。";
inline constexpr char16_t kConfirmDefaultLine2[] = u"よろしいですか？";
inline constexpr char16_t kConfirmOk[] = u"OK";
inline constexpr char16_t kConfirmCancel[] = u"キャンセル";

// The help text below the buttons.
extern const char16_t kCommandHelpText[];

// What the command sub-tab needs from the toolkit.
class CommandButtonsView {
public:
    virtual ~CommandButtonsView() = default;
    // Shows the confirmation dialog modally with these two lines (kept for later uses); true on
    // "OK".
    virtual bool confirm(const Text& line1, const Text& line2) = 0;
    // Input line 2 gets the focus, its text selected and the caret at its end.
    virtual void focusLine2AtEnd() = 0;
};

class CommandButtons {
public:
    CommandButtons(SharedState& state, Platform& platform, CommandQueue& queue, Terminal& terminal,
                   const RouteEditor& route, CommandButtonsView& view)
        : state_(state),
          platform_(platform),
          queue_(queue),
          terminal_(terminal),
          route_(route),
          view_(view) {}

    // A command button; false when the tag has no button or the user cancelled.
    bool pressCommand(int tag);

    void initialiseLinkParameters();  // "ﾘﾝｸﾊﾟﾗﾒｰﾀ初期化"
    void readBackLinkParameters();    // "ﾘﾝｸﾊﾟﾗﾒｰﾀ取得" and "ﾘﾝｸID"
    void destinationRssi();           // "目的局 RSSI"
    void destinationReset();          // "目的局ﾘｾｯﾄ"

private:
    SharedState& state_;
    Platform& platform_;
    CommandQueue& queue_;
    Terminal& terminal_;
    const RouteEditor& route_;
    CommandButtonsView& view_;
};

}  // namespace zq2
