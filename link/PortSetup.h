#pragma once
// The port setup dialog as the port sequences see it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Text.h"
#include "link/SerialPort.h"

namespace zq2 {

// Shows the choices, returns the accepted settings or nothing on Cancel. onSave runs
// for "Save parameter" (the dialog stays open).
class PortSetupDialogView {
public:
    virtual ~PortSetupDialogView() = default;
    virtual std::optional<PortSettings> exec(
        const Text& portListText, const std::vector<std::string>& portNames,
        const PortSettings& current, const std::function<void(const PortSettings&)>& onSave) = 0;
    virtual void showSaved() = 0;  // "Saved to initial setting file."
};

}  // namespace zq2
