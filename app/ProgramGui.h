#pragma once
// Builds the program: shared state, platform, port, protocol engine, the windows
// and the logic that drives them, wired together once.

#include <memory>
#include <string>

#include "airmonitor/AirMonitor.h"
#include "airmonitor/DisplayOptions.h"
#include "airmonitor/GraphColors.h"
#include "airmonitor/GraphExport.h"
#include "airmonitor/GraphFiles.h"
#include "airmonitor/Stopwatch.h"
#include "app/MainShell.h"
#include "app/PortLink.h"
#include "app/PortSwitch.h"
#include "base/QtPlatform.h"
#include "base/SharedState.h"
#include "console/CommandButtons.h"
#include "console/Composer.h"
#include "console/ConsoleHooks.h"
#include "console/IdButtons.h"
#include "console/RouteEditor.h"
#include "console/SettingsReadout.h"
#include "console/Terminal.h"
#include "linktests/ArrivalRate.h"
#include "linktests/ChannelChange.h"
#include "linktests/ContinuousSend.h"
#include "protocol/ProtocolEngine.h"
#include "samples/Bulletin.h"
#include "samples/DesignKit.h"
#include "samples/FileTransfer.h"
#include "samples/SampleIndicators.h"

namespace zq2 {

class MainWindow;
class CautionWindow;
class ComSetDialog;
class IpSettingDialog;
class NoticeWindow;
class BridgeConnection;
class BridgeSocket;
class Application;
class KeyFormDialog;
class FrequencyPage;
class TimePage;
class TimeChartWidget;
class StopwatchWidget;
class AirTitleWidget;
class OptionsDialog;
class ImageTypeDialog;
class GraphMenuWidget;
class ComposerDialog;
class ArrivalRatePage;
class SettingsReadoutPage;
class VariousFunctionsPage;
class BinarySender;
class BinarySendDialog;
class ConversionDialog;
class AddressOpener;
class VersionBox;
class VersionBoxDialog;
class DesignKitPage;
class BulletinPage;
class FileTransferPage;

class Program {
public:
    // factory: the concrete port for a name; null uses the program's own choice.
    explicit Program(PortSwitch::Factory factory = nullptr);
    ~Program();

    // Start-up of the main window, then the caution window.
    void start(const std::string& executablePath);
    // Runs the idle pass from the application's event loop.
    void attach(Application& app);

    SharedState state;
    QtPlatform platform;
    PortSwitch port;
    ProtocolEngine engine;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<CautionWindow> caution;
    std::unique_ptr<ComSetDialog> comSet;
    std::unique_ptr<Terminal> terminal;
    // The LAN bridge: its TCP client, the address window and the second caution window.
    std::unique_ptr<BridgeSocket> bridgeSocket;
    std::unique_ptr<NoticeWindow> notice;
    std::unique_ptr<IpSettingDialog> ipSetting;
    std::unique_ptr<BridgeConnection> bridge;
    std::unique_ptr<PortLink> link;
    std::unique_ptr<MainShell> shell;

    // The console: modes, received data, route panel, command buttons.
    std::unique_ptr<KeyFormDialog> keyForm;
    // The HEX number input panel the route cells ask: the key form unless a test puts another.
    HexInputPanel* hexPanel = nullptr;
    std::unique_ptr<DataFrameHandler> frames;
    std::unique_ptr<OperatingModes> modes;
    std::unique_ptr<RouteEditor> route;
    std::unique_ptr<CommandButtons> commands;
    std::unique_ptr<ConsoleHooks> hooks;

    // The data composer and the ID buttons under the terminal.
    ComposerOutput composerOutput;
    ComposerDialog* composerDialog = nullptr;
    std::unique_ptr<ComposerWindow> composerWindow;
    std::unique_ptr<Composer> composer;
    std::unique_ptr<IdButtons> idButtons;
    // The settings readout sub-tab.
    SettingsReadoutPage* readoutPage = nullptr;
    std::unique_ptr<SettingsReadout> readout;

    // The link tests: the packet arrival-rate sub-tab.
    ArrivalRatePage* arrivalRatePage = nullptr;
    std::unique_ptr<ArrivalRate> arrivalRate;
    // The "各種機能" sub-tab: the channel change across a route.
    VariousFunctionsPage* variousPage = nullptr;
    std::unique_ptr<ChannelChange> channelChange;
    std::unique_ptr<ContinuousSend> continuousSend;

    // Called after a model was chosen in the model list, in the order added.
    std::vector<std::function<void()>> modelChosenHooks;

    // The air monitor: both measurements, their pages and graphs, the title fields, the menu.
    GraphColors graphColours;
    std::unique_ptr<AirMonitor> air;
    std::unique_ptr<GraphFiles> graphFiles;
    std::unique_ptr<DisplayOptions> displayOptions;
    OptionsDialog* optionsWindow = nullptr;
    ImageTypeDialog* imageTypeChooser = nullptr;
    std::unique_ptr<GraphExportView> graphExportView;
    std::unique_ptr<GraphExport> graphExport;
    FrequencyPage* frequencyPage = nullptr;
    TimePage* timePage = nullptr;
    TimeChartWidget* timeChart = nullptr;
    StopwatchWidget* stopwatchWidget = nullptr;
    std::unique_ptr<Stopwatch> stopwatch;
    AirTitleWidget* airTitles = nullptr;
    GraphMenuWidget* graphMenu = nullptr;

    // The utilities: binary send window, hex-decimal converter, version box.
    std::unique_ptr<BinarySender> binarySender;
    std::unique_ptr<BinarySendDialog> binaryWindow;
    std::unique_ptr<ConversionDialog> converter;
    std::unique_ptr<AddressOpener> desktop;
    std::unique_ptr<VersionBox> versionBox;
    std::unique_ptr<VersionBoxDialog> versionWindow;

    // The samples: bulletin board, file transfer and the design kit's boards.
    std::unique_ptr<DesignKit> designKit;
    DesignKitPage* designKitPage = nullptr;
    BulletinPage* bulletinPage = nullptr;
    FileTransferPage* filePage = nullptr;
    std::unique_ptr<SampleIndicators> indicators;
    std::unique_ptr<Bulletin> bulletin;
    std::unique_ptr<FileTransfer> fileTransfer;

    // The "Option" window, centred on the main window and not blocking it.
    void showOptions();

private:
    // The idle pass as the event loop runs it; true = the loop may sleep.
    bool idleSteps();
    Application* app_ = nullptr;
    void wireUtilities();
    // The version box reads the settings file, so it is made once the paths are known.
    void startVersionBox(const std::string& executablePath);
    void showVersionBox();
    void wireBridge();
    void wireConsole();
    void wireAirMonitor();
    void wireComposer();
    void wireLinkTests();
    void startAirMonitor(const IniFile& ini);
    void wireSamples();
    struct AirAdapters;
    struct AirAdaptersDeleter {
        void operator()(AirAdapters* adapters) const;
    };
    std::unique_ptr<AirAdapters, AirAdaptersDeleter> airAdapters_;
    // The four Tx/Rx indicators live on two pages.
    struct IndicatorForward : IndicatorView {
        explicit IndicatorForward(Program& p) : program(p) {}
        void showIndicator(Indicator which, bool lit) override;
        Program& program;
    } indicatorForward_{*this};
    struct PanelForward : HexInputPanel {
        explicit PanelForward(Program& p) : program(p) {}
        std::optional<std::uint8_t> askHexValue() override;
        Program& program;
    } panelForward_{*this};
};

}  // namespace zq2
