#pragma once
// A SerialPort for tests: records every byte written, lets the test feed bytes
// (raising the received event on the calling thread) and fire the other events.

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "link/SerialPort.h"

namespace zq2::test {

// Bytes split into lines at CR LF (without the terminator); an unfinished tail is left out.
std::vector<std::string> splitLines(const std::string& bytes);

class ScriptedPort : public SerialPort {
public:
    void setEvents(SerialPortEvents* events) override { events_ = events; }
    OpenResult open(const PortSettings& settings) override;
    void close() override;
    bool isOpen() const override { return open_; }
    const PortSettings& settings() const override { return settings_; }
    void setSettings(const PortSettings& s) override { settings_ = s; }
    void setDtr(bool on) override;
    void setRts(bool on) override { rts = on; }
    bool cts() const override { return ctsLine; }
    bool dsr() const override { return dsrLine; }
    void purge(bool input, bool output) override;
    void abort() override { ++aborts; }
    std::size_t write(TextView text) override;
    Text read(std::size_t max) override;

    // Queues bytes as received and raises the received event with their count.
    void feed(std::string_view bytes);
    void fireTxEmpty();
    void fireCts(bool on);
    void fireDsr(bool on);
    void fireLineError(unsigned errors);

    // Written bytes since the last take, then cleared.
    std::string takeWritten();
    // Written data split into lines at CR LF (without the terminator).
    std::vector<std::string> writtenLines() const;

    std::string written;       // every byte written since open or clear
    bool autoTxEmpty = false;  // raise the transmit-empty event after each write
    bool failOpen = false;
    std::string failReason = "No such file or directory";
    bool dtr = false;
    bool rts = false;
    bool ctsLine = true;
    bool dsrLine = true;
    int opens = 0;
    int closes = 0;
    int inputPurges = 0;
    int outputPurges = 0;
    int aborts = 0;
    std::vector<bool> dtrHistory;

private:
    SerialPortEvents* events_ = nullptr;
    PortSettings settings_;
    bool open_ = false;
    std::mutex rxMutex_;
    std::deque<char> rx_;
};

}  // namespace zq2::test
