#include "protocol/FileReassembly.h"

namespace zq2 {

std::optional<std::string> FileReassembly::packet(const std::uint8_t* payload, int length) {
    total = payload[1];
    sequence = payload[2];
    if (sequence == 0) {
        pieces.assign(total > 0 ? static_cast<std::size_t>(total - 1) : 0, std::string());
        expected = 0;
        stored = 0;
        return std::nullopt;
    }
    // A sender whose acknowledgement was lost sends the same packet again: the piece is
    // already in, and counting it would drop the rest of the transfer.
    if (sequence == expected && sequence > 0) return std::nullopt;
    ++expected;
    if (sequence != expected) return std::nullopt;
    // The slots were sized by packet 0: what it did not announce does not fit.
    const int slots = static_cast<int>(pieces.size());
    if (sequence > slots) return std::nullopt;
    if (stored < slots) {
        const auto* begin = reinterpret_cast<const char*>(payload);
        pieces[static_cast<std::size_t>(stored)] =
            length > 3 ? std::string(begin + 3, begin + length) : std::string();
        ++stored;
    }
    if (stored != slots) return std::nullopt;
    stored = 0;
    std::string file;
    for (const std::string& piece : pieces)
        file += piece;
    return file;
}

}  // namespace zq2
