/*
 * Cuts a file into numbered "@DT" packet lines for a transfer, and renders bytes for the transfer
 * screens either as hex or as text with control bytes masked.
 */
#include "samples/FilePackets.h"

#include "base/Cp932.h"
#include "protocol/DemoFrames.h"

namespace zq2 {

namespace {

Text packetLine(unsigned length, char16_t kind, unsigned count, unsigned sequence,
                std::string_view bytes, const Text& options) {
    // The length, in two hex digits, counts the kind, count and sequence characters plus the data
    // bytes; count and sequence each go out as one character holding their value.
    return u"@DT" + hex2(length) + kind + static_cast<char16_t>(count) +
           static_cast<char16_t>(sequence) + bytesToText(bytes) + options + u"\r\n";
}

}  // namespace

std::vector<Text> packetLines(std::string_view file, bool jpeg, const Text& options) {
    const char16_t kind =
        static_cast<char16_t>(jpeg ? FrameKind::JpegPacket : FrameKind::TextPacket);
    const std::size_t full = file.size() / kPacketDataBytes;
    const std::size_t rest = file.size() % kPacketDataBytes;
    // For example, a 600-byte file has two full packets and 96 bytes left over, so the count is 4
    // and the last line has sequence 3 and length 99.
    const unsigned count = static_cast<unsigned>(full + 2);
    std::vector<Text> lines;
    lines.reserve(count);
    lines.push_back(packetLine(3, kind, count, 0, {}, options));  // sequence 0, no bytes
    for (std::size_t k = 1; k <= full; ++k) {
        lines.push_back(packetLine(3 + kPacketDataBytes, kind, count, static_cast<unsigned>(k),
                                   file.substr((k - 1) * kPacketDataBytes, kPacketDataBytes),
                                   options));
    }
    lines.push_back(packetLine(static_cast<unsigned>(3 + rest), kind, count, count - 1,
                               file.substr(full * kPacketDataBytes), options));
    return lines;
}

Text renderBytes(std::string_view bytes, bool hex) {
    if (hex) return hexDump(bytesToText(bytes));
    std::string shown(bytes);
    for (char& c : shown) {
        const auto b = static_cast<unsigned char>(c);
        if ((b < 0x20 && c != '\r' && c != '\n' && c != '\t') || b == 0x7F) c = '.';
    }
    // Masking happens byte by byte before decoding; bytes below 0x20 and 0x7F never form part of a
    // multi-byte UTF-8 character, so masking does not change the UTF-8 check.
    return isValidUtf8(shown) ? fromUtf8(shown) : fromCp932(shown);
}

}  // namespace zq2
