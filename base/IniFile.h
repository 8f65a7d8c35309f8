#pragma once
// INI text as the settings file and the graph data files use it: "[Section]" lines
// followed by "key=value" lines. Section and key names match without regard to case.
// A file's encoding is decided once (chooseIniEncoding) and kept: it is written back in
// it, and every line that was not changed is written back byte for byte, in its place.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/Text.h"

namespace zq2 {

enum class IniEncoding : std::uint8_t { Utf8, Utf8Bom, Cp932 };

// The encoding of a file's bytes. A BOM makes it UTF-8. Bytes that are not valid UTF-8
// are CP932. Valid UTF-8 with a character of three or four bytes (every Japanese
// character takes three) is UTF-8. Valid UTF-8 whose characters all take two bytes
// (Latin letters and signs) reads as pairs of half-width katakana in CP932: when the
// bytes are well-formed CP932 the file is CP932, otherwise UTF-8.
IniEncoding detectIniEncoding(std::string_view bytes);
// A BOM always means UTF-8 with BOM. Otherwise `known` (the encoding the file was read in
// before) is kept, even where a write has made the bytes fit the other encoding too (a
// CP932 file whose only bytes that are no UTF-8 were written over). Otherwise
// detectIniEncoding.
IniEncoding chooseIniEncoding(std::string_view bytes, std::optional<IniEncoding> known);
// One line's bytes as text; bytes that form no character become U+FFFD.
Text decodeIniText(std::string_view bytes, IniEncoding encoding);

class IniFile {
public:
    // An empty file, written as UTF-8 with LF line ends.
    IniFile();
    // An empty file in the given encoding whose lines will end with `newline`.
    static IniFile empty(IniEncoding encoding, std::string newline);
    // Reads INI text; never fails (lines it does not understand are kept as they are).
    static IniFile parse(std::string_view bytes, std::optional<IniEncoding> known = {});
    // The whole text, in the encoding it was read in.
    std::string bytes() const;
    IniEncoding encoding() const { return encoding_; }

    bool hasSection(TextView section) const;
    // The value of a key (blanks around it removed), or nullopt when there is none.
    std::optional<Text> value(TextView section, TextView key) const;
    Text readString(TextView section, TextView key, TextView defaultValue) const;
    // Decimal, or hexadecimal after "$" or "0x"; a missing, unreadable or out-of-range
    // value gives the default.
    int readInteger(TextView section, TextView key, int defaultValue) const;

    // Sets a key, adding the section and the key when they are missing. A value with a
    // line break, or one the file's encoding cannot hold exactly (so that it would read
    // back as other characters), is refused: the key keeps its old value, the call
    // returns false and writeError() says why, naming the key.
    bool writeString(TextView section, TextView key, TextView value);
    // Writes the value in decimal.
    bool writeInteger(TextView section, TextView key, int value);
    // The first refused write, empty when there was none.
    const std::string& writeError() const { return writeError_; }

private:
    enum class LineKind : std::uint8_t { Other, Section, Entry };
    struct Line {
        std::string raw;     // bytes without the line end, in the file's encoding
        std::string ending;  // "\r\n", "\n", or "" on a last line without one
        LineKind kind = LineKind::Other;
        Text name;                   // section name or key, blanks removed
        Text value;                  // entry value, blanks removed
        std::size_t valueStart = 0;  // where the value begins in raw
    };
    // A section header with the lines up to the next header; the first block holds
    // the lines before any header and has no name.
    struct Block {
        bool hasHeader = false;
        Text foldedName;
        std::vector<Line> lines;
        std::unordered_map<Text, std::size_t> entries;  // folded key -> first line
        std::size_t entryEnd = 0;  // index after the last entry (or the header)
    };

    static Line parseLine(std::string raw, std::string ending, Text text);
    void addLine(Line line);
    const Line* findEntry(TextView section, TextView key) const;
    std::optional<std::string> encode(TextView text) const;
    std::string cannotHold(const std::string& what, TextView text) const;
    void insertLine(std::size_t blockIndex, std::size_t at, Line line);
    bool refuse(std::string why);

    IniEncoding encoding_ = IniEncoding::Utf8;
    std::string newline_ = "\n";  // line end of added lines: the file's own
    std::vector<Block> blocks_;
    std::string writeError_;
};

struct IniResult {
    bool ok = true;
    std::string error;  // what failed and the system's reason, when !ok
    explicit operator bool() const { return ok; }
};

// Reads a file. A missing file gives an empty IniFile and *existed = false. The encoding
// a file was first read or written in is remembered for its path while the program runs.
IniResult loadIniFile(const std::string& path, IniFile& ini, bool* existed = nullptr);
// Replaces a file atomically: a temporary file beside it is written, flushed to disk and
// renamed over it, so the old file stays whole when anything fails. Temporaries of the
// same file left by processes that no longer run are removed first.
IniResult writeFileAtomically(const std::string& path, std::string_view bytes);
IniResult saveIniFile(const std::string& path, const IniFile& ini);

// The readers' pattern: open the file, read, write it back unchanged and close it; the
// file is created, empty, when it did not exist. Never reports: a missing or unreadable
// file reads as empty, so every key gives its default.
IniFile readSettingsFile(const std::string& path);
// The writers' pattern: open the file, set the keys, write the whole file back. When the
// file cannot be read, a value is refused or the write fails, the file stays as it was
// and the result says why.
IniResult writeSettingsFile(const std::string& path, const std::function<void(IniFile&)>& setKeys);

}  // namespace zq2
