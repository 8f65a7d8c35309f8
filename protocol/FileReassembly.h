#pragma once
// Reception of a JPEG or text file sent as numbered packets: packet 0 announces
// the packet count N, packets 1..N-1 carry the file's pieces in order.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zq2 {

class FileReassembly {
public:
    // One packet (payload from byte 0: kind, N, sequence, file bytes). Returns the
    // whole file when its last piece arrived. A lost packet drops the rest of the
    // transfer; a repeat of the last packet is ignored; packets beyond the count packet 0
    // announced are ignored.
    std::optional<std::string> packet(const std::uint8_t* payload, int length);

    int total = 0;     // N of the last packet
    int sequence = 0;  // sequence number of the last packet
    int expected = 0;  // data packets seen since the last packet 0
    int stored = 0;    // pieces stored
    std::vector<std::string> pieces;
};

}  // namespace zq2
