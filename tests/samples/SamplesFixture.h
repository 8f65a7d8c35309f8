/*
 * Fakes and a Station fixture run the Bulletin and FileTransfer over a ProtocolEngine with a
 * scripted port on FakePlatform time. Each fake page stores what the logic shows on it in public
 * fields, and FakeFilePage returns `chosen` as the user's choice of file. In a Station, the engine
 * calls FrameForward with received data frames; FrameForward passes them to the DataFrameHandler,
 * whose sinks hand bulletin and file frames to the two sample objects. pump() runs passes until
 * idle and returns what was written.
 */
#pragma once
// The bulletin board and the file transfer over the protocol engine with a scripted
// port, on virtual time, with fake pages that record what they were told.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "protocol/DataFrameHandler.h"
#include "protocol/ProtocolEngine.h"
#include "samples/Bulletin.h"
#include "samples/FileTransfer.h"
#include "support/FakePlatform.h"
#include "support/RecordingViews.h"
#include "support/ScriptedPort.h"

namespace zq2::test {

struct FakeLed : LedDisplayView {
    void setLitColour(std::uint32_t bgr) override { colour = bgr; }
    void setStepInterval(int s) override { step = s; }
    // Showing text starts the scroll, and clearing stops it. The test reads `scrolling` to see
    // which happened last.
    void showText(const Text& t) override {
        text = t;
        scrolling = true;
    }
    void clearDisplay() override {
        text.clear();
        scrolling = false;
    }
    std::uint32_t colour = kLedStartColour;
    int step = kLedStartStep;
    Text text;
    bool scrolling = false;
};

struct FakeBulletinPage : BulletinView, IndicatorView {
    LedDisplayView& receiveDisplay() override { return rx; }
    LedDisplayView& transmitDisplay() override { return tx; }
    void showInput(const Text& t) override { input = t; }
    void setSendEnabled(bool e) override { sendEnabled = e; }
    void showIndicator(Indicator which, bool lit) override { indicators[which] = lit; }
    FakeLed rx, tx;
    Text input;
    bool sendEnabled = false;
    std::map<Indicator, bool> indicators;
};

struct FakeFilePage : FileTransferView {
    struct Side {
        Text screen;
        bool hex = true;
        Text size = u"0";
        std::string picture;
    };
    // Records each kind asked for and returns `chosen`, which is an empty optional until a test
    // sets it.
    std::optional<std::string> askOpenFile(FileKind kind) override {
        asked.push_back(kind);
        return chosen;
    }
    bool showPicture(FileSide s, const std::string& jpeg) override {
        // On the transmit side, non-empty data without the FF D8 prefix is refused. Empty data and
        // any receive-side data are stored.
        if (s == FileSide::Transmit && !jpeg.empty() && jpeg.rfind("\xFF\xD8", 0) != 0)
            return false;  // not a JPEG the picture can show
        side(s).picture = jpeg;
        return true;
    }
    void showScreen(FileSide s, const Text& t) override { side(s).screen = t; }
    void showScreenMode(FileSide s, bool hex) override { side(s).hex = hex; }
    void showSize(FileSide s, const Text& bytes) override { side(s).size = bytes; }
    void setSendEnabled(bool e) override { sendEnabled = e; }
    void setTransmitSideEnabled(bool e) override { transmitSide = e; }
    void showAck(bool on) override { ack = on; }
    void showProgress(int done, int total) override { progress = {done, total}; }
    Side& side(FileSide s) { return s == FileSide::Transmit ? tx : rx; }

    std::optional<std::string> chosen;
    std::vector<FileKind> asked;
    Side tx, rx;
    bool sendEnabled = false;
    bool transmitSide = true;
    bool ack = false;
    std::pair<int, int> progress{0, 0};
};

struct FrameForward : ProtocolHooks {
    explicit FrameForward(DataFrameHandler& f) : frames(f) {}
    void HandleDataFrame(const ParsedFrames& f, int length) override {
        frames.HandleDataFrame(f, length);
    }
    DataFrameHandler& frames;
};

// One station: engine, received-data handler, both sample pages and their logic.
struct Station {
    // The lambdas capture this and read route and repeaters only when called, so those members,
    // declared after bulletin and files, may be changed by tests after construction.
    explicit Station(FakePlatform& p, const std::string& folder)
        : platform(p),
          engine(state, platform, port),
          frames(state, engine.queue, screen, platform),
          indicators(platform, bulletinPage),
          bulletin(state, platform, engine.queue, indicators, bulletinPage,
                   [this] { return route; }),
          files(state, platform, engine.queue, indicators, filePage,
                {[this] { return route; }, [this] { return repeaters; }}),
          hooks(frames) {
        // Unlike the DesignKit fixture, this one gives files the fourth view slot.
        engine.setViews({&screen, &status, &hooks, &files, nullptr});
        frames.sinks().bulletin = &bulletin;
        frames.sinks().files = &files;
        // The handler also drives the file transfer's lamps, such as the acknowledgement lamp.
        frames.setLamps(&files);
        frames.setWorkingFolder(folder);
        files.setWorkingFolder(folder);
        port.open(PortSettings{});
        port.autoTxEmpty = true;
        state.RequestKind = RequestKind::None;
    }
    // Idle passes until nothing is left to do; returns the bytes written (packet lines
    // carry binary data, CR LF included, so they are not split here).
    std::string pump() {
        for (int i = 0; i < 5000; ++i) {
            // Stops at the first idle pass with an empty ring, or after 5000 passes.
            if (engine.ProtocolPass() && engine.ring.RingCount() == 0) break;
        }
        platform.runPosted();
        std::string written = port.takeWritten();
        sent += written;
        return written;
    }

    FakePlatform& platform;
    SharedState state;
    ScriptedPort port;
    RecordingScreen screen;
    RecordingStatus status;
    ProtocolEngine engine;
    DataFrameHandler frames;
    FakeBulletinPage bulletinPage;
    FakeFilePage filePage;
    SampleIndicators indicators;
    Bulletin bulletin;
    FileTransfer files;
    FrameForward hooks;
    Text route = u"0A,05";
    // One repeater makes the acknowledgement wait cover two hops each way.
    int repeaters = 1;
    std::string sent;  // every byte written
};

}  // namespace zq2::test
