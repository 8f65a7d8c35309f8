/*
 * Tests HexKeypad through a view that records the last hex text, decimal value, letter-key state
 * and highlighted mode it was given. The first test gives each case a new keypad, sets a mode and
 * presses keys one at a time. It then checks that value(), hexText() and both view displays agree,
 * with any entry above 255 held at 255. The second test checks that a mode change empties the
 * entry, that decimal mode refuses letters, and that clear() resets both displays.
 */
#include <gtest/gtest.h>

#include "console/HexKeypad.h"

namespace zq2::test {
namespace {

struct RecordingKeypadView : KeypadView {
    void showKeypadValue(const Text& h, int d) override {
        hex = h;
        dec = d;
    }
    void enableLetterKeys(bool e) override { letters = e; }
    void highlightDisplay(KeypadMode m) override { highlighted = m; }
    Text hex;
    // Starts at -1 so a check for 0 shows the view was really updated, not left at its default.
    int dec = -1;
    // letters starts true and highlighted starts at Hex, so the later checks for false and Decimal
    // show that setMode reached the view.
    bool letters = true;
    KeypadMode highlighted = KeypadMode::Hex;
};

TEST(KeypadTest, EntriesShowOnBothDisplaysHeldAt255) {
    struct Case {
        KeypadMode mode;
        const char16_t* keys;
        int value;
        const char16_t* hex;
    } cases[] = {
        {KeypadMode::Decimal, u"10", 10, u"0A"},
        {KeypadMode::Hex, u"1F", 31, u"1F"},
        {KeypadMode::Hex, u"1FF", 255, u"FF"},
        {KeypadMode::Decimal, u"300", 255, u"FF"},
        {KeypadMode::Decimal, u"255", 255, u"FF"},
        {KeypadMode::Hex, u"0", 0, u"00"},
        // Far past a 32-bit number: still held at 255, no conversion error.
        {KeypadMode::Hex, u"FFFFFFFFFFFFFFFFFFFFFF", 255, u"FF"},
    };
    for (const Case& c : cases) {
        RecordingKeypadView view;
        // A new keypad and view per case, so no entry carries over into the next case.
        HexKeypad keypad(&view);
        keypad.setMode(c.mode);
        for (const char16_t* k = c.keys; *k; ++k)
            EXPECT_TRUE(keypad.press(*k));
        EXPECT_EQ(keypad.value(), c.value) << toUtf8(c.keys);
        EXPECT_EQ(keypad.hexText(), c.hex) << toUtf8(c.keys);
        EXPECT_EQ(view.dec, c.value);
        EXPECT_EQ(view.hex, c.hex);
    }
}

TEST(KeypadTest, DecimalModeRefusesLettersAndModeChangeClears) {
    RecordingKeypadView view;
    HexKeypad keypad(&view);
    keypad.setMode(KeypadMode::Hex);
    keypad.press(u'A');
    EXPECT_EQ(view.hex, u"0A");

    keypad.setMode(KeypadMode::Decimal);
    EXPECT_FALSE(view.letters);
    EXPECT_EQ(view.highlighted, KeypadMode::Decimal);
    EXPECT_EQ(keypad.entry(), u"") << "a mode change empties the entry";
    // The decimal display reads 0 right after the mode change, so the emptied entry is pushed to
    // the view at once.
    EXPECT_EQ(view.dec, 0);
    // B is a hex letter, refused in decimal mode; x is refused in either mode.
    EXPECT_FALSE(keypad.press(u'B'));
    EXPECT_FALSE(keypad.press(u'x'));
    EXPECT_TRUE(keypad.press(u'7'));
    EXPECT_EQ(keypad.value(), 7);

    keypad.clear();
    EXPECT_EQ(keypad.value(), 0);
    EXPECT_EQ(keypad.entry(), u"");
    EXPECT_EQ(view.hex, u"00");
}

}  // namespace
}  // namespace zq2::test
