#pragma once
// Where the settings file lives. Beside the executable (its path with ".ini") when
// that folder is writable; otherwise (an installed copy) in the user's configuration
// folder, $XDG_CONFIG_HOME/zq2eval/ (default ~/.config/zq2eval/), where it is created on
// first use as a copy of the file shipped beside the executable.

#include <functional>
#include <string>

#include "base/SharedState.h"

namespace zq2 {

// The user's configuration folders as the environment names them.
struct ConfigHome {
    std::string xdgConfigHome;  // $XDG_CONFIG_HOME; used only when absolute
    std::string home;           // $HOME
    static ConfigHome fromEnvironment();
};

using FolderWritable = std::function<bool(const std::string& folder)>;
bool isFolderWritable(const std::string& folder);

// The settings file to use for the file shipped at besideExecutable.
std::string resolveIniPath(const std::string& besideExecutable, const ConfigHome& home,
                           const FolderWritable& writable = isFolderWritable);

// Start values of IniPath and LastFilePath for the running program.
void initSettingsPaths(SharedState& state, const std::string& executablePath,
                       const ConfigHome& home = ConfigHome::fromEnvironment(),
                       const FolderWritable& writable = isFolderWritable);

}  // namespace zq2
