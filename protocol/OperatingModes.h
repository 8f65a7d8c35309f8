#pragma once
// The module's operating modes: the three mode buttons, DTR with them, and
// following a mode the module reports in answer to a line the user sent.

#include <functional>

#include "base/SharedState.h"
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

// The mode buttons, their lamps, and the controls a mode change shows, hides or
// enables.
class ModeView {
public:
    virtual ~ModeView() = default;
    virtual void setModeLamps(std::uint8_t litMode) = 0;  // one lamp lit, by OperatingMode
    virtual void setDtrLamp(bool on) = 0;
    virtual void setModeButtonEnabled(std::uint8_t mode, bool enabled) = 0;
    virtual void setAirMonitorVisible(bool visible) = 0;
    virtual void setRoutePanelEnabled(bool enabled) = 0;
    // Control group 3 (a mode the module reports) or 4 (a mode button): the port and
    // setup buttons and the samples pages.
    virtual void enableControlGroup(int group, bool enabled) = 0;
};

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

    OperatingModes(SharedState& state, CommandQueue& queue, ModeView& view,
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
    ModeView& view_;
    ModeConsoleView& console_;
    Services services_;
};

}  // namespace zq2
