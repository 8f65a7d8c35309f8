#pragma once
// The main window's rules: control groups, the page change and its commands,
// the caution window, and the two ways of ending the program.

#include <string>

#include "app/MainView.h"
#include "base/CHPlan.h"
#include "base/Platform.h"
#include "base/SettingsFile.h"
#include "base/SharedState.h"
#include "protocol/ProtocolEngine.h"

namespace zq2 {

class Terminal;
class PortLink;

inline constexpr char16_t kApplicationErrorMessage[] =
    u"     ｱﾌﾟﾘｹｰｼｮﾝｴﾗｰが発生しました。ﾘｽﾀｰﾄﾎﾞﾀﾝを押してください。";

class MainShell {
public:
    MainShell(SharedState& state, Platform& platform, ProtocolEngine& engine, Terminal& terminal,
              PortLink& link, MainView& view)
        : state_(state),
          platform_(platform),
          engine_(engine),
          terminal_(terminal),
          link_(link),
          view_(view),
          chooser_(state) {}

    // Start-up of the main window: settings file, port settings, model list, captions.
    // Returns what the toolkit side applies (title, icon, colours).
    StartupSettings startUp(const std::string& executablePath);
    // A model chosen in the model list (list index; -1 = the prompt).
    void chooseModel(int listIndex);
    const ModelChooser& models() const { return chooser_; }

    // Before the main page changes: releases the measurement and sending toggles.
    void pageChanging(MainPage leaving);
    // After the main page changed: resets the request, queues the page's commands.
    void pageChanged(MainPage now);

    // The samples sub-page changed while the samples page shows: the window's part of
    // entering the sub-page (the feature does the rest).
    void samplesSubPageChanged(SamplesSubPage now);

    // Window close: restore channel and equipment ID, then close the port.
    void windowClosing();
    // An error escaped a handler: beep and the application error message.
    void unhandledError();

private:
    void enterControlTest();
    void enterSamples();
    void enterAirMonitor();

    SharedState& state_;
    Platform& platform_;
    ProtocolEngine& engine_;
    Terminal& terminal_;
    PortLink& link_;
    MainView& view_;
    ModelChooser chooser_;
};

}  // namespace zq2
