// Wiring of the samples page: the bulletin board, the file transfer and the design
// kit's pages, the frames they receive and the sub-page change that enters them.

#include <QPushButton>
#include <QTabWidget>

#include "app/MainWindow.h"
#include "app/ProgramGui.h"
#include "samples/BulletinPage.h"
#include "samples/DesignKitPage.h"
#include "samples/FileTransferPage.h"

namespace zq2 {

// Both checks matter: SampleIndicators is built with this forwarder before either page exists, and
// a call then lights only the pages already made.
void Program::IndicatorForward::showIndicator(Indicator which, bool lit) {
    if (program.bulletinPage) program.bulletinPage->showIndicator(which, lit);
    if (program.filePage) program.filePage->showIndicator(which, lit);
}

void Program::wireSamples() {
    indicators = std::make_unique<SampleIndicators>(platform, indicatorForward_);
    bulletinPage = new BulletinPage;
    // The route text is read through a lambda, so each send uses the route as it stands at that
    // moment.
    bulletin = std::make_unique<Bulletin>(state, platform, engine.queue, *indicators, *bulletinPage,
                                          [this] { return route->RouteText(); });
    bulletinPage->bind(bulletin.get());
    window->installPage(MainWindow::PageSlot::Bulletin, bulletinPage);
    window->registerControl(Control::DataSendButton, bulletinPage->sendButton());
    frames->sinks().bulletin = bulletin.get();

    filePage = new FileTransferPage;
    // The file transfer reads the route text and repeater count at use time through these two
    // callbacks.
    fileTransfer = std::make_unique<FileTransfer>(
        state, platform, engine.queue, *indicators, *filePage,
        FileTransfer::Route{[this] { return route->RouteText(); },
                            [this] { return route->RepeaterCount(); }});
    filePage->bind(fileTransfer.get());
    window->installPage(MainWindow::PageSlot::FileTransfer, filePage);
    frames->sinks().files = fileTransfer.get();
    // The frame handler drives its lamps through the file transfer.
    frames->setLamps(fileTransfer.get());
    // The window's clear action empties both the receive and transmit displays of the bulletin.
    window->onClearBulletinDisplays = [this] {
        bulletin->clearReceive();
        bulletin->clearTransmit();
    };

    designKitPage = new DesignKitPage;
    designKit = std::make_unique<DesignKit>(state, platform, engine.queue, *designKitPage);
    designKitPage->bind(designKit.get());
    window->installPage(MainWindow::PageSlot::DesignKit, designKitPage);
    frames->sinks().ioBoard = designKit.get();

    // Acts only while Samples is the active main page. The tab index is cast straight to
    // SamplesSubPage, so the tab order must match the enum. The shell is told first, then the page
    // being entered.
    QObject::connect(window->samplesSubPages(), &QTabWidget::currentChanged, window.get(),
                     [this](int index) {
                         if (window->activePage() != MainPage::Samples) return;
                         const auto now = static_cast<SamplesSubPage>(index);
                         shell->samplesSubPageChanged(now);
                         switch (now) {
                             case SamplesSubPage::Bulletin:
                                 bulletin->entered();
                                 break;
                             case SamplesSubPage::FileTransfer:
                                 fileTransfer->entered();
                                 break;
                             case SamplesSubPage::DesignKit:
                                 designKit->entered();
                                 break;
                         }
                     });
}

}  // namespace zq2
