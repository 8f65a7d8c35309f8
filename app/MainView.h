#pragma once
// The main window as the core sees it: every narrow view the shell, the port
// sequences and the operating modes use, plus the pages, captions and air-monitor
// controls the page change resets.

#include <cstdint>
#include <vector>

#include "app/Controls.h"
#include "app/PortLink.h"
#include "base/Text.h"
#include "protocol/OperatingModes.h"

namespace zq2 {

class MainView : public PortControlsView, public ModeView {
public:
    virtual void setModelList(const std::vector<Text>& names) = 0;  // after the prompt
    virtual void setCaption(const Text& caption) = 0;
    virtual MainPage activePage() const = 0;
    virtual SamplesSubPage samplesSubPage() const = 0;
    virtual AirSubPage airSubPage() const = 0;
    virtual void setWindowWidth(int width) = 0;
    virtual void setContextMenu(ContextMenu menu) = 0;
    // Air-monitor controls the page change resets.
    virtual void resetMeasuringStation() = 0;  // first entry, "発信局"
    virtual void setTimeDomainChannel(const Text& channel) = 0;
    virtual void setThreshold(AirSubPage page, int dbm) = 0;
    virtual void clearBulletinDisplays() = 0;
    virtual void rememberWindowPosition() = 0;

    // The operating modes' view, on the controls and lamps by role.
    void setModeLamps(std::uint8_t litMode) final;
    void setDtrLamp(bool on) final;
    void setModeButtonEnabled(std::uint8_t mode, bool enabled) final;
    void setAirMonitorVisible(bool visible) final;
    void setRoutePanelEnabled(bool enabled) final;
    void enableControlGroup(int group, bool enabled) final;
};

}  // namespace zq2
