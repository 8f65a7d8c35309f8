#pragma once
// The binary send window's rules (THexKeyForm1): a row of up to 255 byte cells, each a
// hex code with its character above it, filled from a keypad, a code table or eight
// remembered characters, and sent as one command line.

#include <array>
#include <functional>

#include "base/Text.h"
#include "console/HexKeypad.h"
#include "protocol/CommandQueue.h"

namespace zq2 {

inline constexpr char16_t kBinarySendCaption[] = u"バイナリーコード送信フォーム";

class BinarySender {
public:
    static constexpr int kColumns = 255;
    static constexpr int kMemories = 8;

    // applicationError: shows the application-wide error message.
    BinarySender(CommandQueue& queue, std::function<void()> applicationError);

    HexKeypad& keypad() { return keypad_; }
    const Text& hexCell(int column) const { return hex_[index(column)]; }
    const Text& charCell(int column) const { return chars_[index(column)]; }
    int current() const { return current_; }
    int dataSize() const { return dataSize_; }
    const Text& memory(int box) const { return memory_[static_cast<std::size_t>(box)]; }

    // "セット": the Hex display's two digits and their character into the current cell.
    void set();
    // "00セット": "00"; the character above keeps its content.
    void set00();
    // A character-memory box clicked: its character's code and the character.
    void memoryClicked(int box);
    void setMemory(int box, TextView character);
    // The code table double-clicked on the row of `code`.
    void tableChosen(int code);
    // "→" and "←", within columns 1..255.
    void right();
    void left();
    // "セルブクリア": empties the current cell and its character, then recounts.
    void clearCell();
    // "全セルクリア": every cell empty, column 1 current, data size 0.
    void clearAll();
    // A grid cell selected: it becomes current, and the data size is recounted.
    void selectCell(int column);
    // The HEX cell typed into directly.
    void editHexCell(int column, TextView hex);
    // The "Data size" box edited; held at 0..255.
    void setDataSize(int size);
    // "データ送信": the first dataSize() cells as one line, each code one byte. False,
    // with the application-wide error message, when one of them is empty or not hex.
    bool send();

    // The code table's row for `code`: "65: A" and "41".
    static Text tableKey(int code);
    static Text tableValue(int code) { return hex2(static_cast<unsigned>(code)); }

private:
    static std::size_t index(int column) { return static_cast<std::size_t>(column); }
    void fill(const Text& hex, const Text* character);
    void recount();

    CommandQueue& queue_;
    std::function<void()> applicationError_;
    HexKeypad keypad_;
    std::array<Text, kColumns + 1> hex_;  // [0] unused: the header column
    std::array<Text, kColumns + 1> chars_;
    std::array<Text, kMemories> memory_;
    int current_ = 1;
    int dataSize_ = 6;
};

}  // namespace zq2
