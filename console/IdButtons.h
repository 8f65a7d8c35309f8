#pragma once
// The row of ID buttons under the terminal screen: channel, group ID, equipment ID
// and destination ID set through the HEX number input panel, sent from input line 2.

#include <array>

#include "console/HexKeypad.h"
#include "console/RouteEditor.h"

namespace zq2 {

class CommandQueue;
class Terminal;

enum class IdButton { Channel, Group, Equipment, Destination };

struct IdButtonText {
    const char16_t* caption;
    const char16_t* hint;
    const char16_t* code;
};

inline constexpr std::array<IdButtonText, 4> kIdButtons = {{
    {u"ﾁｬﾝﾈﾙ", u"ﾁｬﾝﾈﾙを変更します。", u"@CH"},
    {u"ｸﾞﾙｰﾌﾟID", u"ｸﾞﾙｰﾌﾟIDを変更します。", u"@GI"},
    {u"機器ID", u"機器IDを変更します。", u"@EI"},
    {u"目的局ID", u"目的局IDを変更します。", u"@DI"},
}};

class IdButtons {
public:
    IdButtons(CommandQueue& queue, Terminal& terminal, HexInputPanel& panel)
        : queue_(queue), terminal_(terminal), panel_(panel) {}

    // The keypad's value behind the button's code goes out once from input line 2;
    // cancel sends nothing.
    void press(IdButton button);

private:
    CommandQueue& queue_;
    Terminal& terminal_;
    HexInputPanel& panel_;
};

}  // namespace zq2
