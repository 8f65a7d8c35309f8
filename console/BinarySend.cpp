/*
 * Holds the binary send window's state without any widgets: a row of 255 byte cells, each a hex
 * text and the character shown above it, plus a cursor column, a data size and eight one-character
 * memories. Every fill path (keypad, "00", memory box, code table) goes through fill(), which
 * writes the current cell and steps one column right. send() turns the first dataSize() hex cells
 * into one line of bytes and hands it to the CommandQueue. The data size is recounted only on
 * clearCell() and selectCell(), so typed or filled cells past it are not sent until a recount or
 * an explicit setDataSize().
 */
#include "console/BinarySend.h"

#include <algorithm>

namespace zq2 {

// The memories start with eight preset characters. Columns 1 to 6 start holding "@DT01!" and its
// hex codes. Together with the default data size of 6, a send right after opening sends exactly
// that command.
BinarySender::BinarySender(CommandQueue& queue, std::function<void()> applicationError)
    : queue_(queue), applicationError_(std::move(applicationError)), memory_{u"@", u"D", u"T",
                                                                             u"/", u"%", u"C",
                                                                             u"R", u"A"} {
    const Text start = u"@DT01!";  // the command "@DT01!" ready to send
    for (std::size_t i = 0; i < start.size(); ++i) {
        chars_[i + 1] = Text(1, start[i]);
        hex_[i + 1] = hex2(start[i]);
    }
}

// Every way of filling the current cell empties the entry and moves one column on.
void BinarySender::fill(const Text& hex, const Text* character) {
    // The character is written only when one is given, so set00() leaves the character row as it
    // was. The data size is not recounted here.
    hex_[index(current_)] = hex;
    if (character) chars_[index(current_)] = *character;
    keypad_.clear();
    // right() stops at column 255, so repeated fills at the last column keep overwriting column
    // 255.
    right();
}

void BinarySender::set() {
    // The keypad's numeric value becomes the character, and its hex text becomes the cell.
    const Text character(1, static_cast<char16_t>(keypad_.value()));
    fill(keypad_.hexText(), &character);
}

void BinarySender::set00() {
    fill(u"00", nullptr);
}

void BinarySender::memoryClicked(int box) {
    const Text character = memory(box);
    if (character.empty()) return;  // nothing remembered in this box
    fill(hex2(character[0]), &character);
}

void BinarySender::setMemory(int box, TextView character) {
    // Only the first character is kept. An empty edit leaves the box empty, and memoryClicked()
    // then ignores that box.
    memory_[static_cast<std::size_t>(box)] = Text(character.substr(0, 1));
}

void BinarySender::tableChosen(int code) {
    // The code is masked to one byte, so 321 selects the same row as 65 (321 & 0xFF = 65).
    const Text character(1, static_cast<char16_t>(code & 0xFF));
    fill(tableValue(code & 0xFF), &character);
}

void BinarySender::right() {
    current_ = std::min(current_ + 1, kColumns);
}

void BinarySender::left() {
    current_ = std::max(current_ - 1, 1);
}

void BinarySender::clearCell() {
    hex_[index(current_)].clear();
    chars_[index(current_)].clear();
    // Recounting after the clear shortens the data size to the run before the gap. With columns 1
    // to 6 filled, clearing column 3 gives a data size of 2.
    recount();
}

void BinarySender::clearAll() {
    for (int c = 1; c <= kColumns; ++c) {
        hex_[index(c)].clear();
        chars_[index(c)].clear();
    }
    current_ = 1;
    // The character memories are left untouched.
    dataSize_ = 0;
}

void BinarySender::selectCell(int column) {
    current_ = std::clamp(column, 1, kColumns);
    recount();
}

void BinarySender::editHexCell(int column, TextView hex) {
    // The text is stored as typed, with no check and no recount. send() rejects it later if it is
    // not hex.
    hex_[index(std::clamp(column, 1, kColumns))] = Text(hex);
}

void BinarySender::setDataSize(int size) {
    dataSize_ = std::clamp(size, 0, kColumns);
}

// The run of filled HEX cells from column 1 up to the first empty one.
void BinarySender::recount() {
    int n = 0;
    // The loop stops at the first empty HEX cell, so cells filled after a gap are not counted.
    while (n < kColumns && !hex_[index(n + 1)].empty())
        ++n;
    dataSize_ = n;
}

bool BinarySender::send() {
    Text line;
    // The loop covers only columns 1 to dataSize_. Any cell beyond that is ignored, even if it
    // holds text.
    for (int c = 1; c <= dataSize_; ++c) {
        const Text& cell = hex_[index(c)];
        if (cell.empty()) {
            applicationError_();
            return false;
        }
        // A code above FF is taken; only its low 8 bits reach the port.
        unsigned code = 0;
        for (char16_t d : cell) {
            const int digit = hexDigitValue(d);
            if (digit < 0) {
                applicationError_();
                return false;
            }
            // Masking after each digit keeps the low byte of the whole cell. For "1A5", the steps
            // give 0x1, then 0x1A, then 0x1A5 & 0xFF = 0xA5.
            code = ((code << 4) | static_cast<unsigned>(digit)) & 0xFF;
        }
        line.push_back(static_cast<char16_t>(code));
    }
    // ResponseDone is set to 1 before the line is queued, the same order CommandButtons uses for
    // its queued commands.
    queue_.ResponseDone = 1;
    queue_.CommandOut({line});
    return true;
}

Text BinarySender::tableKey(int code) {
    // The row's label is the decimal code, ": " and the code's character. buildCodeTable() splits
    // the character back out after ": ".
    return decimal(code) + u": " + Text(1, static_cast<char16_t>(code));
}

}  // namespace zq2
