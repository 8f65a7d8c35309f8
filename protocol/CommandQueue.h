#pragma once
// The paced output queue: up to eight command lines per call, sent last slot
// first, one line per idle pass, each only after the previous line has left the
// port (TxDone) and has been answered (ResponseDone). Also the line-list path of
// file transfers, which sends one prepared line per acknowledgement.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "base/SharedState.h"
#include "link/SerialPort.h"
#include "protocol/ProtocolViews.h"

namespace zq2 {

class CommandQueue {
public:
    static constexpr int kSlots = 8;

    CommandQueue(SharedState& state, SerialPort& port) : state_(state), port_(port) {}

    void setScreen(ScreenSink* screen) { screen_ = screen; }
    void setLamps(TransferLamps* lamps) { lamps_ = lamps; }

    // Replaces whatever is pending with S1..Sn (n = 1..8); Sn goes out first.
    void CommandOut(std::initializer_list<Text> lines);
    void CommandOut(const std::vector<Text>& lines);

    // One sender step of the idle pass.
    void senderStep();

    // Empties the queue (port open and close); the slots keep their text.
    void clearPending() { PendingCommands = 0; }
    // Start-up and port close: both flags up, so the next line goes out at once.
    void releaseFlags();

    // Starts sending prepared lines (each already ending in CR LF), one per answer.
    void startLineList(std::vector<Text> lines);

    std::array<Text, kSlots + 1> CommandSlots;  // slots 1..8; [0] unused
    int PendingCommands = 0;
    std::uint8_t ResponseDone = 1;
    Text LastSentLine;

    std::uint8_t LineSendActive = 0;
    std::vector<Text> SendLines;
    int SendLineIndex = 0;
    std::uint8_t AckReceived = 0;
    int SendLineCount() const { return static_cast<int>(SendLines.size()); }

private:
    void sendNextTransferLine();
    void sendNextCommand();

    SharedState& state_;
    SerialPort& port_;
    ScreenSink* screen_ = nullptr;
    TransferLamps* lamps_ = nullptr;
};

}  // namespace zq2
