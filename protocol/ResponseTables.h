#pragma once
// The answer codes the parser recognises and the words of word-valued answers.

#include <array>
#include <cstdint>

#include "base/Text.h"

namespace zq2 {

constexpr int kUnknown = 255;

// 44 entries; 6..9 are empty and never match. "RC" at 38 is never reached: the
// linear search stops at 5, the fixed-length frame.
extern const std::array<const char16_t*, 44> ResponseCodes;

enum ResponseIndexOf : int {
    IdxDS = 0,
    IdxDR = 1,
    IdxDC = 2,
    IdxPR = 3,
    IdxUI = 4,
    IdxRC = 5,
    IdxRS = 10,
    IdxGI = 11,
    IdxEI = 12,
    IdxDI = 13,
    IdxDT = 14,
    IdxCH = 15,
    IdxCS = 16,
    IdxMD = 17,
    IdxBR = 18,
    IdxSB = 19,
    IdxPB = 20,
    IdxTC = 21,
    IdxTB = 22,
    IdxCT = 23,
    IdxRM = 24,
    IdxVR = 25,
    IdxER = 26,
    IdxSG = 27,
    IdxIR = 28,
    IdxRT = 29,
    IdxRI = 30,
    IdxCP = 31,
    IdxCR = 32,
    IdxSR = 33,
    IdxIZ = 34,
    IdxSN = 35,
    IdxRA = 36,
    IdxCA = 37,
    IdxRC2 = 38,
    IdxSI = 39,
    IdxPW = 40,
    IdxRR = 41,
    IdxBP = 42,
    IdxEC = 43,
};

// Three words per row; empty cells never match.
extern const std::array<std::array<const char16_t*, 3>, 11> ValueWords;

// Index of code in ResponseCodes (first match), or 255.
int lookupResponseCode(TextView code);
// Position of value in row `row` of ValueWords, or 255.
int FindValueWord(int row, TextView value);
// The ValueWords row of a word-valued code, or -1 for codes whose value is hexadecimal.
int valueWordRow(TextView code);

}  // namespace zq2
