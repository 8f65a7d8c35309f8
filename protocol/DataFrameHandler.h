#pragma once
// What a received data frame means: first by the answer the tool is waiting for
// (RequestKind), then, after DR, DS and RC frames, by the demonstration frame kind
// in payload byte 0.

#include <string>

#include "base/Platform.h"
#include "base/SharedState.h"
#include "protocol/CommandQueue.h"
#include "protocol/DataFrameSinks.h"
#include "protocol/FileReassembly.h"
#include "protocol/ProtocolViews.h"

namespace zq2 {

inline constexpr char kReceivedJpegFile[] = "test.jpg";
inline constexpr char kReceivedTextFile[] = "RXtemp.txt";

class DataFrameHandler {
public:
    struct Sinks {
        SettingsReadoutSink* readout = nullptr;
        SpectrumSink* spectrum = nullptr;
        RouteTestSink* routeTest = nullptr;
        TimeSampleSink* timeSamples = nullptr;
        BulletinSink* bulletin = nullptr;
        FileReceiveSink* files = nullptr;
        IoBoardSink* ioBoard = nullptr;
    };

    DataFrameHandler(SharedState& state, CommandQueue& queue, ScreenSink& screen,
                     Platform& platform);

    void setSinks(const Sinks& sinks);
    // Each feature plugs its own sink in: frames->sinks().spectrum = ...
    Sinks& sinks() { return sinks_; }
    void setLamps(TransferLamps* lamps) { lamps_ = lamps; }
    // Folder the received files are written to ("" = the working directory; else ends in '/').
    void setWorkingFolder(std::string folder) { folder_ = std::move(folder); }

    // A complete frame of the given body length. Hex fields that are not hex throw
    // ProtocolError (the parser's recovery handles it).
    void HandleDataFrame(const ParsedFrames& frames, int length);

    // The last completely received file.
    const std::string& ReceivedData() const { return receivedData_; }
    const FileReassembly& reassembly() const { return reassembly_; }

private:
    // False when the frame is done and the dispatch by frame kind must not run.
    bool dispatchByRequest(const ParsedFrames& frames, int length);
    void dispatchByFrameKind(const ParsedFrames& frames, int length);
    void destinationRssi(const ParsedFrames& frames);
    void spectrum(const ParsedFrames& frames, int length);
    void routeTest(const ParsedFrames& frames);
    bool timeSample(int level);
    void ioBoard(const ParsedFrames& frames);
    void bulletin(const ParsedFrames& frames, int length);
    void filePacket(FrameKind kind, const ParsedFrames& frames, int length);

    SharedState& state_;
    CommandQueue& queue_;
    ScreenSink& screen_;
    Platform& platform_;
    TransferLamps* lamps_ = nullptr;
    Sinks sinks_;
    std::string folder_;
    FileReassembly reassembly_;
    std::string receivedData_;
};

}  // namespace zq2
