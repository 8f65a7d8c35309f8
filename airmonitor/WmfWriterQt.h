#pragma once
// The Windows metafile of a recorded chart: a placeable header at 96 units per inch,
// one unit per chart pixel, text in the Japanese code page.

#include <string>

#include "airmonitor/MetafilePicture.h"

namespace zq2 {

// The whole file in memory; empty when a record could not be built.
std::string wmfBytes(const MetafilePicture& picture);

}  // namespace zq2
