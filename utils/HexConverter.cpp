/*
 * Turns one converter value into text and back. A 32-bit value is split into halves, then bytes,
 * then nibbles, giving blank-separated groups of four bits. enter trims blanks, reads digits in
 * base 16 or 10, and holds the result at 0..kMax. hexText writes the stored value in upper-case
 * hex.
 */
#include "utils/HexConverter.h"

namespace zq2 {

Text NibbleBits(std::uint8_t v) {
    Text out;
    for (int bit = 3; bit >= 0; --bit)
        out.push_back((v >> bit) & 1 ? u'1' : u'0');
    return out;
}

Text ByteBits(std::uint8_t v) {
    return NibbleBits(static_cast<std::uint8_t>(v >> 4)) + u" " +
           NibbleBits(static_cast<std::uint8_t>(v & 0x0F));
}

Text WordBits(std::uint16_t v) {
    return ByteBits(static_cast<std::uint8_t>(v >> 8)) + u" " +
           ByteBits(static_cast<std::uint8_t>(v & 0xFF));
}

// Example: 0xFF gives "0000 0000 0000 0000 0000 0000 1111 1111".
Text DWordBits(std::uint32_t v) {
    return WordBits(static_cast<std::uint16_t>(v >> 16)) + u" " +
           WordBits(static_cast<std::uint16_t>(v & 0xFFFF));
}

HexConverter::Entry HexConverter::enterHex(TextView text) {
    return enter(text, 16);
}

HexConverter::Entry HexConverter::enterDecimal(TextView text) {
    return enter(text, 10);
}

// Blanks around the number are allowed; other characters or an empty text are not. A
// negative number holds at 0.
HexConverter::Entry HexConverter::enter(TextView text, int base) {
    // Only the space character is trimmed; tabs or other blanks make the text NotANumber.
    while (!text.empty() && text.front() == u' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == u' ')
        text.remove_suffix(1);
    const bool negative = text.starts_with(u'-');
    if (negative) text.remove_prefix(1);
    if (text.empty()) return Entry::NotANumber;
    std::uint64_t v = 0;
    bool held = false;
    for (char16_t c : text) {
        const int digit = hexDigitValue(c);
        if (digit < 0 || digit >= base) return Entry::NotANumber;
        // v is at most kMax before each step, so v*16+15 stays far inside 64 bits and cannot
        // overflow.
        v = v * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        if (v > kMax) {
            v = kMax;  // however long the text, it holds at the limit
            held = true;
        }
    }
    // "-0" is not held: it gives 0 and returns Value.
    if (negative && v > 0) {
        value_ = 0;
        return Entry::Held;
    }
    value_ = static_cast<std::uint32_t>(v);
    return held ? Entry::Held : Entry::Value;
}

Text HexConverter::hexText() const {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    Text out;
    std::uint32_t v = value_;
    // The do-while writes at least one digit, so 0 gives "0"; 255 gives "F" and then "FF".
    do {
        out.insert(out.begin(), kDigits[v & 0xF]);
        v >>= 4;
    } while (v != 0);
    return out;
}

}  // namespace zq2
