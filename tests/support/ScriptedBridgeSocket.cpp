/*
 * Acts as a scripted peer on the platform's virtual clock. start sets the connection time to now
 * plus connectDelayMs. progress reports Connecting until then and afterwards the scripted outcome,
 * and it queues the onConnect events on the first Connected it reports. Each send records the
 * block and queues the next onSend script. read hands out queued events in time order, and close
 * drops them.
 */
#include "ScriptedBridgeSocket.h"

#include <algorithm>

namespace zq2::test {

bool ScriptedBridgeSocket::start(const std::string& h, std::uint16_t p) {
    ++starts;
    host = h;
    port = p;
    if (startFails) return false;
    open_ = true;
    connectedSeen_ = false;
    connectAt_ = platform_.nowMs() + connectDelayMs;
    due_.clear();
    return true;
}

BridgeSocket::Progress ScriptedBridgeSocket::progress() {
    if (!open_ || !outcome || platform_.nowMs() < connectAt_) return Progress::Connecting;
    if (*outcome == Progress::Connected && !connectedSeen_) {
        connectedSeen_ = true;
        schedule(onConnect);
    }
    return *outcome;
}

bool ScriptedBridgeSocket::send(const std::uint8_t* data, std::size_t size) {
    if (!open_ || sendFails) return false;
    sent.emplace_back(data, data + size);
    if (!onSend.empty()) {
        schedule(onSend.front());
        onSend.pop_front();
    }
    return true;
}

BridgeSocket::Read ScriptedBridgeSocket::read(std::uint8_t* into, std::size_t max) {
    // Nothing is returned until the front event's time has come.
    if (!open_ || due_.empty() || due_.front().at > platform_.nowMs()) return {ReadKind::Nothing};
    Due& d = due_.front();
    // Close and Fail are never popped, so every later read repeats them.
    if (d.kind == EventKind::Close) return {ReadKind::Closed};
    if (d.kind == EventKind::Fail) return {ReadKind::Failed};
    const std::size_t n = std::min(max, d.bytes.size());
    std::copy_n(d.bytes.begin(), n, into);
    d.bytes.erase(d.bytes.begin(), d.bytes.begin() + static_cast<std::ptrdiff_t>(n));
    // A block larger than max is handed out over several reads.
    if (d.bytes.empty()) due_.pop_front();
    return {ReadKind::Data, n};
}

void ScriptedBridgeSocket::close() {
    if (open_) ++closes;
    open_ = false;
    due_.clear();
}

void ScriptedBridgeSocket::schedule(const std::vector<Event>& events) {
    const std::int64_t now = platform_.nowMs();
    for (const Event& e : events)
        due_.push_back({now + e.delayMs, e.kind, e.bytes});
    // The stable sort keeps events due at the same time in script order.
    std::stable_sort(due_.begin(), due_.end(),
                     [](const Due& a, const Due& b) { return a.at < b.at; });
}

}  // namespace zq2::test
