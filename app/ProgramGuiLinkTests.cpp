// Wiring of the data composer, the ID buttons, the settings readout and the link tests: the
// composer's window and group, the ID-button row, the arrival-rate sub-tab with its data-frame
// hooks and route seam.

#include "app/MainWindow.h"
#include "app/ProgramGui.h"
#include "console/ComposerDialog.h"
#include "console/ComposerWidget.h"
#include "console/IdButtonsWidget.h"
#include "console/SettingsReadoutPage.h"
#include "console/TerminalWidget.h"
#include "linktests/ArrivalRatePage.h"
#include "linktests/ContinuousSendWidget.h"
#include "linktests/VariousFunctionsPage.h"

namespace zq2 {

void Program::wireComposer() {
    composerDialog = new ComposerDialog(window.get());
    composerWindow = std::make_unique<ComposerWindow>(composerOutput, composerDialog);
    composerDialog->bind(composerWindow.get());
    // The composer needs composerWindow, so wireComposer must run before wireLinkTests, which also
    // uses composerWindow.
    composer = std::make_unique<Composer>(*terminal, *route, *composerWindow, *window->composer());
    window->composer()->bind(composer.get());
    // The ID buttons ask for hex values through panelForward_, not through hexPanel directly.
    idButtons = std::make_unique<IdButtons>(engine.queue, *terminal, panelForward_);
    window->idButtons()->bind(idButtons.get(), commands.get());

    readoutPage = new SettingsReadoutPage;
    readout =
        std::make_unique<SettingsReadout>(state, engine.queue, *terminal, *route, *readoutPage);
    readoutPage->bind(readout.get());
    window->installPage(MainWindow::PageSlot::SettingsReadout, readoutPage);
    // Received readout frames reach the readout through the frame handler's sinks.
    frames->sinks().readout = readout.get();
}

void Program::wireLinkTests() {
    arrivalRatePage = new ArrivalRatePage;
    // The terminal fills two of the service slots. The packet counter is the parser's own
    // PacketCount.
    arrivalRate = std::make_unique<ArrivalRate>(
        state, engine.queue, platform,
        ArrivalRate::Services{*terminal, *terminal, *route, *composerWindow,
                              engine.parser.PacketCount},
        *arrivalRatePage);
    arrivalRatePage->bind(arrivalRate.get());
    window->installPage(MainWindow::PageSlot::ArrivalRate, arrivalRatePage);
    // Joining the console hooks and the route seam connects the arrival-rate test to the console
    // and to route edits.
    hooks->addOthers(arrivalRate.get());
    route->setArrivalRateSeam(arrivalRate.get());

    variousPage = new VariousFunctionsPage;
    channelChange = std::make_unique<ChannelChange>(state, engine.queue, platform, *terminal,
                                                    *route, composerOutput, *variousPage);
    variousPage->bind(channelChange.get());
    window->installPage(MainWindow::PageSlot::VariousFunctions, variousPage);
    // Route-test frames go to the channel change, and each model choice resets it through the hook
    // list.
    frames->sinks().routeTest = channelChange.get();
    modelChosenHooks.push_back([this] { channelChange->modelChosen(); });
    // ContinuousSend shares arrivalRate's PacketData, so arrivalRate must be built first. It also
    // takes the port itself.
    continuousSend = std::make_unique<ContinuousSend>(
        state, engine.queue, platform,
        ContinuousSend::Services{*terminal, *terminal, *route, *composerWindow,
                                 arrivalRate->PacketData, port},
        *variousPage->continuous());
    variousPage->continuous()->bind(continuousSend.get());
}

}  // namespace zq2
