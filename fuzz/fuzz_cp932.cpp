// CP932 conversion: decoding never fails, and whatever encodes reads back as itself.

#include <cstdint>
#include <cstdlib>

#include "base/Cp932.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const zq2::Text text = zq2::fromCp932(bytes);
    if (auto encoded = zq2::toCp932(text)) {
        if (zq2::fromCp932(*encoded) != text) std::abort();
    }
    // Any 16-bit text: refused, or exact.
    zq2::Text wide(reinterpret_cast<const char16_t*>(data), size / 2);
    if (auto encoded = zq2::toCp932(wide)) {
        if (zq2::fromCp932(*encoded) != wide) std::abort();
    }
    (void)zq2::isValidUtf8(bytes);
    return 0;
}
