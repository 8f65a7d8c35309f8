#include "samples/Bulletin.h"

#include "base/CHPlan.h"
#include "base/Cp932.h"

namespace zq2 {

namespace {

// The text as the other station reads it: CP932 bytes, one character per byte, so
// Japanese and half-width katakana arrive as typed. A character without a CP932 form
// goes as "?"; the text stops before the byte count would overflow the length field.
Text wireText(const Text& text) {
    Text out;
    for (char16_t c : text) {
        const std::string bytes = toCp932(TextView(&c, 1)).value_or("?");
        if (out.size() + bytes.size() > kBulletinWireMax) break;
        for (unsigned char b : bytes)
            out.push_back(b);
    }
    return out;
}

// Received bytes read back as CP932.
Text shownText(const Text& received) {
    std::string bytes;
    for (char16_t c : received) {
        if (c > 0xFF) return received;
        bytes.push_back(static_cast<char>(c));
    }
    return fromCp932(bytes);
}

}  // namespace

Bulletin::Bulletin(SharedState& state, Platform& platform, CommandQueue& queue,
                   SampleIndicators& indicators, BulletinView& view,
                   std::function<Text()> routeText)
    : state_(state),
      platform_(platform),
      queue_(queue),
      indicators_(indicators),
      view_(view),
      routeText_(std::move(routeText)) {}

void Bulletin::entered() {
    state_.ScreenContext = ContextBulletin;
    const bool receiveOnly = state_.UnitKind == static_cast<int>(ModelType::Rx);
    view_.setSendEnabled(!receiveOnly);
    if (receiveOnly) {
        platform_.beep();
        platform_.messageBox(kReceiveOnlyMessage);
    }
}

void Bulletin::inputEdited(const Text& text) {
    input_ = text.substr(0, kBulletinInputMax);
}

void Bulletin::enterPressed() {
    send();
    clearInput();
}

void Bulletin::sampleButton(int sample) {
    input_ = sample == 1 ? kBulletinSample1 : kBulletinSample2;
    view_.showInput(input_);
}

void Bulletin::colourButton(int code) {
    const std::optional<std::uint32_t> colour = bulletinColour(code);
    if (!colour) return;
    colour_ = code;
    view_.transmitDisplay().setLitColour(*colour);
    refreshTransmit();
    view_.setSendEnabled(true);
}

void Bulletin::speedChanged(int value) {
    speed_ = static_cast<std::uint8_t>(value & 0xFF);
    view_.transmitDisplay().setStepInterval(speed_);
}

void Bulletin::refreshTransmit() {
    bulletinText_ = input_.empty() ? Text(u"-") : input_;
    // At the speed the line tells the peer, even before the spinner was first touched.
    view_.transmitDisplay().setStepInterval(speed_);
    view_.transmitDisplay().showText(bulletinText_);
}

Text Bulletin::sendLine(const Text& routeText) const {
    const Text wire = wireText(bulletinText_);
    return u"@DT" + hex2(static_cast<unsigned>(wire.size() + 3)) +
           static_cast<char16_t>(FrameKind::Bulletin) + static_cast<char16_t>(colour_) +
           static_cast<char16_t>(speed_) + wire + u"/R" + routeText;
}

void Bulletin::send() {
    // A running file transfer is abandoned.
    queue_.SendLineIndex = 0;
    queue_.LineSendActive = 0;
    const Text route = routeText_ ? routeText_() : Text();
    indicators_.light(Indicator::BulletinTx);
    refreshTransmit();
    queue_.CommandOut({sendLine(route)});
}

void Bulletin::clearReceive() {
    view_.receiveDisplay().clearDisplay();
}

void Bulletin::clearTransmit() {
    bulletinText_.clear();
    view_.transmitDisplay().clearDisplay();
}

void Bulletin::clearInput() {
    input_.clear();
    view_.showInput(input_);
}

void Bulletin::bulletinReceived(std::optional<std::uint32_t> colour, int stepInterval,
                                const Text& text) {
    indicators_.light(Indicator::BulletinRx);
    LedDisplayView& display = view_.receiveDisplay();
    if (colour) display.setLitColour(*colour);
    display.setStepInterval(stepInterval);
    display.showText(shownText(text));
}

}  // namespace zq2
