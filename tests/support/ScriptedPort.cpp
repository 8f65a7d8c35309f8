/*
 * Acts as a serial port whose received bytes come from feed. The bytes are queued under rxMutex_,
 * and the received event is raised on the caller's thread. read drains up to max bytes under the
 * same lock. write appends to written and can raise the transmit-empty event. Events reach the
 * listener only after setEvents gives one.
 */
#include "support/ScriptedPort.h"

namespace zq2::test {

OpenResult ScriptedPort::open(const PortSettings& s) {
    settings_ = s;
    // Settings are stored even when the open fails; opens counts only successful opens.
    if (failOpen) return {false, failReason};
    open_ = true;
    ++opens;
    return {true, {}};
}

void ScriptedPort::close() {
    if (open_) ++closes;
    open_ = false;
}

void ScriptedPort::setDtr(bool on) {
    dtr = on;
    dtrHistory.push_back(on);
}

void ScriptedPort::purge(bool input, bool output) {
    if (input) {
        ++inputPurges;
        std::lock_guard lock(rxMutex_);
        rx_.clear();
    }
    if (output) ++outputPurges;
}

std::size_t ScriptedPort::write(TextView text) {
    written += textToBytes(text);
    if (autoTxEmpty) fireTxEmpty();
    return text.size();
}

Text ScriptedPort::read(std::size_t max) {
    std::lock_guard lock(rxMutex_);
    Text out;
    while (out.size() < max && !rx_.empty()) {
        // Each byte widens as unsigned char, so bytes 0x80 to 0xFF give code units 128 to 255, not
        // negative values.
        out.push_back(static_cast<unsigned char>(rx_.front()));
        rx_.pop_front();
    }
    return out;
}

void ScriptedPort::feed(std::string_view bytes) {
    if (bytes.empty()) return;
    {
        std::lock_guard lock(rxMutex_);
        rx_.insert(rx_.end(), bytes.begin(), bytes.end());
    }
    // The event is raised after the lock is released, so a handler may call read.
    if (events_) events_->onReceived(bytes.size());
}

void ScriptedPort::fireTxEmpty() {
    if (events_) events_->onTxEmpty();
}

void ScriptedPort::fireCts(bool on) {
    ctsLine = on;
    if (events_) events_->onCtsChanged(on);
}

void ScriptedPort::fireDsr(bool on) {
    dsrLine = on;
    if (events_) events_->onDsrChanged(on);
}

void ScriptedPort::fireLineError(unsigned errors) {
    if (events_) events_->onLineError(errors);
}

std::string ScriptedPort::takeWritten() {
    std::string out;
    out.swap(written);
    return out;
}

std::vector<std::string> splitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // For example, "a\r\nb" gives {"a"}, and "\r\n\r\n" gives two empty lines.
    for (std::size_t pos; (pos = bytes.find("\r\n", start)) != std::string::npos; start = pos + 2) {
        lines.push_back(bytes.substr(start, pos - start));
    }
    return lines;
}

std::vector<std::string> ScriptedPort::writtenLines() const {
    return splitLines(written);
}

}  // namespace zq2::test
