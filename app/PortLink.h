#pragma once
// The serial link as the user drives it: the port button's open and close
// sequences, the settings sequence, DTR, and the port's line events.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Controls.h"
#include "base/IniFile.h"
#include "base/Platform.h"
#include "base/SharedState.h"
#include "link/LanBridge.h"
#include "link/PortSetup.h"
#include "link/SerialPort.h"
#include "protocol/ProtocolEngine.h"
#include "protocol/ProtocolViews.h"

namespace zq2 {

class Terminal;

inline constexpr char16_t kOpenFailedMessage[] =
    u"COMﾎﾟｰﾄを開く事が出来ません。ﾊﾟﾗﾒｰﾀをﾁｪｯｸして下さい。";
inline constexpr char16_t kDsrOffMessage[] = u"ﾎﾟｰﾄを開く事が出来ません。ﾊｰﾄﾞｳｪｱをﾁｪｯｸして下さい｡";
inline constexpr char16_t kDsrDropLine[] = u"DSR信号エラーです。接続を確認して下さい。\r\n";

// The port controls as the port sequences see them: control switches, lamps, the
// port button's caption, the model list's choice, the caution window and the page.
class PortControlsView : public ControlSwitches, public StatusBarView {
public:
    virtual void setLamp(Lamp lamp, bool on) = 0;
    virtual void setPortButtonCaption(const Text& caption) = 0;
    virtual void setModelListIndex(int index) = 0;
    virtual int modelListIndex() const = 0;  // -1 while the prompt is shown
    virtual void showCaution() = 0;
    virtual void setActivePage(MainPage page) = 0;
};

class PortLink : public SerialPortEvents {
public:
    struct Services {
        std::function<Text()> portListText;                   // the information box
        std::function<std::vector<std::string>()> portNames;  // the port choices
        // Into the settings file; says why when it fails.
        std::function<IniResult(const PortSettings&)> storeSettings;
    };

    PortLink(SharedState& state, Platform& platform, ProtocolEngine& engine, Terminal& terminal,
             PortControlsView& view, LanBridge* bridge, Services services);

    // The port button: open when closed, close when open.
    void portButton();
    void openSequence();
    void closeSequence();
    void settingsSequence(PortSetupDialogView& dialog);
    void SetDtrState(bool on);
    // Window close: the channel and equipment ID go back to the module first.
    void restoreAndClose();
    // Window destruction.
    void shutdown();

    static Text lineErrorText(unsigned errors);
    Text portCaption() const;

    // Port event thread: lamps and terminal lines are handed to the UI thread.
    void onReceived(std::size_t) override {}
    void onTxEmpty() override {}
    void onCtsChanged(bool on) override;
    void onDsrChanged(bool on) override;
    void onLineError(unsigned errors) override;

private:
    void clearLineAndModeLamps();
    void dsrChanged(bool on);
    void lineError(unsigned errors);

    SharedState& state_;
    Platform& platform_;
    ProtocolEngine& engine_;
    SerialPort& port_;
    Terminal& terminal_;
    PortControlsView& view_;
    LanBridge* bridge_;
    Services services_;
};

}  // namespace zq2
