#pragma once
// The registers that are read and set the same way: without an argument the
// command reads, with one it sets and echoes the new value.

#include <string>
#include <string_view>

#include "sim/ModuleSettings.h"

namespace zq2::sim {

struct Register {
    const char* code;
    std::string (*read)(const ModuleSettings&);
    // false: a bad argument, nothing changed
    bool (*write)(ModuleSettings&, std::string_view value, const Band&);
};

// The register of a two-letter code (upper case), or null.
const Register* findRegister(std::string_view code);

}  // namespace zq2::sim
