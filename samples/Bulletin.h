#pragma once
// The bulletin board: the input line sent as one "@DT" line with the colour, the
// scrolling speed and the route, the transmit display that shows it, and the
// receive display fed by bulletin frames from the other station.

#include <cstdint>
#include <functional>

#include "base/Platform.h"
#include "base/SharedState.h"
#include "protocol/CommandQueue.h"
#include "protocol/DataFrameSinks.h"
#include "samples/SampleIndicators.h"

namespace zq2 {

inline constexpr char16_t kBulletinSample1[] =
    u"A B C D E F G H I J K L M N O P Q R S T U V W X Y Z 0 1 2 3 4 5 6 7 8 9----";
inline constexpr char16_t kBulletinSample2[] =
    u"Demonstration software program by Tarnwell, INC. ...     ";
inline constexpr char16_t kReceiveOnlyMessage[] = u"受信専用ﾓﾃﾞﾙなので送信できません。";

inline constexpr int kBulletinInputMax = 200;
// Text bytes of one bulletin line: its length + 3 fills the two hex digits at most.
inline constexpr std::size_t kBulletinWireMax = 0xFF - 3;
inline constexpr int kBulletinSpeedMin = 5, kBulletinSpeedMax = 255, kBulletinSpeedStep = 5;
inline constexpr int kBulletinSpeedDefault = 30;
inline constexpr int kBulletinColourDefault = 6;  // cyan, although the display starts green
inline constexpr std::uint32_t kLedStartColour = 0x00FF00;  // lime (0x00BBGGRR)
inline constexpr int kLedStartStep = 100;

// One scrolling LED display.
class LedDisplayView {
public:
    virtual ~LedDisplayView() = default;
    virtual void setLitColour(std::uint32_t bgr) = 0;
    virtual void setStepInterval(int step) = 0;
    // Clears and stops, then shows the text scrolling round.
    virtual void showText(const Text& text) = 0;
    // Empty, cleared and stopped.
    virtual void clearDisplay() = 0;
};

class BulletinView {
public:
    virtual ~BulletinView() = default;
    virtual LedDisplayView& receiveDisplay() = 0;
    virtual LedDisplayView& transmitDisplay() = 0;
    virtual void showInput(const Text& text) = 0;
    virtual void setSendEnabled(bool enabled) = 0;
};

class Bulletin : public BulletinSink {
public:
    Bulletin(SharedState& state, Platform& platform, CommandQueue& queue,
             SampleIndicators& indicators, BulletinView& view, std::function<Text()> routeText);

    // The sub-tab became current: ScreenContext, and the send button by the model.
    void entered();

    void inputEdited(const Text& text);
    // Enter in the input field: send, then empty the field.
    void enterPressed();
    void sampleButton(int sample);  // 1 or 2
    void colourButton(int code);    // 1..7
    void speedChanged(int value);
    void send();
    void clearReceive();
    void clearTransmit();
    void clearInput();

    const Text& input() const { return input_; }
    const Text& BulletinText() const { return bulletinText_; }
    int BulletinColour() const { return colour_; }
    std::uint8_t BulletinSpeed() const { return speed_; }
    // The "@DT" line for the current text, colour, speed and route.
    Text sendLine(const Text& routeText) const;

    // BulletinSink
    void bulletinReceived(std::optional<std::uint32_t> colour, int stepInterval,
                          const Text& text) override;

private:
    void refreshTransmit();

    SharedState& state_;
    Platform& platform_;
    CommandQueue& queue_;
    SampleIndicators& indicators_;
    BulletinView& view_;
    std::function<Text()> routeText_;
    Text input_ = kBulletinSample2;
    Text bulletinText_;
    int colour_ = kBulletinColourDefault;
    std::uint8_t speed_ = kBulletinSpeedDefault;
};

}  // namespace zq2
