#pragma once
// The main window as the core sees it: controls by role, lamps, captions, pages.

#include <vector>

#include "app/Text.h"
#include "protocol/ProtocolViews.h"

namespace zq2 {

// Controls whose state the shell and the port link set.
enum class Control {
    FreqStartButton,  // air monitor: frequency-domain measurement switch
    TimeStartButton,  // air monitor: time-domain measurement switch
    ModeCommandButton,
    ModeTextButton,
    ModeBinaryButton,
    SendButton1,
    SendButton2,
    FreqThresholdSlider,
    TimeThresholdSlider,
    ControlTestPage,
    SamplesPage,
    FileSubPage,
    AirMonitorPage,
    PortButton,
    PortSettingsButton,
    ComPortMenuItem,
    GraphMenuItems,  // save/load graph data, print graph, save graph as image
    PortPanel,
    ModePanel,
    ModelList,
    MainPages,
    RoutePanel,
    FileTransferPanel,
    TitleEditControls,  // air-monitor title editing: write, memo, date/time, file name
    BulletinColourButton,
    DataSendButton,
};

enum class Lamp { PortOpen, Dtr, Cts, Dsr, ModeCommand, ModeText, ModeBinary };

enum class MainPage { ControlTest = 0, Samples = 1, AirMonitor = 2 };
enum class SamplesSubPage { Bulletin = 0, FileTransfer = 1, DesignKit = 2 };
enum class AirSubPage { FrequencyDomain = 0, TimeDomain = 1 };
enum class ContextMenu { Terminal, Bulletin, FileTransfer, Graphs };

class MainView : public StatusBarView {
public:
    virtual void setControlEnabled(Control control, bool enabled) = 0;
    virtual void setControlVisible(Control control, bool visible) = 0;
    // Unchecks a toggle button without running its action.
    virtual void releaseButton(Control control) = 0;
    virtual void setLamp(Lamp lamp, bool on) = 0;
    virtual void setPortButtonCaption(const Text& caption) = 0;
    virtual void setModelListIndex(int index) = 0;
    virtual int modelListIndex() const = 0;                         // -1 while the prompt is shown
    virtual void setModelList(const std::vector<Text>& names) = 0;  // after the prompt
    virtual void setCaption(const Text& caption) = 0;
    virtual void showCaution() = 0;
    virtual void setActivePage(MainPage page) = 0;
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
};

// Sets the enabled state (or tab visibility) of one fixed group of controls (1..4).
void EnableControlGroup(MainView& view, int group, bool enabled);

}  // namespace zq2
