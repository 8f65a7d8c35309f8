/*
 * Reads and edits INI files while keeping every untouched byte. Each line keeps its raw bytes and
 * its line end, so bytes() writes back what parse read, apart from edited and added lines. Lines
 * are grouped into blocks: the first holds the lines before any section header, and each header
 * starts the next. A block maps its ASCII-lowercased keys to line indices and remembers where new
 * entries go. Reads match section and key case-insensitively, and writeString checks names and
 * encodability before it changes anything, recording the first refusal in writeError_.
 */
#include "base/IniFile.h"

#include <climits>

#include "base/Cp932.h"

namespace zq2 {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

TextView trim(TextView t) {
    while (!t.empty() && isBlank(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && isBlank(t.back()))
        t.remove_suffix(1);
    return t;
}

Text fold(TextView t) {
    Text out(t);
    for (char16_t& c : out)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return out;
}

bool hasLineBreak(TextView t) {
    return t.find(u'\n') != TextView::npos || t.find(u'\r') != TextView::npos;
}

}  // namespace

// Starts with the headerless block, so addLine always has a block to append to.
IniFile::IniFile() : blocks_(1) {}

IniFile IniFile::empty(IniEncoding encoding, std::string newline) {
    IniFile ini;
    ini.encoding_ = encoding;
    ini.newline_ = std::move(newline);
    return ini;
}

IniFile IniFile::parse(std::string_view bytes, std::optional<IniEncoding> known) {
    IniFile ini;
    ini.encoding_ = chooseIniEncoding(bytes, known);
    std::string_view body = bytes;
    // The BOM is dropped here and written again by bytes().
    if (ini.encoding_ == IniEncoding::Utf8Bom) body.remove_prefix(kBom.size());
    // A line-feed byte ends a line in both encodings and is never part of a character,
    // so each line is cut from the bytes first and decoded on its own.
    bool newlineSeen = false;
    std::size_t pos = 0;
    while (pos < body.size()) {
        std::size_t end = body.find('\n', pos);
        // Without a further line feed, the rest of the body is the last line, and it has no
        // ending.
        std::string raw(body.substr(pos, end == std::string_view::npos ? end : end - pos));
        std::string ending;
        if (end != std::string_view::npos) {
            ending = "\n";
            // A CR before the LF goes into the ending, so raw holds only the line's text; a lone
            // CR on the last line stays in raw.
            if (!raw.empty() && raw.back() == '\r') {
                raw.pop_back();
                ending = "\r\n";
            }
            // The first line end found is the one used for added lines; when no line has one,
            // newline_ is left as it was.
            if (!newlineSeen) ini.newline_ = ending;
            newlineSeen = true;
        }
        pos = end == std::string_view::npos ? body.size() : end + 1;
        Text text = decodeIniText(raw, ini.encoding_);
        ini.addLine(parseLine(std::move(raw), std::move(ending), std::move(text)));
    }
    return ini;
}

IniFile::Line IniFile::parseLine(std::string raw, std::string ending, Text text) {
    Line line;
    line.raw = std::move(raw);
    line.ending = std::move(ending);
    TextView t = trim(text);
    // Blank lines, comment lines and a '[' line without ']' keep the kind a fresh Line has, and
    // are only carried through.
    if (t.empty() || t[0] == u';' || t[0] == u'#') return line;
    if (t[0] == u'[') {
        auto close = t.find(u']');
        if (close != TextView::npos) {
            line.kind = LineKind::Section;
            // Text after the first ']' is ignored, so "[ Port ] x" names the section "Port".
            line.name = Text(trim(t.substr(1, close - 1)));
        }
        return line;
    }
    // The first '=' splits key from value, so "A=b=c" gives key "A" and value "b=c".
    auto eq = text.find(u'=');
    if (eq == Text::npos) return line;
    TextView key = trim(TextView(text).substr(0, eq));
    if (key.empty()) return line;
    line.kind = LineKind::Entry;
    line.name = Text(key);
    line.value = Text(trim(TextView(text).substr(eq + 1)));
    // '=' is a single byte in both encodings and never the second byte of a character.
    std::size_t start = line.raw.find('=') + 1;
    while (start < line.raw.size() && (line.raw[start] == ' ' || line.raw[start] == '\t'))
        ++start;
    // valueStart is the byte offset after '=' and its blanks; in "Port = COM1" it is 7, so a
    // rewrite keeps "Port = " exactly as written.
    line.valueStart = start;
    return line;
}

void IniFile::addLine(Line line) {
    if (line.kind == LineKind::Section) {
        Block block;
        block.hasHeader = true;
        block.foldedName = fold(line.name);
        block.lines.push_back(std::move(line));
        block.entryEnd = 1;
        blocks_.push_back(std::move(block));
        return;
    }
    Block& block = blocks_.back();
    if (line.kind == LineKind::Entry) {
        // try_emplace keeps the first of several duplicate keys, and that is the one reads and
        // writes use.
        block.entries.try_emplace(fold(line.name), block.lines.size());
        // entryEnd follows the last entry, so for "[S]", "A=1", ";note" it is 2 and a new key goes
        // before the comment.
        block.entryEnd = block.lines.size() + 1;
    }
    block.lines.push_back(std::move(line));
}

std::string IniFile::bytes() const {
    std::string out;
    if (encoding_ == IniEncoding::Utf8Bom) out.append(kBom);
    for (const Block& block : blocks_)
        for (const Line& line : block.lines) {
            out += line.raw;
            out += line.ending;
        }
    return out;
}

bool IniFile::hasSection(TextView section) const {
    Text folded = fold(section);
    for (const Block& block : blocks_)
        if (block.hasHeader && block.foldedName == folded) return true;
    return false;
}

const IniFile::Line* IniFile::findEntry(TextView section, TextView key) const {
    Text foldedSection = fold(section);
    Text foldedKey = fold(key);
    for (const Block& block : blocks_) {
        // Several blocks may carry the same section name; they are searched in file order, and the
        // first that holds the key wins.
        if (!block.hasHeader || block.foldedName != foldedSection) continue;
        auto it = block.entries.find(foldedKey);
        if (it != block.entries.end()) return &block.lines[it->second];
    }
    return nullptr;
}

std::optional<Text> IniFile::value(TextView section, TextView key) const {
    const Line* line = findEntry(section, key);
    if (!line) return std::nullopt;
    return line->value;
}

Text IniFile::readString(TextView section, TextView key, TextView defaultValue) const {
    const Line* line = findEntry(section, key);
    // An entry with an empty value gives the empty text, not the default.
    return line ? line->value : Text(defaultValue);
}

int IniFile::readInteger(TextView section, TextView key, int defaultValue) const {
    const Line* line = findEntry(section, key);
    if (!line) return defaultValue;
    TextView s = line->value;
    bool negative = false;
    // A sign may come first, then "$" or "0x" for hex, so "$FF" gives 255 and "-0x10" gives -16;
    // any other character that is not a digit gives the default.
    if (!s.empty() && (s[0] == u'-' || s[0] == u'+')) {
        negative = s[0] == u'-';
        s.remove_prefix(1);
    }
    int base = 10;
    if (s.starts_with(u'$')) {
        base = 16;
        s.remove_prefix(1);
    } else if (s.size() >= 2 && s[0] == u'0' && (s[1] == u'x' || s[1] == u'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    if (s.empty()) return defaultValue;
    long long magnitude = 0;
    for (char16_t c : s) {
        int digit = base == 16 ? hexDigitValue(c) : (c >= u'0' && c <= u'9' ? c - u'0' : -1);
        if (digit < 0) return defaultValue;
        magnitude = magnitude * base + digit;
        // The limit is the magnitude of INT_MIN, so "-2147483648" is read while "2147483648"
        // passes here and fails the INT_MAX check below.
        if (magnitude > -static_cast<long long>(INT_MIN)) return defaultValue;
    }
    long long v = negative ? -magnitude : magnitude;
    if (v > INT_MAX) return defaultValue;
    return static_cast<int>(v);
}

// Names the characters too, so that the person can see which ones to change.
std::string IniFile::cannotHold(const std::string& what, TextView text) const {
    // Each UTF-16 unit is encoded on its own, and each unit that fails is listed once.
    std::string chars;
    for (char16_t c : text)
        if (!encode(TextView(&c, 1)) && chars.find(toUtf8(TextView(&c, 1))) == std::string::npos)
            chars += toUtf8(TextView(&c, 1));
    return what + " has characters the file's encoding (CP932) cannot hold exactly: " + chars;
}

std::optional<std::string> IniFile::encode(TextView text) const {
    if (encoding_ == IniEncoding::Cp932) return toCp932(text);
    // Both UTF-8 encodings produce the same bytes here; bytes() adds the BOM when the file has
    // one.
    return toUtf8(text);
}

bool IniFile::refuse(std::string why) {
    // Only the first reason is kept; returning false lets callers write return refuse(...).
    if (writeError_.empty()) writeError_ = std::move(why);
    return false;
}

void IniFile::insertLine(std::size_t blockIndex, std::size_t at, Line line) {
    // Only the file's last line can lack a line end; a line after it needs one.
    Line* before = nullptr;
    if (at > 0) {
        before = &blocks_[blockIndex].lines[at - 1];
    } else {
        // At the start of a block, the line before is the last line of the nearest earlier block
        // that has any lines.
        for (std::size_t b = blockIndex; b-- > 0 && !before;)
            if (!blocks_[b].lines.empty()) before = &blocks_[b].lines.back();
    }
    // A last line ending in a lone CR gets CR LF, so that its CR stays part of it.
    if (before && before->ending.empty())
        before->ending = before->raw.ends_with('\r') ? std::string("\r\n") : newline_;
    // The new line always ends in newline_, even when it becomes the file's last line.
    line.ending = newline_;
    auto& lines = blocks_[blockIndex].lines;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

bool IniFile::writeString(TextView section, TextView key, TextView value) {
    std::string keyName = toUtf8(key);
    // Every check runs before anything is changed, so a refused write leaves the file as it was.
    if (hasLineBreak(section) || section.find(u']') != TextView::npos)
        return refuse("section name [" + toUtf8(section) + "] is not allowed");
    if (key.empty() || hasLineBreak(key) || key.find(u'=') != TextView::npos || trim(key) != key ||
        key[0] == u'[' || key[0] == u';' || key[0] == u'#')
        return refuse("key name \"" + keyName + "\" is not allowed");
    if (hasLineBreak(value)) return refuse("the value of " + keyName + " holds a line break");
    auto encodedValue = encode(value);
    auto encodedKey = encode(key);
    auto encodedSection = encode(section);
    if (!encodedSection)
        return refuse(cannotHold("the section name [" + toUtf8(section) + "]", section));
    if (!encodedKey) return refuse(cannotHold("the key name " + keyName, key));
    if (!encodedValue) return refuse(cannotHold("the value of " + keyName, value));
    Text trimmedValue(trim(value));

    Text foldedSection = fold(section);
    Text foldedKey = fold(key);
    std::size_t target = blocks_.size();
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        Block& block = blocks_[b];
        if (!block.hasHeader || block.foldedName != foldedSection) continue;
        auto it = block.entries.find(foldedKey);
        if (it != block.entries.end()) {
            Line& line = block.lines[it->second];
            // An existing entry keeps its key bytes and spacing up to valueStart, and the value's
            // untrimmed bytes replace the rest, while value holds the trimmed text.
            line.raw = line.raw.substr(0, line.valueStart) + *encodedValue;
            line.value = std::move(trimmedValue);
            return true;
        }
        // When no block holds the key, the entry goes into the first block with this section.
        if (target == blocks_.size()) target = b;
    }

    if (target == blocks_.size()) {
        // A new section at the end, after a blank line unless the file is empty or ends in one.
        const Line* last = nullptr;
        for (std::size_t b = blocks_.size(); b-- > 0 && !last;)
            if (!blocks_[b].lines.empty()) last = &blocks_[b].lines.back();
        if (last && !trim(fromUtf8(last->raw)).empty())
            insertLine(blocks_.size() - 1, blocks_.back().lines.size(), Line{});
        Line header;
        header.raw = "[" + *encodedSection + "]";
        header.kind = LineKind::Section;
        header.name = Text(section);
        Block block;
        block.hasHeader = true;
        block.foldedName = foldedSection;
        blocks_.push_back(std::move(block));
        insertLine(target, 0, std::move(header));
        blocks_[target].entryEnd = 1;
    }

    Line line;
    line.raw = *encodedKey + "=" + *encodedValue;
    // The search starts after the '=' and skips the value's leading blanks; an all-blank value
    // puts valueStart at the end of raw.
    line.valueStart = line.raw.find_first_not_of(" \t", encodedKey->size() + 1);
    if (line.valueStart == std::string::npos) line.valueStart = line.raw.size();
    line.kind = LineKind::Entry;
    line.name = Text(key);
    line.value = std::move(trimmedValue);
    Block& block = blocks_[target];
    // New entries go after the block's last entry, or straight after the header when the block has
    // none.
    std::size_t at = block.entryEnd;
    insertLine(target, at, std::move(line));
    block.entries.emplace(std::move(foldedKey), at);
    block.entryEnd = at + 1;
    return true;
}

bool IniFile::writeInteger(TextView section, TextView key, int value) {
    // Written as decimal text, which readInteger reads back.
    return writeString(section, key, decimal(value));
}

}  // namespace zq2
