#pragma once
// The enhanced metafile of a recorded chart: one logical unit per chart pixel, the
// frame at 96 dots per inch, text in UTF-16.

#include <string>

#include "airmonitor/MetafilePicture.h"

namespace zq2 {

// The whole file in memory; empty when a record could not be built.
std::string emfBytes(const MetafilePicture& picture);

}  // namespace zq2
