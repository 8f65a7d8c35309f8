// Renders the caution window, every page and the port setup dialog offscreen to
// PNG files, running the real program against a module that answers every line.

#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <memory>

#include "app/ApplicationQt.h"
#include "app/CautionWindow.h"
#include "app/MainWindow.h"
#include "app/ProgramGui.h"
#include "console/CommandPage.h"
#include "console/ConfirmDialog.h"
#include "console/KeyFormDialog.h"
#include "console/RoutePanelWidget.h"
#include "console/TerminalWidget.h"
#include "link/ComSetDialog.h"

namespace {

// The idle pass: processEvents never lets the loop go idle by itself.
zq2::Program* gProgram = nullptr;

void pump(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        if (gProgram) {
            while (!gProgram->engine.ProtocolPass()) {
            }
        }
        QThread::msleep(2);
    }
}

void save(QWidget* w, const QString& dir, const QString& name) {
    pump(150);
    w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// A module that answers each command line at once: "*XX=00", a destination
// RSSI frame for "@CR", its mode for "@MD"; DSR and CTS on.
class AnsweringPort : public zq2::SerialPort {
public:
    void setEvents(zq2::SerialPortEvents* events) override { events_ = events; }
    zq2::OpenResult open(const zq2::PortSettings& s) override {
        settings_ = s;
        open_ = true;
        return {true, {}};
    }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    const zq2::PortSettings& settings() const override { return settings_; }
    void setSettings(const zq2::PortSettings& s) override { settings_ = s; }
    void setDtr(bool) override {}
    void setRts(bool) override {}
    bool cts() const override { return true; }
    bool dsr() const override { return true; }
    void purge(bool input, bool) override {
        if (input) rx_.clear();
    }
    void abort() override {}
    std::size_t write(zq2::TextView text) override {
        line_ += zq2::textToBytes(text);
        std::size_t end;
        while ((end = line_.find("\r\n")) != std::string::npos) {
            answer(line_.substr(0, end));
            line_.erase(0, end + 2);
        }
        QTimer::singleShot(2, [this] {
            if (events_) events_->onTxEmpty();
        });
        return text.size();
    }
    zq2::Text read(std::size_t max) override {
        const std::size_t n = std::min(max, rx_.size());
        zq2::Text out;
        for (std::size_t i = 0; i < n; ++i)
            out.push_back(static_cast<unsigned char>(rx_[i]));
        rx_.erase(0, n);
        return out;
    }

private:
    void answer(const std::string& line) {
        if (line.size() < 3 || line[0] != '@') return;
        const std::string code = line.substr(1, 2);
        std::string reply = "*" + code + "=00\r\n";
        if (code == "CR") reply = "*DR=043C5A\r\n";
        if (code == "MD") reply = "*MD=CD\r\n";
        if (code == "UI") reply = "*UI=0000\r\n";
        QTimer::singleShot(10, [this, reply] {
            rx_ += reply;
            if (events_) events_->onReceived(reply.size());
        });
    }

    zq2::SerialPortEvents* events_ = nullptr;
    zq2::PortSettings settings_;
    bool open_ = false;
    std::string line_;
    std::string rx_;
};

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

}  // namespace

int main(int argc, char** argv) {
    zq2::Application app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(dir);
    zq2::Program program([](const std::string&) { return std::make_unique<AnsweringPort>(); });
    program.attach(app);
    gProgram = &program;
    program.start(zq2::Application::applicationDirPath().toStdString() + "/zq2eval");
    zq2::MainWindow& w = *program.window;
    save(program.caution.get(), dir, QStringLiteral("caution"));
    program.caution->close();
    w.setEnabled(true);
    w.setControlEnabled(zq2::Control::ModelList, true);

    program.shell->chooseModel(0);
    w.setModelListIndex(0);
    program.link->portButton();
    pump(1500);  // the open sequence's answers arrive
    program.terminal->openExtension();

    // R1 = 0A, target 1B, then the destination's RSSI and the link parameters.
    ListedValues cells;
    cells.values = {0x0A, 0x1B};
    program.hexPanel = &cells;
    program.route->clickCell(1);
    program.route->clickCell(zq2::kTargetCell);
    program.hexPanel = program.keyForm.get();
    w.commandPage()->button(zq2::CommandPage::DestinationRssi)->click();
    pump(600);
    w.commandPage()->button(zq2::CommandPage::Readback)->click();
    pump(900);
    save(&w, dir, QStringLiteral("control-command"));
    save(w.routePanel(), dir, QStringLiteral("route-panel"));

    program.keyForm->prepare();
    program.keyForm->show();
    for (char16_t k : {u'1', u'F'})
        program.keyForm->keypad().press(k);
    save(program.keyForm.get(), dir, QStringLiteral("hex-input-panel"));
    program.keyForm->hide();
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
    program.terminal->closeExtension();
    save(&w, dir, QStringLiteral("control-narrow"));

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
    program.comSet->show(program.port.settings());
    save(program.comSet.get(), dir, QStringLiteral("com-setup"));
    program.comSet->hide();
    pump(300);
    gProgram = nullptr;
    return 0;
}
