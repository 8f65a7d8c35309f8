// Wiring of the samples page: the design kit's page, its board frames and the
// sub-page change that enters it.

#include <QTabWidget>

#include "app/MainWindow.h"
#include "app/ProgramGui.h"
#include "samples/DesignKitPage.h"

namespace zq2 {

void Program::wireSamples() {
    designKitPage = new DesignKitPage;
    designKit = std::make_unique<DesignKit>(state, platform, engine.queue, *designKitPage);
    designKitPage->bind(designKit.get());
    window->installPage(MainWindow::PageSlot::DesignKit, designKitPage);
    frames->sinks().ioBoard = designKit.get();

    QObject::connect(window->samplesSubPages(), &QTabWidget::currentChanged, window.get(),
                     [this](int index) {
                         if (window->activePage() != MainPage::Samples) return;
                         const auto now = static_cast<SamplesSubPage>(index);
                         shell->samplesSubPageChanged(now);
                         if (now == SamplesSubPage::DesignKit) designKit->entered();
                     });
}

}  // namespace zq2
