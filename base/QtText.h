#pragma once
// Conversions between the core's text and the toolkit's strings (same 16-bit unit).

#include <QString>

#include "base/Text.h"

namespace zq2 {

inline QString qs(TextView t) {
    return QString::fromUtf16(t.data(), static_cast<int>(t.size()));
}
inline Text tx(const QString& s) {
    return Text(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<std::size_t>(s.size()));
}

}  // namespace zq2
