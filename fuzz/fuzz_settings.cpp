// The settings file: any bytes read and written back unchanged; a write of one key keeps
// the encoding and every other key's value, and the new value reads back exactly.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/IniFile.h"

namespace {

struct Key {
    zq2::Text section;
    zq2::Text key;
};

const std::vector<Key> kKeys = {{u"ComPort1", u"Port"},
                                {u"ComPort1", u"BaudRate"},
                                {u"HelpResource", u"HelpLabel1"},
                                {u"Application", u"FormCaption"},
                                {u"A", u"k"},
                                {u"", u"k"}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the key written and its value.
    const std::size_t pick = data[0] % kKeys.size();
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    zq2::IniFile ini = zq2::IniFile::parse(bytes);
    if (ini.bytes() != bytes) std::abort();
    std::vector<std::optional<zq2::Text>> before;
    for (const Key& k : kKeys)
        before.push_back(ini.value(k.section, k.key));

    const zq2::Text value = data[0] & 0x80 ? zq2::Text(u"日本ﾃｽ£") : zq2::Text(u"COM3");
    const bool written = ini.writeString(kKeys[pick].section, kKeys[pick].key, value);
    const zq2::IniFile again = zq2::IniFile::parse(ini.bytes(), ini.encoding());
    if (again.encoding() != ini.encoding()) std::abort();
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        const bool same =
            zq2::Text(kKeys[i].section) == kKeys[pick].section && kKeys[i].key == kKeys[pick].key;
        if (same && written) {
            if (again.value(kKeys[i].section, kKeys[i].key) != value) std::abort();
        } else if (!same && again.value(kKeys[i].section, kKeys[i].key) != before[i]) {
            std::abort();
        }
    }
    if (!written && ini.bytes() != bytes) std::abort();
    return 0;
}
