/*
 * Makes one command from an ID button: its code plus the keypad byte as two hex digits, e.g. "@CH"
 * and 15 give "@CH0F".
 */
#include "console/IdButtons.h"

#include "console/Terminal.h"
#include "protocol/CommandQueue.h"

namespace zq2 {

void IdButtons::press(IdButton button) {
    const std::optional<std::uint8_t> value = panel_.askHexValue();
    if (!value) return;
    const Text cmd = kIdButtons[static_cast<std::size_t>(button)].code + hex2(*value);
    terminal_.setLineText(2, cmd);
    queue_.ResponseDone = 1;
    terminal_.SendLine(2);
}

}  // namespace zq2
