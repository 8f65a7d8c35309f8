#pragma once
// The hex-decimal converter's rules (TConversionForm1): one value, 0..FFFFFFF, shown in
// hexadecimal, in decimal and as a 32-bit binary pattern in groups of four.

#include <cstdint>

#include "base/Text.h"

namespace zq2 {

inline constexpr char16_t kConverterCaption[] = u"Hex - Decimal conversion";

// "0101": a 4-bit value, most significant bit first.
Text NibbleBits(std::uint8_t v);
// High nibble, a blank, low nibble.
Text ByteBits(std::uint8_t v);
// High byte, a blank, low byte.
Text WordBits(std::uint16_t v);
// High 16 bits, a blank, low 16 bits: eight groups of four.
Text DWordBits(std::uint32_t v);

class HexConverter {
public:
    static constexpr std::uint32_t kMax = 0xFFFFFFF;  // 268435455

    // What a typed text gives: a value held at 0..kMax, or nothing for text that is no
    // number in that base (the field then shows it is not valid; the value stays).
    enum class Entry { Value, Held, NotANumber };

    // The hex field changed: the decimal field follows.
    Entry enterHex(TextView text);
    // The decimal field changed: the hex field follows.
    Entry enterDecimal(TextView text);
    void setValue(std::uint32_t v) { value_ = v > kMax ? kMax : v; }

    std::uint32_t value() const { return value_; }
    Text hexText() const;
    Text decimalText() const { return decimal(value_); }
    // " " + DWordBits + " ", 41 characters.
    Text binaryText() const { return u" " + DWordBits(value_) + u" "; }

private:
    Entry enter(TextView text, int base);

    std::uint32_t value_ = 0;
};

}  // namespace zq2
