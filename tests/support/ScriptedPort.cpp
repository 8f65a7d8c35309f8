#include "support/ScriptedPort.h"

namespace zq2::test {

OpenResult ScriptedPort::open(const PortSettings& s) {
    settings_ = s;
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

std::vector<std::string> ScriptedPort::writtenLines() const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        auto pos = written.find("\r\n", start);
        if (pos == std::string::npos) break;
        lines.push_back(written.substr(start, pos - start));
        start = pos + 2;
    }
    return lines;
}

}  // namespace zq2::test
