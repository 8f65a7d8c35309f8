#pragma once
// Writes a received file into the working folder under a fixed name: a temporary
// file beside it, then a rename over the name, so a reader never sees half a file
// and a link of that name is replaced rather than followed out of the folder.

#include <string>
#include <string_view>

namespace zq2 {

// folder: "" for the working directory, else ending in '/'. name: a plain file name.
// Returns "" on success, else what failed and why.
std::string writeReceivedFile(const std::string& folder, const std::string& name,
                              std::string_view bytes);

}  // namespace zq2
