/*
 * Drives the serial link from the window. The port button opens or closes the engine's port, and
 * each side resets the engine's queue, ring and parser and switches lamps, pages and control
 * groups. The settings sequence closes the port before the setup dialog and applies what it
 * returns. Line events arrive on the port thread and are posted to the UI thread, where DSR drops
 * and line errors beep and are written to the terminal.
 */
#include "app/PortLink.h"

#include "console/Terminal.h"

namespace zq2 {

PortLink::PortLink(SharedState& state, Platform& platform, ProtocolEngine& engine,
                   Terminal& terminal, PortControlsView& view, LanBridge* bridge, Services services)
    : state_(state),
      platform_(platform),
      engine_(engine),
      port_(engine.port),
      terminal_(terminal),
      view_(view),
      bridge_(bridge),
      services_(std::move(services)) {}

Text PortLink::portCaption() const {
    return fromUtf8(port_.settings().port) + u" ﾎﾟｰﾄ";
}

void PortLink::portButton() {
    if (port_.isOpen()) {
        closeSequence();
    } else {
        openSequence();
    }
}

void PortLink::SetDtrState(bool on) {
    // The pin goes to the LAN bridge for a TCP/IP link and to the port's DTR line for a Normal
    // link; any other link kind changes nothing.
    if (state_.LinkKind == u"TCP/IP") {
        if (bridge_) bridge_->setPin(on);
    } else if (state_.LinkKind == u"Normal") {
        port_.setDtr(on);
    }
}

void PortLink::openSequence() {
    // With no model chosen, the caution window is shown instead and the port stays closed.
    if (state_.ModelName.empty()) {
        view_.showCaution();
        return;
    }
    view_.releaseButton(Control::FreqStartButton);

    std::string reason;
    bool opened = false;
    try {
        // A TCP/IP link connects the bridge first, only when it is not already connected;
        // exceptions from the bridge or the open are caught below and reported like a refused
        // open.
        if (state_.LinkKind == u"TCP/IP" && bridge_ && !bridge_->connected()) {
            if (!bridge_->connect()) return;  // address window cancelled: no message
        }
        if (bridge_) bridge_->closeWaitingNotice();
        OpenResult r = port_.open(port_.settings());
        opened = r.ok;
        reason = r.reason;
        // The pause runs before the DSR line is read below.
        if (opened) platform_.WaitTime(200);
    } catch (const std::exception& e) {
        opened = false;
        reason = e.what();
    }
    if (!opened) {
        platform_.beep();
        Text message = kOpenFailedMessage;
        // The system's reason on a second line: "permission denied", "no such device".
        if (!reason.empty()) message += u"\n" + fromUtf8(reason);
        platform_.messageBox(message, Text(), MessageButtons::Ok, MessageIcon::Warning);
        return;
    }

    if (!port_.dsr()) {
        // The port stays open but is shown closed; the next press closes it.
        platform_.beep();
        platform_.messageBox(kDsrOffMessage, Text(), MessageButtons::Ok, MessageIcon::Warning);
        return;
    }

    // From here on a DSR drop is reported (see dsrChanged); the close and settings sequences set
    // the watch back to 0.
    state_.DsrWatch = 1;
    engine_.queue.LineSendActive = 0;
    engine_.queue.SendLineIndex = 0;
    // Bytes, ring data, queued lines and parser state left from an earlier session are dropped
    // before the first command goes out.
    port_.purge(true, true);
    engine_.clearRing();
    SetDtrState(false);
    engine_.queue.clearPending();
    engine_.parser.resetState();
    // Remembered so that closing can put the model list back to the model the port was opened
    // with.
    state_.OpenModelIndex = view_.modelListIndex();

    view_.setLamp(Lamp::Dtr, false);
    view_.setLamp(Lamp::PortOpen, true);
    // The line lamps show the lines now; their change events only follow changes.
    view_.setLamp(Lamp::Cts, port_.cts());
    view_.setLamp(Lamp::Dsr, port_.dsr());
    view_.setControlVisible(Control::MainPages, true);
    view_.setActivePage(MainPage::ControlTest);
    view_.setControlVisible(Control::RoutePanel, true);
    view_.setControlVisible(Control::FileTransferPanel, true);

    // The flags are set before the three commands are queued, so they are already in place for
    // whatever the engine does with those commands on its later passes.
    state_.UserCommandPending = 1;
    state_.CaptureStep = 0;
    state_.EiShown = 0;
    engine_.queue.CommandOut({u"@EI", u"@CH", u"@MDCD"});

    view_.setLamp(Lamp::ModeCommand, true);
    view_.setLamp(Lamp::ModeText, false);
    view_.setLamp(Lamp::ModeBinary, false);
    EnableControlGroup(view_, 3, true);
    // The air-monitor page is shown for every unit kind except 1 (the transmitter).
    view_.setControlVisible(Control::AirMonitorPage, state_.UnitKind != 1 /* Tx */);

    const PortSettings& s = port_.settings();
    // For port ttyUSB0 at 115200 bps, panel 0 reads "Port: ttyUSB0 / Rate: 115200 bps".
    view_.setStatusText(
        0, u"Port: " + fromUtf8(s.port) + u" / Rate: " + decimal(s.baudRate) + u" bps");
    view_.setControlEnabled(Control::ModelList, false);
    EnableControlGroup(view_, 1, true);
    view_.setControlVisible(Control::RoutePanel, true);
    terminal_.lineEdited(1);
}

void PortLink::closeSequence() {
    view_.releaseButton(Control::FreqStartButton);
    state_.DsrWatch = 0;
    // The model list returns to the index saved by the last completed open.
    view_.setModelListIndex(state_.OpenModelIndex);
    SetDtrState(false);
    view_.setLamp(Lamp::Dtr, false);

    // Pending transfers are aborted and both buffers emptied before the device itself is closed.
    port_.abort();
    port_.purge(true, true);
    port_.close();

    engine_.clearRing();
    engine_.queue.releaseFlags();
    engine_.queue.clearPending();
    engine_.parser.resetState();
    // The module is taken to be back in command mode, which matches the command lamp that the next
    // open switches on.
    state_.OperatingMode = ModeCommand;

    view_.setStatusText(0, Text());
    view_.setLamp(Lamp::PortOpen, false);
    clearLineAndModeLamps();
    EnableControlGroup(view_, 1, false);
    view_.setControlEnabled(Control::ModelList, true);
    view_.setControlVisible(Control::RoutePanel, false);
    view_.setControlVisible(Control::MainPages, false);
    view_.setControlVisible(Control::FileTransferPanel, false);

    if (state_.LinkKind == u"TCP/IP" && bridge_) bridge_->disconnect();
    terminal_.lineEdited(1);
}

void PortLink::settingsSequence(PortSetupDialogView& dialog) {
    // Without a portListText service the information box gets empty text; without portNames the
    // dialog gets no choices.
    const Text listText = services_.portListText ? services_.portListText() : Text();

    // Whatever the port's state, it is closed and the controls go to their closed look before the
    // dialog opens; nothing here reopens it.
    state_.DsrWatch = 0;
    view_.setControlEnabled(Control::ModeCommandButton, false);
    view_.setControlEnabled(Control::ModeTextButton, false);
    view_.setControlEnabled(Control::ModeBinaryButton, false);
    view_.setControlVisible(Control::RoutePanel, false);
    port_.close();
    view_.setStatusText(0, Text());
    view_.setLamp(Lamp::PortOpen, false);
    view_.setLamp(Lamp::Dtr, false);
    clearLineAndModeLamps();
    view_.setControlVisible(Control::MainPages, false);

    const std::vector<std::string> names =
        services_.portNames ? services_.portNames() : std::vector<std::string>{};
    // Save in the dialog applies the settings to the port at once and writes them to the settings
    // file; a missing store service counts as a failure with its own reason text.
    auto onSave = [this, &dialog](const PortSettings& s) {
        port_.setSettings(s);
        IniResult stored = services_.storeSettings ? services_.storeSettings(s)
                                                   : IniResult{false, "nowhere to store"};
        if (stored) {
            dialog.showSaved();
        } else {
            platform_.beep();
            platform_.messageBox(u"Could not write the settings file.\n" + fromUtf8(stored.error),
                                 Text(), MessageButtons::Ok, MessageIcon::Warning);
        }
    };
    std::optional<PortSettings> chosen = dialog.exec(listText, names, port_.settings(), onSave);
    if (!chosen) return;  // Cancel: the port keeps its settings
    // OK applies the chosen settings and re-enables the model list; for port ttyUSB0 the port
    // button then reads "ttyUSB0 ﾎﾟｰﾄ".
    port_.setSettings(*chosen);
    view_.setControlEnabled(Control::ModelList, true);
    view_.setPortButtonCaption(portCaption());
}

void PortLink::clearLineAndModeLamps() {
    // A closed port has no lines to show and no module mode.
    for (Lamp l : {Lamp::Cts, Lamp::Dsr, Lamp::ModeCommand, Lamp::ModeText, Lamp::ModeBinary})
        view_.setLamp(l, false);
}

void PortLink::restoreAndClose() {
    state_.DsrWatch = 0;
    // Only an open port gets the saved channel and equipment ID back, each written as a hex2 value
    // and followed by a WaitTime(250) pause; a closed port is left alone.
    if (port_.isOpen()) {
        port_.write(u"@CH" + hex2(static_cast<unsigned>(state_.SavedChannel)) + u"\r\n");
        platform_.WaitTime(250);
        port_.write(u"@EI" + hex2(static_cast<unsigned>(state_.SavedEquipmentId)) + u"\r\n");
        platform_.WaitTime(250);
        port_.close();
    }
}

void PortLink::shutdown() {
    port_.close();
    if (state_.LinkKind == u"TCP/IP" && bridge_) bridge_->disconnect();
}

// Each set bit adds its line in the table's order: frame plus overrun gives the framing line, then
// the overrun line, and a value with no listed bit gives empty text.
Text PortLink::lineErrorText(unsigned errors) {
    struct Line {
        unsigned bit;
        const char16_t* text;
    };
    static constexpr Line kLines[] = {
        {LineErrorFrame, u"ﾌﾚｰﾐﾝｸﾞｴﾗｰが発生しました。\r\n"},
        {LineErrorParity, u"ﾊﾟﾘﾃｨｴﾗｰが発生しました。\r\n"},
        {LineErrorOverrun, u"ｵｰﾊﾞｰﾗﾝｴﾗｰが発生しました。\r\n"},
        {LineErrorBreak, u"ﾊｰﾄﾞｳｪｱがﾌﾞﾚｰｸ状態を検知しました。\r\n"},
        {LineErrorIo, u"I/O ｴﾗｰが発生しました。\r\n"},
        {LineErrorMode, u"要求したﾓｰﾄﾞはｻﾎﾟｰﾄしていません。\r\n"},
        {LineErrorRxOverflow, u"入力ﾊﾞｯﾌｧがｵｰﾊﾞｰﾌﾛｰしました。\r\n"},
        {LineErrorTxFull, u"出力ﾊﾞｯﾌｧが一杯です。\r\n"},
    };
    Text out;
    for (const Line& l : kLines) {
        if (errors & l.bit) out += l.text;
    }
    return out;
}

void PortLink::onCtsChanged(bool on) {
    // Each handler only captures its values and posts them, so the view and terminal are touched
    // by the posted lambda alone.
    engine_.intake.handOver().post([this, on] { view_.setLamp(Lamp::Cts, on); });
}

void PortLink::onDsrChanged(bool on) {
    engine_.intake.handOver().post([this, on] { dsrChanged(on); });
}

void PortLink::onLineError(unsigned errors) {
    engine_.intake.handOver().post([this, errors] { lineError(errors); });
}

void PortLink::dsrChanged(bool on) {
    if (on) {
        view_.setLamp(Lamp::Dsr, true);
        return;
    }
    // A drop is reported only while the watch is 1, that is, between a completed open and the next
    // close or settings sequence; otherwise the DSR lamp keeps its state.
    if (state_.DsrWatch != 1) return;
    view_.setLamp(Lamp::Dsr, false);
    platform_.beep();
    terminal_.ScreenWrite(kDsrDropLine);
}

void PortLink::lineError(unsigned errors) {
    // The beep sounds on every error event, even when no listed bit is set and nothing is written.
    platform_.beep();
    const Text lines = lineErrorText(errors);
    if (!lines.empty()) terminal_.ScreenWrite(lines);
}

}  // namespace zq2
