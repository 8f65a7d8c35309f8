#pragma once
// The features a received data frame feeds, as the received-data handler sees
// them. Every method does nothing by default: a feature not built yet ignores its frames.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Text.h"
#include "protocol/DemoFrames.h"
#include "protocol/ProtocolViews.h"

namespace zq2 {

// The settings readout table.
class SettingsReadoutSink {
public:
    virtual ~SettingsReadoutSink() = default;
    // Source column from the source module's settings block (PR body).
    virtual void fillSourceColumn(const ParsedFrames& /*frames*/, int /*length*/) {}
    // Destination column from the destination's answer (DR/DS body).
    virtual void fillDestinationColumn(const ParsedFrames& /*frames*/, int /*length*/) {}
};

// The frequency-domain sweep.
class SpectrumSink {
public:
    virtual ~SpectrumSink() = default;
    virtual void resetSweepProgress() {}
    // Levels in dBm of the channels firstChannel, firstChannel + 1, ...; stores, peaks and
    // redraws. Not complete: a pair that is not hex ended the frame after these levels, which
    // are kept; nothing is redrawn.
    virtual void spectrumReceived(int /*firstChannel*/, const std::vector<int>& /*levels*/,
                                  bool /*complete*/) {}
};

// The route test of the channel change across a route.
class RouteTestSink {
public:
    virtual ~RouteTestSink() = default;
    // The 255-character test string the route test sent.
    virtual Text sentTestString() const { return Text(); }
    // The echo matched: " ﾙｰﾄ正常 ", the two "(3)" buttons enabled, the route-OK timer started.
    virtual void routeOk() {}
};

// The time-domain measurement.
class TimeSampleSink {
public:
    virtual ~TimeSampleSink() = default;
    virtual bool measuring() const { return false; }
    virtual bool noiseFloorItem() const { return true; }  // item "ﾉｲｽﾞﾌﾛｱ", else "受信強度"
    virtual bool sourceStation() const { return true; }  // station "発信局", else "目的局"
    // Stores and plots one sample; true when a single run has just ended (stopped, repainted).
    virtual bool addSample(int /*level*/) { return false; }
};

// The bulletin board's receive side.
class BulletinSink {
public:
    virtual ~BulletinSink() = default;
    // " Rx " indicator, then the display: colour (none = keep), stop, clear, text, step interval,
    // scroll.
    virtual void bulletinReceived(std::optional<std::uint32_t> /*colour*/, int /*stepInterval*/,
                                  const Text& /*text*/) {}
};

// The file-transfer page's receive side.
class FileReceiveSink {
public:
    virtual ~FileReceiveSink() = default;
    // A JPEG or text packet arrived: the page's " Rx " indicator.
    virtual void filePacketIndicator() {}
    // A whole file arrived (savedPath empty when it could not be written): size, picture, receive
    // screen.
    virtual void fileReceived(FrameKind /*kind*/, const std::string& /*bytes*/,
                              const std::string& /*savedPath*/) {}
};

// The design kit's I/O board displays.
class IoBoardSink {
public:
    virtual ~IoBoardSink() = default;
    // 0 none, 1 board 1, 2 board 2, 3 both.
    virtual int sendMode() const { return 0; }
    // A shown board frame: inputs bit i = lamp RDi on; the two meter values.
    virtual void showBoard(int /*board*/, std::uint8_t /*inputsOn*/, int /*analogue1*/,
                           int /*analogue2*/) {}
};

}  // namespace zq2
