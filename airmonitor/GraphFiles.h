#pragma once
// "ｸﾞﾗﾌﾃﾞｰﾀ保存" and "ｸﾞﾗﾌﾃﾞｰﾀ読込": the graph of the page shown to a graph data
// file, and a file back into its graph for viewing (measurement stays locked until
// "再読込" returns to the model of the open link).

#include <optional>
#include <string>

#include "airmonitor/GraphFile.h"
#include "base/Platform.h"
#include "base/SharedState.h"

namespace zq2 {

class AirMonitor;
class TitleFieldsView;
enum class AirPage;

inline constexpr char16_t kGraphFileLoadError[] = u"ｸﾞﾗﾌﾃﾞｰﾀを読み込めません。\n";
inline constexpr char16_t kGraphFileSaveError[] = u"ｸﾞﾗﾌﾃﾞｰﾀを保存できません。\n";

// What saving and loading need from the window.
class GraphFileShell {
public:
    virtual ~GraphFileShell() = default;
    virtual int modelListIndex() const = 0;
    virtual int modelCount() const = 0;
    // Selects an entry of the model list without the actions of a model choice.
    virtual void showModelIndex(int index) = 0;
    // Shows an air-monitor sub-page without the actions of a page change.
    virtual void showAirPage(AirPage page) = 0;
    virtual void setStartSwitchesEnabled(bool enabled) = 0;
    // "再読込": enabled and flashing, or off.
    virtual void armReload(bool armed) = 0;
    // The model of the open link chosen again, with the actions of a model choice.
    virtual void chooseOpenModel() = 0;
    // File dialogs; nullopt when cancelled.
    virtual std::optional<std::string> askSavePath(const Text& filter,
                                                   const std::string& proposed) = 0;
    virtual std::optional<std::string> askOpenPath(const Text& filter,
                                                   const std::string& folder) = 0;
};

class GraphFiles {
public:
    GraphFiles(SharedState& state, Platform& platform, AirMonitor& air, TitleFieldsView& titles,
               GraphFileShell& shell)
        : state_(state), platform_(platform), air_(air), titles_(titles), shell_(shell) {}

    void save();  // Ctrl+S
    void load();  // Ctrl+L
    // "再読込"
    void returnToOpenModel();

    // The two steps without dialogs; false (after a message) when nothing was done.
    bool saveTo(const std::string& path);
    bool loadFrom(const std::string& path);

private:
    GraphFile current() const;
    void show(const GraphFile& file, const Text& name);
    void titlesAfterLoad(const GraphFile& file, const Text& name);
    void rememberFolder(const std::string& path);
    void report(const char16_t* what, const Text& why);

    SharedState& state_;
    Platform& platform_;
    AirMonitor& air_;
    TitleFieldsView& titles_;
    GraphFileShell& shell_;
};

}  // namespace zq2
