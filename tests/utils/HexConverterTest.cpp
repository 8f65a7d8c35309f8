/*
 * Checks HexConverter through its two entry points. The first test types a value into the hex or
 * the decimal field and checks that all three texts follow. The second starts each case from 42
 * and checks which Entry comes back for out-of-range, negative, blank-padded or non-numeric text,
 * and which value is left.
 */
#include "utils/HexConverter.h"

#include <gtest/gtest.h>

namespace zq2 {
namespace {

TEST(HexConverter, EachFieldFollowsTheOtherWithTheBinaryGroups) {
    struct Case {
        bool hex;  // typed into the hex field, else the decimal field
        Text typed;
        Text hexText;
        Text decimalText;
        Text binary;
    };
    const Case cases[] = {
        {true, u"FF", u"FF", u"255", u" 0000 0000 0000 0000 0000 0000 1111 1111 "},
        {false, u"255", u"FF", u"255", u" 0000 0000 0000 0000 0000 0000 1111 1111 "},
        {false, u"268435455", u"FFFFFFF", u"268435455",
         u" 0000 1111 1111 1111 1111 1111 1111 1111 "},
        {true, u"fffffff", u"FFFFFFF", u"268435455", u" 0000 1111 1111 1111 1111 1111 1111 1111 "},
        {false, u"10", u"A", u"10", u" 0000 0000 0000 0000 0000 0000 0000 1010 "},
        {true, u"A", u"A", u"10", u" 0000 0000 0000 0000 0000 0000 0000 1010 "},
        {true, u"0", u"0", u"0", u" 0000 0000 0000 0000 0000 0000 0000 0000 "},
    };
    for (const Case& c : cases) {
        HexConverter conv;
        // The lower-case "fffffff" case shows that typed hex comes back in upper case.
        const auto entry = c.hex ? conv.enterHex(c.typed) : conv.enterDecimal(c.typed);
        EXPECT_EQ(entry, HexConverter::Entry::Value) << toUtf8(c.typed);
        EXPECT_EQ(conv.hexText(), c.hexText) << toUtf8(c.typed);
        EXPECT_EQ(conv.decimalText(), c.decimalText) << toUtf8(c.typed);
        EXPECT_EQ(conv.binaryText(), c.binary) << toUtf8(c.typed);
        // 41 is one leading blank, 32 digits, seven blanks between the eight groups and one
        // trailing blank.
        EXPECT_EQ(conv.binaryText().size(), 41u);
    }
}

TEST(HexConverter, OutOfRangeHoldsAtTheLimitAndJunkLeavesTheValue) {
    struct Case {
        bool hex;
        Text typed;
        HexConverter::Entry entry;
        std::uint32_t value;  // starting from 42
    };
    const Case cases[] = {
        {true, u"10000000", HexConverter::Entry::Held, HexConverter::kMax},
        {false, u"268435456", HexConverter::Entry::Held, HexConverter::kMax},
        {false, u"99999999999999999999999", HexConverter::Entry::Held, HexConverter::kMax},
        {false, u"-1", HexConverter::Entry::Held, 0},
        {false, u"-", HexConverter::Entry::NotANumber, 42},
        {false, u"1A", HexConverter::Entry::NotANumber, 42},
        {true, u"G", HexConverter::Entry::NotANumber, 42},
        {true, u"", HexConverter::Entry::NotANumber, 42},
        {true, u"１", HexConverter::Entry::NotANumber, 42},
        {false, u" 7 ", HexConverter::Entry::Value, 7},
    };
    for (const Case& c : cases) {
        HexConverter conv;
        // Starting from 42 shows that a NotANumber entry leaves the earlier value in place.
        conv.setValue(42);
        // For "-1", the minus is stripped and 1 is read; a negative nonzero value then sets 0 and
        // returns Held. A lone "-" is empty once the minus is stripped, so it is NotANumber. In
        // decimal, "1A" fails because A's digit value 10 is not below base 10.
        EXPECT_EQ(c.hex ? conv.enterHex(c.typed) : conv.enterDecimal(c.typed), c.entry)
            << toUtf8(c.typed);
        EXPECT_EQ(conv.value(), c.value) << toUtf8(c.typed);
    }
}

}  // namespace
}  // namespace zq2
