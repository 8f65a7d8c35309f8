/*
 * Derives the settings file path and starting file folder from the executable's path; the folder
 * keeps its trailing slash.
 */
#include "base/SharedState.h"

namespace zq2 {

void SharedState::initPaths(const std::string& exe) {
    auto slash = exe.find_last_of('/');
    std::string folder = slash == std::string::npos ? std::string("./") : exe.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? exe : exe.substr(slash + 1);
    auto dot = name.find_last_of('.');
    // dot > 0 keeps a leading-dot name whole: "/a/t.bin" gives "/a/t.ini", "/a/.x" gives
    // "/a/.x.ini".
    if (dot != std::string::npos && dot > 0) name = name.substr(0, dot);
    IniPath = folder + name + ".ini";
    LastFilePath = folder;
}

}  // namespace zq2
