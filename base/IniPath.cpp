/*
 * Chooses the settings file's path. It keeps the file beside the executable when that folder is
 * writable; otherwise it uses a file of the same name in a "zq2eval" folder under the user's
 * configuration folder. On first use it creates that folder and copies the shipped file there
 * through loadIniFile and saveIniFile, so the copy keeps the shipped file's encoding and lines.
 * Writability is a parameter, so callers can replace the access check.
 */
#include "base/IniPath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "base/IniFile.h"

namespace zq2 {

namespace {

std::string getenvOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// Creates a folder and its missing parents (mode 0700, as configuration folders are).
bool makeFolders(const std::string& folder) {
    // pos starts at 1 so a leading "/" is not treated as the end of a part; "/a/b" creates "/a"
    // and then "/a/b". EEXIST on a part is accepted.
    for (std::size_t pos = 1; pos <= folder.size(); ++pos) {
        if (pos != folder.size() && folder[pos] != '/') continue;
        std::string part = folder.substr(0, pos);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat st {};
    // EEXIST also comes from a plain file of that name, so the last stat confirms a folder is
    // there.
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

ConfigHome ConfigHome::fromEnvironment() {
    return {getenvOrEmpty("XDG_CONFIG_HOME"), getenvOrEmpty("HOME")};
}

bool isFolderWritable(const std::string& folder) {
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string resolveIniPath(const std::string& beside, const ConfigHome& home,
                           const FolderWritable& writable) {
    auto slash = beside.find_last_of('/');
    // folder keeps its trailing slash, for example "/opt/z/", and a bare name uses "."; name is
    // the part after the last slash.
    std::string folder = slash == std::string::npos ? "." : beside.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? beside : beside.substr(slash + 1);
    if (writable(folder)) return beside;

    std::string base;
    if (!home.xdgConfigHome.empty() && home.xdgConfigHome[0] == '/')
        base = home.xdgConfigHome;
    else if (!home.home.empty())
        base = home.home + "/.config";
    else
        return beside;  // nowhere better: readers get the shipped file, writers report
    std::string userFolder = base + "/zq2eval";
    std::string path = userFolder + "/" + name;
    if (!makeFolders(userFolder)) return path;  // writers will report why

    struct stat st {};
    // The shipped file is copied only when no user file exists, so user settings are never
    // overwritten; a failed copy still returns path.
    if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) {
        IniFile shipped;
        bool existed = false;
        if (loadIniFile(beside, shipped, &existed) && existed) saveIniFile(path, shipped);
    }
    return path;
}

void initSettingsPaths(SharedState& state, const std::string& executablePath,
                       const ConfigHome& home, const FolderWritable& writable) {
    // initPaths gives IniPath its start value, which serves as the shipped file's path and is
    // replaced by the resolved one.
    state.initPaths(executablePath);
    state.IniPath = resolveIniPath(state.IniPath, home, writable);
}

}  // namespace zq2
