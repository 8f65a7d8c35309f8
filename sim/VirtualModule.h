#pragma once
// One ZQ-2 module: its registers, the three modes, the command interpreter and
// what it does with the packets it hears. Pure logic on the time its caller
// passes in; every output byte carries the time it starts to leave the module.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "sim/ModuleSettings.h"
#include "sim/Packet.h"
#include "sim/SimTime.h"

namespace zq2::sim {

class Air;

struct Position {
    double x = 0;  // metres
    double y = 0;
};

enum class StationKind : std::uint8_t {
    Module,      // a full module: with a host on its serial line, or a bare repeater
    MirrorPeer,  // returns every data packet addressed to it to its sender
    IoBoard,     // design-kit I/O board: answers a one-byte DT with an I/O frame
};

struct StationConfig {
    std::string name;
    StationKind kind = StationKind::Module;
    Position position;
    ModuleSettings factory;  // factory values (IZ); stored and in force at creation
    ModuleIdentity identity;
    Band band;
    bool receiveOnly = false;
    bool serialHost = true;  // false: nothing listens on its serial line, output is dropped
    int boardNumber = 1;     // I/O board: its number in the frames it sends
};

struct OutputChunk {
    SimTime at;  // when its first byte starts to leave
    std::string bytes;
};

class VirtualModule {
public:
    static constexpr std::size_t kMaxPacket = 255;
    // Input waits in the receive buffer while the module is busy answering; bytes that
    // arrive while it is full are dropped and counted, and in command mode with them the
    // line they belong to. CTS is off while it is full and on again once below half.
    static constexpr std::size_t kReceiveBuffer = 512;
    // Output not yet on the line; output that does not fit is dropped and counted.
    static constexpr std::size_t kAnswerQueue = 4096;
    // Busy answering: the queued output needs longer than this to leave. A command
    // sent after a flood is answered within a second at 19200 baud.
    static constexpr SimTime kBusyAnswering = millis(250);

    VirtualModule(Air& air, StationConfig config);
    VirtualModule(const VirtualModule&) = delete;
    VirtualModule& operator=(const VirtualModule&) = delete;

    // ---- serial side ----
    // Bytes from the host, the last of them complete at `now`.
    void receive(std::string_view bytes, SimTime now);
    // Lets the world run until `now` (timers, packets on the air).
    void tick(SimTime now);
    // Output produced so far, oldest first, each chunk after the one before on the line.
    std::vector<OutputChunk> takeOutput();
    bool hasOutput() const { return !output_.empty(); }
    // DTR from the host: a drop forces command mode.
    void setDtr(bool on, SimTime now);
    // Power: off drops DSR and CTS and loses what is in force; on reloads the stored values.
    void setPower(bool on, SimTime now);
    void setLineTiming(const LineTiming& timing) { timing_ = timing; }
    bool powered() const { return powered_; }
    bool dsr() const { return powered_; }
    bool cts() const { return powered_ && !inputFull_; }
    // Bytes waiting in the receive buffer, and output bytes not yet on the line at `now`.
    std::size_t bufferedInput() const { return input_.size(); }
    std::size_t queuedOutput(SimTime now) const;
    // Input bytes dropped on a full receive buffer, output bytes on a full answer queue.
    std::uint64_t droppedInput() const { return droppedInput_; }
    std::uint64_t droppedOutput() const { return droppedOutput_; }

    // ---- state ----
    const StationConfig& config() const { return config_; }
    const ModuleSettings& settings() const { return settings_; }
    const ModuleSettings& stored() const { return stored_; }
    ModuleMode mode() const { return mode_; }
    bool dtr() const { return dtr_; }
    bool testDataRunning() const { return testData_; }
    std::string settingsBlock() const;
    std::uint8_t ioOutputs() const { return ioOutputs_; }  // I/O board: last output byte

    // ---- radio side, called by the air ----
    // A packet whose current hop is for this station, heard at `levelDbm`.
    void hear(const Packet& packet, int levelDbm, SimTime now);

private:
    // serial input (VirtualModule.cpp)
    bool busyAnswering(SimTime now) const;
    void takeInput(SimTime now, bool took);
    void takeByte(char c, SimTime now);
    void armBinaryFlush(SimTime now);
    void dropInput(char c);
    void skipBrokenLine(char c);
    void takeCommandByte(char c, SimTime now);
    void takeTextByte(char c, SimTime now);
    void takeBinaryByte(char c, SimTime now);
    void detectCountedData();
    void armInputWait(SimTime now);
    void endCommandLine(SimTime now);
    void resetInput();
    void enterCommandMode();
    void flushBinary(SimTime now);
    void sendFromDataMode(std::string payload, SimTime now);
    void emit(std::string bytes, SimTime now);
    void showReceived(std::string_view payload, int levelDbm, bool withLevel, SimTime now);
    void reload(const ModuleSettings& values);

    // commands (ModuleCommands.cpp)
    void execute(std::string_view line, SimTime now, bool remote);
    void answer(std::string_view code, std::string_view value, SimTime now);
    bool dispatchSpecial(const std::string& code, std::string_view arg, SimTime now);
    void commandMode(std::string_view arg, SimTime now);
    void commandTestData(std::string_view arg, SimTime now);
    void commandTransmit(std::string_view arg, SimTime now);
    void commandEcho(std::string_view arg, SimTime now);
    void commandRequest(const std::string& code, std::string_view arg, SimTime now);

    // radio (ModuleRadio.cpp)
    bool canTransmit(SimTime now) const;
    bool refused(bool validArgument, SimTime now);
    SimTime send(Packet packet, SimTime now, bool carrier = false);
    void reply(const Packet& request, std::string payload, SimTime now);
    void relay(const Packet& packet, SimTime now);
    void executeLater(std::string command, SimTime at);
    void startTestData(int tens, SimTime now);
    void sendTestData(SimTime now, unsigned run);
    std::string spectrum(SimTime now) const;
    std::string ioFrame(SimTime now) const;

    Air& air_;
    StationConfig config_;
    ModuleSettings settings_;
    ModuleSettings stored_;
    ModuleMode mode_ = ModuleMode::Command;
    LineTiming timing_;
    bool powered_ = true;
    bool dtr_ = false;
    bool silent_ = false;  // executing a command carried by a packet: no answers
    unsigned life_ = 0;    // counts resets and power cycles; stale timers check it

    // serial input
    std::deque<char> input_;  // the receive buffer
    bool inputFull_ = false;
    bool skippingBrokenLine_ = false;
    bool inputWakeArmed_ = false;
    std::uint64_t droppedInput_ = 0;
    std::string line_;
    bool counted_ = false;  // the line is a DT/CP whose data bytes are being counted
    std::size_t countedLeft_ = 0;
    bool overlong_ = false;
    bool lastWasCr_ = false;
    unsigned inputRun_ = 0;
    std::string binary_;
    unsigned binaryRun_ = 0;

    // serial output
    std::vector<OutputChunk> output_;
    SimTime lineFreeAt_ = 0;
    std::uint64_t droppedOutput_ = 0;

    // continuous test data
    bool testData_ = false;
    SimTime testDataUntil_ = 0;
    unsigned testRun_ = 0;

    std::uint8_t ioOutputs_ = 0xFF;
};

}  // namespace zq2::sim
