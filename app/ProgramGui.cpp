/*
 * Builds and wires the whole program. The constructor creates the port, engine, main window and
 * dialogs, then links them in an order where later pieces take references to earlier ones: the
 * terminal and bridge before the link, and the link before the shell and console. start() applies
 * the font, settings and icon and shows the window disabled under the caution window. attach()
 * hooks the protocol engine's steps into the application's idle pass.
 */
#include "app/ProgramGui.h"

#include <chrono>

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QRandomGenerator>
#include <QTabWidget>

#include "app/ApplicationQt.h"
#include "app/CautionWindow.h"
#include "app/MainWindow.h"
#include "app/PortFactory.h"
#include "base/QtText.h"
#include "console/BinarySendDialog.h"
#include "console/CommandPage.h"
#include "console/ExtensionPanel.h"
#include "console/KeyFormDialog.h"
#include "console/RoutePanelWidget.h"
#include "console/RouteSettingWidget.h"
#include "console/TerminalWidget.h"
#include "link/BridgeConnection.h"
#include "link/ComSetDialog.h"
#include "link/IpSettingDialog.h"
#include "link/NoticeWindow.h"
#include "link/PortInfoQt.h"
#include "link/PortSettingsIni.h"
#include "link/PosixBridgeSocket.h"
#include "linktests/ContinuousSendWidget.h"
#include "linktests/VariousFunctionsPage.h"
#include "utils/ConversionDialog.h"
#include "utils/VersionBoxDialog.h"

namespace zq2 {

namespace {

// Drawn when the icon the settings file names is missing.
QIcon defaultIcon() {
    // A 64×64 transparent pixmap with a blue rounded square and a bold white "ZQ".
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x20, 0x50, 0xa0));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(2, 2, 60, 60, 10, 10);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(24);
    f.setBold(true);
    p.setFont(f);
    p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("ZQ"));
    return QIcon(pixmap);
}

}  // namespace

// With no factory given, ports come from makePort, so virtual module names open those modules and
// other names open system devices.
Program::Program(PortSwitch::Factory factory)
    : port(factory ? std::move(factory) : PortSwitch::Factory(makePort)),
      engine(state, platform, port) {
    window = std::make_unique<MainWindow>();
    caution = std::make_unique<CautionWindow>();
    comSet = std::make_unique<ComSetDialog>(window.get());
    platform.setDialogParent(window.get());
    // The terminal is created before anything that writes to it and is bound back to the window's
    // terminal widget.
    terminal = std::make_unique<Terminal>(state, engine.queue, port, *window->terminal());
    window->terminal()->bind(terminal.get());
    PortLink::Services services{
        [] { return ListSerialPorts(QtPortInfoSource(), virtualPortInfos()).text; },
        [] { return ListSerialPorts(QtPortInfoSource(), virtualPortInfos()).names; },
        [this](const PortSettings& s) {
            return writeSettingsFile(state.IniPath,
                                     [&](IniFile& ini) { storePortSettings(ini, s); });
        }};
    // The bridge must exist before the link, which keeps its raw pointer; the bridge services use
    // link only inside lambdas that run later.
    wireBridge();
    link = std::make_unique<PortLink>(state, platform, engine, *terminal, *window, bridge.get(),
                                      std::move(services));
    shell = std::make_unique<MainShell>(state, platform, engine, *terminal, *link, *window);
    wireConsole();
    wireComposer();
    wireLinkTests();
    wireAirMonitor();
    wireSamples();
    // The engine gets its views only once every one of them exists; the destructor clears them
    // again.
    engine.setViews({terminal.get(), window.get(), hooks.get(), fileTransfer.get(), link.get()});

    MainWindow::Actions actions;
    actions.portButton = [this] { link->portButton(); };
    actions.portSettings = [this] { link->settingsSequence(*comSet); };
    actions.options = [this] { showOptions(); };
    actions.imageViewer = [this] { imageViewer->open(); };
    actions.modelChosen = [this](int index) {
        shell->chooseModel(index);
        // Extra listeners added by the feature wiring run after the shell has taken the model.
        for (auto& hook : modelChosenHooks)
            hook();
    };
    actions.pageChanging = [this](MainPage p) { shell->pageChanging(p); };
    actions.pageChanged = [this](MainPage p) { shell->pageChanged(p); };
    actions.windowClosing = [this] { shell->windowClosing(); };
    // Quit shuts the link down (the port and, for TCP/IP, the bridge) before the event loop ends.
    actions.quit = [this] {
        link->shutdown();
        QApplication::quit();
    };
    // Every mode number other than command and text goes to the binary button.
    actions.modeButton = [this](int mode) {
        if (mode == ModeCommand) {
            modes->commandButton();
        } else if (mode == ModeText) {
            modes->textButton();
        } else {
            modes->binaryButton();
        }
    };
    wireUtilities();
    actions.hexConversion = [this] { converter->exec(); };
    actions.versionBox = [this] { showVersionBox(); };
    window->setActions(std::move(actions));
    window->onShowCaution = [this] { caution->showOver(window.get()); };
    // Confirming the caution shows the window and enables the model list, so a model can then be
    // chosen.
    QObject::connect(caution.get(), &CautionWindow::confirmed, window.get(), [this] {
        window->show();
        window->setControlEnabled(Control::ModelList, true);
    });
}

void Program::wireBridge() {
    bridgeSocket = std::make_unique<PosixBridgeSocket>();
    notice = std::make_unique<NoticeWindow>();
    ipSetting = std::make_unique<IpSettingDialog>(*notice, window.get());
    // The bridge's status lines go to the terminal, a new address and port number are written to
    // the settings file, and its quit path shuts the link down and quits like the menu.
    BridgeConnection::Services services{[this](const Text& line) { terminal->appendLine(line); },
                                        [this](const Text& address, const Text& port) {
                                            return writeSettingsFile(
                                                state.IniPath, [&](IniFile& ini) {
                                                    write(ini, setting::RemoteAddress, address);
                                                    write(ini, setting::PortNumber, port);
                                                });
                                        },
                                        [this] {
                                            link->shutdown();
                                            QApplication::quit();
                                        }};
    // The bridge starts with an empty address and the default port number; start() later loads the
    // stored ones.
    bridge = std::make_unique<BridgeConnection>(platform, *bridgeSocket, *ipSetting, Text(),
                                                Text(setting::PortNumber.defaultValue),
                                                std::move(services));
}

void Program::wireConsole() {
    keyForm = std::make_unique<KeyFormDialog>(window.get());
    // hexPanel is a plain pointer into keyForm, and askHexValue checks it for null.
    hexPanel = keyForm.get();
    frames = std::make_unique<DataFrameHandler>(state, engine.queue, *terminal, platform);
    modes = std::make_unique<OperatingModes>(
        state, engine.queue, *window, *window,
        OperatingModes::Services{[this](bool on) { link->SetDtrState(on); },
                                 [this] { terminal->emptyLine(1); }});
    // The route editor asks for hex values through panelForward_, which forwards to hexPanel (see
    // PanelForward::askHexValue).
    route = std::make_unique<RouteEditor>(state, engine.queue, *terminal, *window->routePanel(),
                                          panelForward_);
    commands = std::make_unique<CommandButtons>(state, platform, engine.queue, *terminal, *route,
                                                *window->commandPage());
    hooks = std::make_unique<ConsoleHooks>(*frames, *modes, *route);
    window->routePanel()->bind(route.get());
    window->routeSetting()->bind(route.get());
    window->commandPage()->bind(commands.get());
    // Sub-tabs in the order shown: command issue, arrival-rate test, settings readout, various.
    QObject::connect(
        window->controlSubPages(), &QTabWidget::currentChanged, window.get(), [this](int index) {
            static constexpr std::uint8_t kSubPage[] = {SubPageCommandIssue, SubPageArrivalRate,
                                                        SubPageSettingsReadout,
                                                        SubPageVariousFunctions};
            // Tab index 2, for instance, reports SubPageSettingsReadout; -1 (no tab) and indices
            // past the four known tabs are ignored.
            if (index >= 0 && index < 4) ExtensionSubTabChanged(state, kSubPage[index]);
        });
}

std::optional<std::uint8_t> Program::PanelForward::askHexValue() {
    // With no key panel, no value is returned.
    return program.hexPanel ? program.hexPanel->askHexValue() : std::nullopt;
}

Program::~Program() {
    // The application outlives the program: its idle pass must not call into it.
    if (app_) {
        // The idle callbacks and the error handler both capture this, so they are cleared before
        // anything else is torn down.
        app_->setIdlePass(nullptr, nullptr);
        app_->onUnhandledError = nullptr;
    }
    // The port is closed and the engine's views dropped before the members they point to are
    // destroyed.
    link->shutdown();
    engine.setViews({});
}

void Program::start(const std::string& executablePath) {
    // The font, size and position are set first, so the window starts at 512×728 at the top-left
    // until its first show fits it to the screen.
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    window->resize(512, 728);
    window->move(0, 0);
    QRandomGenerator::global()->generate();
    // startUp supplies the title, icon file name, RTS option and destination; the settings file is
    // then read for the air monitor and the bridge address.
    const StartupSettings s = shell->startUp(executablePath);
    QApplication::setApplicationName(qs(s.AppTitle));
    IniFile ini = readSettingsFile(state.IniPath);
    startAirMonitor(ini);
    bridge->setAddress(read(ini, setting::RemoteAddress), read(ini, setting::PortNumber));
    // The RTS group on the continuous-send page shows only when RTScontrol is 1.
    variousPage->continuous()->setRtsGroupVisible(s.RTScontrol == 1);
    startVersionBox(executablePath);
    const QString folder = QFileInfo(QString::fromStdString(executablePath)).absolutePath();
    const QString iconPath = folder + QLatin1Char('/') + qs(s.AppIcon);
    // An icon file named in the settings but missing from the executable's folder falls back to
    // the drawn icon.
    const QIcon icon = QFileInfo::exists(iconPath) ? QIcon(iconPath) : defaultIcon();
    QApplication::setWindowIcon(icon);
    window->setWindowIcon(icon);
    terminal->clearScreen();  // counts start at zero
    caution->setDestination(state.Destination);
    // The window stays disabled under the caution window until it is confirmed; the confirm
    // handler then shows it and enables the model list.
    window->setEnabled(false);
    window->show();
    caution->showOver(window.get());
}

bool Program::idleSteps() {
    // Several parser steps per wake-up, within a millisecond, and never past anything the
    // port thread has handed over: that is shown first, as with one step per loop turn.
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        // A pass that returns true ends the loop at once, and that true goes back to the idle
        // pass.
        if (engine.ProtocolPass()) return true;
        // Anything handed over by the port thread stops the loop so the event loop can run it
        // first.
        if (engine.intake.handOver().waiting()) return false;
        // Otherwise passes go on until more than 1 ms has passed since the wake-up.
        if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(1)) return false;
    }
}

void Program::attach(Application& app) {
    app_ = &app;
    app.onUnhandledError = [this] { shell->unhandledError(); };
    // The second callback tells the idle pass whether the platform is waiting.
    app.setIdlePass([this] { return idleSteps(); }, [this] { return platform.waiting(); });
}

}  // namespace zq2
