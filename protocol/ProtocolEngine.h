#pragma once
// The protocol engine as one object: receive ring, intake, output queue and
// parser over one port. It is the port's event receiver: received bytes and
// transmit-empty are handled here, the other port events are passed on.

#include "base/Platform.h"
#include "base/SharedState.h"
#include "link/SerialPort.h"
#include "protocol/CommandQueue.h"
#include "protocol/ProtocolViews.h"
#include "protocol/ReceiveIntake.h"
#include "protocol/ResponseParser.h"
#include "protocol/RingBuffer.h"

namespace zq2 {

class ProtocolEngine : public SerialPortEvents {
public:
    ProtocolEngine(SharedState& state, Platform& platform, SerialPort& port);
    ~ProtocolEngine() override;

    struct Views {
        ScreenSink* screen = nullptr;
        StatusBarView* status = nullptr;
        ProtocolHooks* hooks = nullptr;
        TransferLamps* lamps = nullptr;
        SerialPortEvents* lineEvents = nullptr;  // CTS, DSR and line errors (port thread)
    };
    void setViews(const Views& views);

    // One idle pass; true = the loop may sleep.
    bool ProtocolPass() { return parser.ProtocolPass(); }
    void CommandOut(std::initializer_list<Text> lines) { queue.CommandOut(lines); }

    // Empties the ring: a full reset while the port is closed, otherwise only the
    // reader's view, since the port thread may be storing bytes.
    void clearRing();

    // Port event thread.
    void onReceived(std::size_t count) override;
    void onTxEmpty() override;
    void onCtsChanged(bool on) override;
    void onDsrChanged(bool on) override;
    void onLineError(unsigned errors) override;

    SharedState& state;
    Platform& platform;
    SerialPort& port;
    RingBuffer ring;
    ReceiveIntake intake;
    CommandQueue queue;
    ResponseParser parser;

private:
    SerialPortEvents* lineEvents_ = nullptr;
};

}  // namespace zq2
