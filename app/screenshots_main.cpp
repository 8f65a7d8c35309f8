// Renders the caution window, every page and the port setup dialog offscreen to
// PNG files, running the real program against the virtual module.

#include <cstdio>

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QPixmap>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include "airmonitor/FrequencyPage.h"
#include "airmonitor/GraphExportQt.h"
#include "airmonitor/OptionsDialog.h"
#include "airmonitor/SpectrumChartWidget.h"
#include "airmonitor/TimePage.h"
#include "app/ApplicationQt.h"
#include "app/CautionWindow.h"
#include "app/MainWindow.h"
#include "app/PortFactory.h"
#include "app/ProgramGui.h"
#include "base/QtText.h"
#include "console/BinarySendDialog.h"
#include "console/CommandPage.h"
#include "console/ComposerDialog.h"
#include "console/ComposerWidget.h"
#include "console/ConfirmDialog.h"
#include "console/KeyFormDialog.h"
#include "console/RoutePanelWidget.h"
#include "console/SettingsReadoutPage.h"
#include "console/TerminalWidget.h"
#include "link/ComSetDialog.h"
#include "link/IpSettingDialog.h"
#include "link/NoticeWindow.h"
#include "link/PortInfoQt.h"
#include "linktests/ArrivalRatePage.h"
#include "linktests/VariousFunctionsPage.h"
#include "samples/BulletinPage.h"
#include "samples/FileTransferPage.h"
#include "utils/ConversionDialog.h"
#include "utils/VersionBoxDialog.h"

namespace {

// Runs the event loop (and so the idle pass) for a while.
void pump(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void save(QWidget* w, const QString& dir, const QString& name) {
    pump(150);
    w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Route cells take their values from a list instead of the modal keypad.
struct ListedValues : zq2::HexInputPanel {
    std::optional<std::uint8_t> askHexValue() override {
        if (values.empty()) return std::nullopt;
        const std::uint8_t v = values.front();
        values.erase(values.begin());
        return v;
    }
    std::vector<std::uint8_t> values;
};

// The composer's window closed with "OK" at once, so that no modal loop blocks.
struct AcceptingComposer : zq2::ComposerWindowView {
    explicit AcceptingComposer(zq2::ComposerWindow& w) : window(w) {}
    void showSize(const zq2::Text&, const zq2::Text&) override {}
    void showCharacter(const zq2::Text&, const zq2::Text&) override {}
    void showGenerated(const zq2::Text&) override {}
    bool execModal() override {
        window.ok();
        return true;
    }
    zq2::ComposerWindow& window;
};

// The composer window with 20 × "P", the command it makes, and a run of the
// arrival-rate test over the route 0A,1B.
void composerAndArrivalRate(zq2::Program& program, const QString& dir) {
    zq2::MainWindow& w = *program.window;
    zq2::ComposerDialog& dialog = *program.composerDialog;
    dialog.show();
    dialog.sizeSlider()->setValue(20);
    dialog.sameButton()->click();
    save(&dialog, dir, QStringLiteral("composer-window"));
    dialog.okButton()->click();

    AcceptingComposer accepting(*program.composerWindow);
    program.composerWindow->setView(&accepting);
    w.composer()->choice(3)->click();
    w.composer()->ackBox()->click();
    w.composer()->directRoute()->click();
    w.composer()->createButton()->click();
    save(&w, dir, QStringLiteral("control-composer"));

    w.controlSubPages()->setCurrentIndex(1);
    zq2::ArrivalRatePage& page = *program.arrivalRatePage;
    page.sendCharacterButton()->click();
    page.intervalButton()->click();
    pump(2500);
    page.startButton()->click();
    pump(page.intervalSpinner()->value() * 12);
    save(&w, dir, QStringLiteral("control-arrival-run"));
    program.composerWindow->setView(&dialog);

    // Both columns of the settings readout: our module and 1B over 0A.
    w.controlSubPages()->setCurrentIndex(2);
    program.readoutPage->sourceButton()->click();
    pump(1000);
    program.readoutPage->destinationButton()->click();
    pump(3000);
    save(&w, dir, QStringLiteral("control-readout-filled"));

    // A route test to 1B over 0A: " ﾙｰﾄ正常 " and the remote buttons for three seconds.
    w.controlSubPages()->setCurrentIndex(3);
    program.variousPage->routeTestButton()->click();
    pump(4000);
    save(&w, dir, QStringLiteral("control-various-route-ok"));
    w.controlSubPages()->setCurrentIndex(0);
}

// The chart on a printed page, as the print dialog's PDF printer makes it.
void printToPdf(QwtPlot* chart, const QString& file) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    zq2::printChart(chart, printer);
}

}  // namespace

int main(int argc, char** argv) {
    zq2::Application app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(dir);
    zq2::Program program;
    program.attach(app);
    program.start(zq2::Application::applicationDirPath().toStdString() + "/zq2eval");
    zq2::MainWindow& w = *program.window;
    save(program.caution.get(), dir, QStringLiteral("caution"));
    program.caution->close();
    w.setEnabled(true);
    w.setControlEnabled(zq2::Control::ModelList, true);
    w.show();
    // The offscreen screen is small: the designed sizes, as on a full-HD desktop.
    w.fitToScreen(QRect(0, 0, 1920, 1040));
    w.resize(512, 728);
    save(&w, dir, QStringLiteral("window-no-port"));
    const char* longPath = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
    w.setPortButtonCaption(zq2::fromUtf8(longPath) + u" ﾎﾟｰﾄ");
    w.setStatusText(0, u"Port: " + zq2::fromUtf8(longPath) + u" / Rate: 19200 bps");
    save(&w, dir, QStringLiteral("window-long-port"));
    w.setStatusText(0, zq2::Text());
    w.setPortButtonCaption(program.link->portCaption());

    // A LAN model: its caption, the TCP/IP address window and the waiting notice.
    program.shell->chooseModel(2);
    std::printf("LAN model caption: %s\n", w.windowTitle().toUtf8().constData());
    program.ipSetting->load(u"192.168.0.20", u"30704");
    program.ipSetting->show();
    save(program.ipSetting.get(), dir, QStringLiteral("tcpip-address"));
    program.ipSetting->hide();
    program.ipSetting->showNotice(u" Just moment ", u" Try connect now ");
    save(program.notice.get(), dir, QStringLiteral("tcpip-waiting-notice"));
    program.ipSetting->closeNotice();

    program.shell->chooseModel(0);
    for (auto& hook : program.modelChosenHooks)
        hook();
    w.setModelListIndex(0);
    program.link->portButton();
    pump(1500);  // the open sequence's answers arrive
    program.window->terminal()->setInputLine(1, u"@CH");
    program.terminal->SendLine(1);
    pump(500);
    program.terminal->openExtension();

    // R1 = 0A, target 1B, then the destination's RSSI and the link parameters.
    ListedValues cells;
    cells.values = {0x0A, 0x1B};
    program.hexPanel = &cells;
    program.route->clickCell(1);
    program.route->clickCell(zq2::kTargetCell);
    program.hexPanel = program.keyForm.get();
    w.commandPage()->button(zq2::CommandPage::DestinationRssi)->click();
    pump(1500);
    w.commandPage()->button(zq2::CommandPage::Readback)->click();
    pump(2000);
    save(&w, dir, QStringLiteral("control-command"));
    save(w.routePanel(), dir, QStringLiteral("route-panel"));

    program.keyForm->prepare();
    program.keyForm->show();
    for (char16_t k : {u'1', u'F'})
        program.keyForm->keypad().press(k);
    save(program.keyForm.get(), dir, QStringLiteral("hex-input-panel"));
    program.keyForm->hide();
    // The utilities: binary send window with a few cells set, converter, version box.
    program.binaryWindow->open();
    program.binarySender->keypad().press(u'4');
    program.binarySender->keypad().press(u'1');
    program.binarySender->selectCell(7);
    program.binarySender->set();
    program.binaryWindow->refresh();
    save(program.binaryWindow.get(), dir, QStringLiteral("binary-send"));
    program.binaryWindow->hide();
    program.converter->decimalField()->setValue(268435455);
    program.converter->show();
    save(program.converter.get(), dir, QStringLiteral("hex-conversion"));
    program.converter->hide();
    program.versionWindow->show();
    save(program.versionWindow.get(), dir, QStringLiteral("version-box"));
    program.versionWindow->hide();
    auto* confirm = w.commandPage()->confirmDialog();
    confirm->setLines(QStringLiteral("ZQ-2を初期化します"), QStringLiteral("本当に宜しいですか？"));
    confirm->show();
    save(confirm, dir, QStringLiteral("confirm-initialise"));
    confirm->hide();
    const char* controlNames[] = {"control-command", "control-arrival", "control-readout",
                                  "control-various"};
    for (int i = 1; i < 4; ++i) {
        w.controlSubPages()->setCurrentIndex(i);
        save(&w, dir, QString::fromUtf8(controlNames[i]));
    }
    w.controlSubPages()->setCurrentIndex(0);
    composerAndArrivalRate(program, dir);
    program.terminal->closeExtension();
    save(&w, dir, QStringLiteral("control-narrow"));
    const int height = w.height();
    w.resize(408, height);
    save(&w, dir, QStringLiteral("control-408"));
    w.resize(512, height);
    for (const char16_t* mode : {u"ﾃｷｽﾄ", u"ｺﾏﾝﾄﾞ"}) {
        for (auto* b : w.findChildren<QPushButton*>())
            if (b->text() == zq2::qs(mode)) b->click();
        pump(1500);
        if (mode[0] == u'ﾃ') save(&w, dir, QStringLiteral("control-text-mode"));
    }

    const char* sampleNames[] = {"samples-bulletin", "samples-file", "samples-designkit"};
    for (int i = 0; i < 3; ++i) {
        w.samplesSubPages()->setCurrentIndex(i);
        w.mainPages()->setCurrentIndex(1);
        save(&w, dir, QString::fromUtf8(sampleNames[i]));
        w.mainPages()->setCurrentIndex(0);
    }
    const char* airNames[] = {"air-frequency", "air-time"};
    for (int i = 0; i < 2; ++i) {
        w.airSubPages()->setCurrentIndex(i);
        w.mainPages()->setCurrentIndex(2);
        save(&w, dir, QString::fromUtf8(airNames[i]));
        w.mainPages()->setCurrentIndex(0);
    }
    // A spectrum with peaks against the virtual module, then the cross-hair, then zoomed.
    zq2::FrequencyPage& freq = *program.frequencyPage;
    w.airSubPages()->setCurrentIndex(0);
    w.mainPages()->setCurrentIndex(2);
    freq.peakBox()->click();
    freq.switchButton()->click();
    pump(4000);
    save(&w, dir, QStringLiteral("air-frequency-spectrum"));
    printToPdf(freq.chart(), dir + QStringLiteral("/air-frequency-printed.pdf"));
    freq.chart()->flush();
    program.air->sweep().barClicked(program.state.MinCh + 12, false);
    save(&w, dir, QStringLiteral("air-frequency-crosshair"));
    program.air->zoomIn();
    program.air->zoomIn();
    save(&w, dir, QStringLiteral("air-frequency-zoomed"));
    program.air->undoZoom();
    w.mainPages()->setCurrentIndex(0);

    // The options window, each of its two pages.
    program.showOptions();
    auto* optionPages = program.optionsWindow->findChild<QTabWidget*>();
    for (int i = 0; i < optionPages->count(); ++i) {
        optionPages->setCurrentIndex(i);
        save(program.optionsWindow, dir, QStringLiteral("options-%1").arg(i + 1));
    }
    program.optionsWindow->close();

    // The time trace against the virtual module: a repeat run mid-way, then a one-shot run
    // with a clicked point and its analysis lines.
    zq2::TimePage& time = *program.timePage;
    w.airSubPages()->setCurrentIndex(1);
    w.mainPages()->setCurrentIndex(2);
    time.sampleCountBox()->setValue(100);
    time.thresholdSlider()->setValue(-113);
    time.switchButton()->click();
    pump(6000);
    save(&w, dir, QStringLiteral("air-time-running"));
    time.switchButton()->click();
    time.modeGroup()->button(1)->click();
    time.sampleCountBox()->setValue(40);
    time.switchButton()->click();
    for (int i = 0; i < 100 && time.switchButton()->isChecked(); ++i)
        pump(100);
    program.air->sampling().pointClicked(23);
    save(&w, dir, QStringLiteral("air-time-oneshot"));
    w.mainPages()->setCurrentIndex(0);

    // Both training boards polled on the virtual module, three output lamps of board 1 lit.
    w.samplesSubPages()->setCurrentIndex(2);
    w.mainPages()->setCurrentIndex(1);
    w.resize(1024, w.height());
    for (int bit : {0, 2, 6})
        program.designKit->outputLampClicked(1, bit);
    program.designKit->sendToggleChanged(1, true);
    program.designKit->sendToggleChanged(2, true);
    pump(3000);
    save(&w, dir, QStringLiteral("samples-designkit-live"));
    program.designKit->sendToggleChanged(1, false);
    program.designKit->sendToggleChanged(2, false);
    w.mainPages()->setCurrentIndex(0);

    // Bulletin board and file transfer to the mirror peer 1B over 0A: what is sent comes
    // back, so one station shows both of its displays and both sides of the transfer.
    w.samplesSubPages()->setCurrentIndex(1);
    w.mainPages()->setCurrentIndex(1);
    w.samplesSubPages()->setCurrentIndex(0);
    w.resize(512, w.height());
    program.bulletin->inputEdited(u"ZQ-2 電光掲示板 ﾃﾞﾓ 0123");
    program.bulletin->colourButton(3);
    program.bulletin->send();
    pump(4000);
    save(&w, dir, QStringLiteral("samples-bulletin-live"));
    w.samplesSubPages()->setCurrentIndex(1);
    program.fileTransfer->sampleChosen(zq2::FileTransferPage::samplePicture(0));
    program.fileTransfer->send();
    for (int i = 0; i < 300 && program.filePage->progressBar()->value() < 3; ++i)
        pump(100);
    save(&w, dir, QStringLiteral("samples-file-sending"));
    // The echoes of the last packets come back after the last acknowledgement.
    for (int i = 0; i < 1200 && program.fileTransfer->ReceivedData().empty(); ++i)
        pump(100);
    pump(500);
    save(&w, dir, QStringLiteral("samples-file-done"));
    w.mainPages()->setCurrentIndex(0);

    program.comSet->show(
        program.port.settings(),
        zq2::ListSerialPorts(zq2::QtPortInfoSource(), zq2::virtualPortInfos()).text);
    save(program.comSet.get(), dir, QStringLiteral("com-setup"));
    program.comSet->hide();
    pump(300);
    return 0;
}
