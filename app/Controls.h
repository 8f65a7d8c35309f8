#pragma once
// The main window's controls by role, and the fixed control groups.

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

// Enables, shows or releases controls by role.
class ControlSwitches {
public:
    virtual ~ControlSwitches() = default;
    virtual void setControlEnabled(Control control, bool enabled) = 0;
    virtual void setControlVisible(Control control, bool visible) = 0;
    // Unchecks a toggle button without running its action.
    virtual void releaseButton(Control control) = 0;
};

// Sets the enabled state (or tab visibility) of one fixed group of controls (1..4).
void EnableControlGroup(ControlSwitches& view, int group, bool enabled);

}  // namespace zq2
