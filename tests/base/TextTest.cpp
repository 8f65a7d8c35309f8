/*
 * Checks the Text conversions: the byte mapping for all 256 values, UTF-8 round trips including
 * surrogate pairs and invalid input, and the hex and decimal formatters.
 */
#include <gtest/gtest.h>

#include "base/Text.h"

namespace zq2 {
namespace {

TEST(Text, BytesRoundTripEveryValue) {
    std::string all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<char>(i));
    Text t = bytesToText(all);
    ASSERT_EQ(t.size(), 256u);
    // Each byte becomes the code unit of the same value, so 0xFF maps to U+00FF.
    EXPECT_EQ(t[0xFF], u'\u00FF');
    EXPECT_EQ(textToBytes(t), all);
}

TEST(Text, Utf8RoundTripKeepsHalfWidthKatakanaAndSurrogates) {
    const Text cases[] = {u"ﾘｽﾀｰﾄﾎﾞﾀﾝ", u"【使用可能COMﾎﾟｰﾄ】", u"a\U0001F600b", u""};
    for (const Text& t : cases)
        EXPECT_EQ(fromUtf8(toUtf8(t)), t);
    // The literal is split so the hex escape stops after "ff". The invalid byte becomes U+FFFD and
    // decoding goes on with "A".
    EXPECT_EQ(fromUtf8("\xff"
                       "A"),
              u"\uFFFDA");
}

TEST(Text, HexForms) {
    EXPECT_EQ(hex2(10), u"0A");
    EXPECT_EQ(hex4(0x5D3A), u"5D3A");
    EXPECT_EQ(hexDump(u"*CH=0A\r\n"), u"2A43483D30410D0A");
    EXPECT_EQ(decimal(-110), u"-110");
}

}  // namespace
}  // namespace zq2
