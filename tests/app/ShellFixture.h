/*
 * Builds the objects the shell tests share. SharedState, FakePlatform, ScriptedPort and the two
 * fake views feed a ProtocolEngine, a Terminal, a PortLink with no bridge, and a MainShell. These
 * are built in the order the fields below are declared, so that order must stay. The constructor
 * registers the terminal, main view and link as engine views and sets the port's autoTxEmpty.
 * services() supplies fixed port text and names and records each stored setting, while runModule
 * plays the module and collects what it sent in sent.
 */
#pragma once
// The main window's logic over a scripted port, fake views and virtual time.

#include <gtest/gtest.h>

#include "app/MainShell.h"
#include "app/PortLink.h"
#include "console/Terminal.h"
#include "support/FakeMainView.h"
#include "support/FakePlatform.h"
#include "support/FakeTerminalView.h"
#include "support/ScriptedPort.h"

namespace zq2::test {

class ShellFixture : public ::testing::Test {
protected:
    ShellFixture()
        : engine(state, platform, port),
          terminal(state, engine.queue, port, terminalView),
          link(state, platform, engine, terminal, view, nullptr, services()),
          shell(state, platform, engine, terminal, link, view) {
        engine.setViews({&terminal, &view, nullptr, nullptr, &link});
        port.autoTxEmpty = true;
    }

    PortLink::Services services() {
        return {[] { return Text(u"【使用可能COMﾎﾟｰﾄ】\r\n"); },
                [] {
                    return std::vector<std::string>{"SIM1", "ttyUSB0"};
                },
                [this](const PortSettings& s) {
                    stored.push_back(s);
                    return storeResult;
                }};
    }

    void chooseModel() {
        state.ModelName = u"ZQ2-RS2    429MHz";
        state.LinkKind = u"Normal";
        state.ModelIndex = 0;
    }
    // Idle passes with every line answered as the module would: "*XX=00".
    void runModule(int rounds = 20) {
        for (int i = 0; i < rounds; ++i) {
            engine.ProtocolPass();
            std::string w = port.takeWritten();
            sent += w;
            if (!w.empty()) port.feed("*" + w.substr(1, 2) + "=00\r\n");
            platform.runPosted();
        }
        while (!engine.ProtocolPass()) {
        }
    }
    std::vector<std::string> sentLines() const { return splitLines(sent); }

    SharedState state;
    FakePlatform platform;
    ScriptedPort port;
    FakeMainView view;
    FakeTerminalView terminalView;
    ProtocolEngine engine;
    Terminal terminal;
    PortLink link;
    MainShell shell;
    std::vector<PortSettings> stored;
    IniResult storeResult;  // what storing the port settings gives
    std::string sent;
};

}  // namespace zq2::test
