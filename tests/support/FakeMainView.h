/*
 * Records each call the main window gets into public fields, so tests can read back the last value
 * per panel, control, lamp or sub-page and count cautions, station resets and bulletin clears. The
 * getters modelListIndex and activePage return what the matching setter last stored.
 * samplesSubPage and airSubPage return fields that only tests set, since no override writes them.
 * rememberWindowPosition records nothing.
 */
#pragma once
// The main window as recorded state: enabled and visible controls, lamps, pages.

#include <map>
#include <set>

#include "app/MainView.h"

namespace zq2::test {

class FakeMainView : public MainView {
public:
    void setStatusText(int panel, const Text& text) override { panels[panel] = text; }
    void setControlEnabled(Control c, bool e) override { enabled[c] = e; }
    void setControlVisible(Control c, bool v) override { visible[c] = v; }
    // A set, so releasing the same control twice leaves one entry.
    void releaseButton(Control c) override { released.insert(c); }
    void setLamp(Lamp l, bool on) override { lamps[l] = on; }
    void setPortButtonCaption(const Text& c) override { portCaption = c; }
    void setModelListIndex(int i) override { modelIndex = i; }
    int modelListIndex() const override { return modelIndex; }
    void setModelList(const std::vector<Text>& names) override { models = names; }
    void setCaption(const Text& c) override { caption = c; }
    void showCaution() override { ++cautions; }
    void setActivePage(MainPage p) override { page = p; }
    MainPage activePage() const override { return page; }
    SamplesSubPage samplesSubPage() const override { return samples; }
    AirSubPage airSubPage() const override { return air; }
    void setWindowWidth(int w) override { width = w; }
    void setContextMenu(ContextMenu m) override { menu = m; }
    void resetMeasuringStation() override { ++stationResets; }
    void setTimeDomainChannel(const Text& c) override { timeChannel = c; }
    void setThreshold(AirSubPage p, int dbm) override { thresholds[p] = dbm; }
    void clearBulletinDisplays() override { ++bulletinClears; }
    void rememberWindowPosition() override {}

    std::map<int, Text> panels;
    std::map<Control, bool> enabled;
    std::map<Control, bool> visible;
    std::set<Control> released;
    std::map<Lamp, bool> lamps;
    Text portCaption;
    // Stays -1 until setModelListIndex is called.
    int modelIndex = -1;
    std::vector<Text> models;
    Text caption;
    int cautions = 0;
    MainPage page = MainPage::ControlTest;
    SamplesSubPage samples = SamplesSubPage::Bulletin;
    AirSubPage air = AirSubPage::FrequencyDomain;
    int width = 512;
    ContextMenu menu = ContextMenu::Terminal;
    int stationResets = 0;
    Text timeChannel;
    std::map<AirSubPage, int> thresholds;
    int bulletinClears = 0;
};

}  // namespace zq2::test
