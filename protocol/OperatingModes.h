#pragma once
// The module's operating modes: the three mode buttons, DTR with them, and
// following a mode the module reports in answer to a line the user sent.

#include <functional>

#include "app/MainView.h"
#include "app/SharedState.h"
#include "protocol/CommandQueue.h"

namespace zq2 {

struct ModeButtonText {
    const char16_t* caption;
    const char16_t* hint;
};
// By OperatingMode: command, text, binary.
inline constexpr ModeButtonText kModeButtons[] = {
    {u"ｺﾏﾝﾄﾞ", u"ｺﾏﾝﾄﾞﾓｰﾄﾞにします。"},
    {u"ﾃｷｽﾄ", u"ﾃｷｽﾄﾓｰﾄﾞにします。"},
    {u"ﾊﾞｲﾅﾘ-", u"ﾊﾞｲﾅﾘ-ﾓｰﾄﾞにします。"},
};
inline constexpr ModeButtonText kDtrLampText = {u"DTR", u"DTR信号線の状態"};

// Console controls that only work in command mode.
class ModeConsoleView {
public:
    virtual ~ModeConsoleView() = default;
    // The control-and-test sub-page control shown, and the route setting group, the
    // transmit-data creation group and the ID and channel panel enabled (or not).
    virtual void setCommandConsoleAvailable(bool available) = 0;
};

class OperatingModes {
public:
    struct Services {
        std::function<void(bool)> setDtr;  // the link's SetDtrState
        std::function<void()> emptyLine1;  // input line 1: text and history list
    };

    OperatingModes(SharedState& state, CommandQueue& queue, MainView& view,
                   ModeConsoleView& console, Services services)
        : state_(state),
          queue_(queue),
          view_(view),
          console_(console),
          services_(std::move(services)) {}

    void commandButton();  // "ｺﾏﾝﾄﾞ"
    void textButton();     // "ﾃｷｽﾄ"
    void binaryButton();   // "ﾊﾞｲﾅﾘ-"

    // The MD answer (0 CD, 1 TX, 2 BI, 255 unknown); followed only while UserCommandPending is 1.
    void FollowModuleMode(int word);

private:
    void dataModeButton(std::uint8_t mode);
    void enterDataMode(std::uint8_t mode);
    void light(std::uint8_t mode);
    void dtr(bool on);
    bool hasReceiver() const;

    SharedState& state_;
    CommandQueue& queue_;
    MainView& view_;
    ModeConsoleView& console_;
    Services services_;
};

}  // namespace zq2
