/*
 * Holds the table of answer codes, the table of words for word-valued answers, and three lookups
 * over them. lookupResponseCode turns a received two-letter code into its table index.
 * valueWordRow says whether that code's value is a word and which row holds it. FindValueWord
 * turns the value into its position in that row. A miss gives 255, or -1 from valueWordRow.
 */
#include "protocol/ResponseTables.h"

namespace zq2 {

// Positions are the ResponseIndexOf values, so no entry may move without the enum; the four empty
// slots keep RS at 10.
const std::array<const char16_t*, 44> ResponseCodes = {
    u"DS", u"DR", u"DC", u"PR", u"UI", u"RC", u"",   u"",   u"",   u"",   u"RS",
    u"GI", u"EI", u"DI", u"DT", u"CH", u"CS", u"MD", u"BR", u"SB", u"PB", u"TC",
    u"TB", u"CT", u"RM", u"VR", u"ER", u"SG", u"IR", u"RT", u"RI", u"CP", u"CR",
    u"SR", u"IZ", u"SN", u"RA", u"CA", u"RC", u"SI", u"PW", u"RR", u"BP", u"EC",
};

const std::array<std::array<const char16_t*, 3>, 11> ValueWords = {{
    {u"", u"", u""},        // VR, SN: every value yields 255
    {u"CD", u"TX", u"BI"},  // MD
    {u"NO", u"EV", u"OD"},  // PB
    {u"ON", u"OF", u""},    // CT
    {u"CD", u"TX", u""},    // RM
    {u"EN", u"DI", u""},    // CS
    {u"NA", u"", u""},      // RT
    {u"ON", u"OF", u""},    // RI
    {u"ON", u"OF", u""},    // SI
    {u"ON", u"OF", u""},    // RR
    {u"ON", u"OF", u""},    // EC
}};

int lookupResponseCode(TextView code) {
    for (std::size_t i = 0; i < ResponseCodes.size(); ++i) {
        TextView entry = ResponseCodes[i];
        // Empty entries are skipped so nothing matches slots 6..9; the first match wins, so "RC"
        // always returns 5 and "DC" returns 2.
        if (!entry.empty() && entry == code) return static_cast<int>(i);
    }
    return kUnknown;
}

int FindValueWord(int row, TextView value) {
    // A -1 from valueWordRow lands here and yields 255.
    if (row < 0 || row >= static_cast<int>(ValueWords.size())) return kUnknown;
    for (int i = 0; i < 3; ++i) {
        TextView word = ValueWords[row][i];
        // For example, row 1 with "TX" returns 1; row 0 holds only empty words, so every VR or SN
        // value gives 255.
        if (!word.empty() && word == value) return i;
    }
    return kUnknown;
}

int valueWordRow(TextView code) {
    struct Row {
        const char16_t* code;
        int row;
    };
    static constexpr Row kRows[] = {
        {u"VR", 0}, {u"SN", 0}, {u"MD", 1}, {u"PB", 2}, {u"CT", 3}, {u"RM", 4},
        {u"CS", 5}, {u"RT", 6}, {u"RI", 7}, {u"SI", 8}, {u"RR", 9}, {u"EC", 10},
    };
    for (const Row& r : kRows) {
        if (code == r.code) return r.row;
    }
    return -1;
}

}  // namespace zq2
