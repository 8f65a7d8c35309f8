#include "base/IniFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <system_error>

#include "base/Cp932.h"

namespace zq2 {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
// Larger than any settings or graph file; a bigger file is not ours.
constexpr off_t kMaxFileSize = 64 * 1024 * 1024;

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

IniResult failure(const std::string& what, const std::string& path, int err) {
    return {false, what + " " + path + ": " + std::generic_category().message(err)};
}

std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

IniFile::IniFile() : blocks_(1) {}

IniFile IniFile::parse(std::string_view bytes) {
    IniFile ini;
    std::string_view body = bytes;
    Text text;
    if (isValidUtf8(bytes)) {
        if (bytes.starts_with(kBom)) {
            ini.encoding_ = IniEncoding::Utf8Bom;
            body.remove_prefix(kBom.size());
        }
        text = fromUtf8(body);
    } else {
        ini.encoding_ = IniEncoding::Cp932;
        text = fromCp932(body);
    }
    // A line-feed byte is a line feed in both encodings, so the raw bytes and the
    // decoded text split into the same lines.
    bool newlineSeen = false;
    std::size_t rawPos = 0;
    std::size_t textPos = 0;
    while (rawPos < body.size()) {
        std::size_t rawEnd = body.find('\n', rawPos);
        std::size_t textEnd = text.find(u'\n', textPos);
        if (rawEnd == std::string_view::npos) rawEnd = body.size();
        if (textEnd == Text::npos) textEnd = text.size();
        std::string raw(body.substr(rawPos, rawEnd - rawPos));
        Text lineText = text.substr(std::min(textPos, text.size()), textEnd - textPos);
        std::string ending;
        if (rawEnd < body.size()) {
            ending = "\n";
            if (!raw.empty() && raw.back() == '\r') {
                raw.pop_back();
                ending = "\r\n";
                if (!lineText.empty() && lineText.back() == u'\r') lineText.pop_back();
            }
            if (!newlineSeen) ini.newline_ = ending;
            newlineSeen = true;
        }
        ini.addLine(parseLine(std::move(raw), std::move(ending), std::move(lineText)));
        rawPos = rawEnd + 1;
        textPos = textEnd + 1;
    }
    return ini;
}

IniFile::Line IniFile::parseLine(std::string raw, std::string ending, Text text) {
    Line line;
    line.raw = std::move(raw);
    line.ending = std::move(ending);
    TextView t = trim(text);
    if (t.empty() || t[0] == u';' || t[0] == u'#') return line;
    if (t[0] == u'[') {
        auto close = t.find(u']');
        if (close != TextView::npos) {
            line.kind = LineKind::Section;
            line.name = Text(trim(t.substr(1, close - 1)));
        }
        return line;
    }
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
        block.entries.try_emplace(fold(line.name), block.lines.size());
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
    return line ? line->value : Text(defaultValue);
}

int IniFile::readInteger(TextView section, TextView key, int defaultValue) const {
    const Line* line = findEntry(section, key);
    if (!line) return defaultValue;
    TextView s = line->value;
    bool negative = false;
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
        if (magnitude > -static_cast<long long>(INT_MIN)) return defaultValue;
    }
    long long v = negative ? -magnitude : magnitude;
    if (v > INT_MAX) return defaultValue;
    return static_cast<int>(v);
}

std::optional<std::string> IniFile::encode(TextView text) const {
    if (encoding_ == IniEncoding::Cp932) return toCp932(text);
    return toUtf8(text);
}

bool IniFile::refuse(std::string why) {
    if (writeError_.empty()) writeError_ = std::move(why);
    return false;
}

void IniFile::insertLine(std::size_t blockIndex, std::size_t at, Line line) {
    // Only the file's last line can lack a line end; a line after it needs one.
    Line* before = nullptr;
    if (at > 0) {
        before = &blocks_[blockIndex].lines[at - 1];
    } else {
        for (std::size_t b = blockIndex; b-- > 0 && !before;)
            if (!blocks_[b].lines.empty()) before = &blocks_[b].lines.back();
    }
    if (before && before->ending.empty()) before->ending = newline_;
    line.ending = newline_;
    auto& lines = blocks_[blockIndex].lines;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

bool IniFile::writeString(TextView section, TextView key, TextView value) {
    std::string keyName = toUtf8(key);
    if (hasLineBreak(section) || section.find(u']') != TextView::npos)
        return refuse("section name [" + toUtf8(section) + "] is not allowed");
    if (key.empty() || hasLineBreak(key) || key.find(u'=') != TextView::npos || trim(key) != key ||
        key[0] == u'[' || key[0] == u';' || key[0] == u'#')
        return refuse("key name \"" + keyName + "\" is not allowed");
    if (hasLineBreak(value)) return refuse("the value of " + keyName + " holds a line break");
    auto encodedValue = encode(value);
    auto encodedKey = encode(key);
    auto encodedSection = encode(section);
    if (!encodedValue || !encodedKey || !encodedSection)
        return refuse("the value of " + keyName + " has characters the file's encoding (CP932)" +
                      " cannot hold");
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
            line.raw = line.raw.substr(0, line.valueStart) + *encodedValue;
            line.value = std::move(trimmedValue);
            return true;
        }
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
    line.valueStart = line.raw.find_first_not_of(" \t", encodedKey->size() + 1);
    if (line.valueStart == std::string::npos) line.valueStart = line.raw.size();
    line.kind = LineKind::Entry;
    line.name = Text(key);
    line.value = std::move(trimmedValue);
    Block& block = blocks_[target];
    std::size_t at = block.entryEnd;
    insertLine(target, at, std::move(line));
    block.entries.emplace(std::move(foldedKey), at);
    block.entryEnd = at + 1;
    return true;
}

bool IniFile::writeInteger(TextView section, TextView key, int value) {
    return writeString(section, key, decimal(value));
}

IniResult loadIniFile(const std::string& path, IniFile& ini, bool* existed) {
    if (existed) *existed = false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            ini = IniFile();
            return {};
        }
        return failure("Cannot read", path, errno);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode) || st.st_size > kMaxFileSize) {
        int err = S_ISDIR(st.st_mode) ? EISDIR : st.st_size > kMaxFileSize ? EFBIG : errno;
        ::close(fd);
        return failure("Cannot read", path, err);
    }
    std::string data;
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || data.size() + static_cast<std::size_t>(n) > kMaxFileSize) {
            int err = n < 0 ? errno : EFBIG;
            ::close(fd);
            return failure("Cannot read", path, err);
        }
        if (n == 0) break;
        data.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    ini = IniFile::parse(data);
    if (existed) *existed = true;
    return {};
}

IniResult writeFileAtomically(const std::string& path, std::string_view bytes) {
    // A symbolic link stays; the file it names is replaced.
    std::string target = path;
    struct stat st {};
    bool exists = ::lstat(path.c_str(), &st) == 0;
    if (exists && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
        exists = ::stat(target.c_str(), &st) == 0;
    }
    if (exists && S_ISDIR(st.st_mode)) return failure("Cannot write", path, EISDIR);

    static std::atomic<unsigned> counter{0};
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return failure("Cannot write", path, errno);
    auto abandon = [&](int err) {
        ::close(fd);
        ::unlink(temp.c_str());
        return failure("Cannot write", path, err);
    };
    if (exists && ::fchmod(fd, st.st_mode & 07777) != 0) return abandon(errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return abandon(n < 0 ? errno : EIO);
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) return abandon(errno);
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return failure("Cannot write", path, err);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return failure("Cannot write", path, err);
    }
    // Make the rename itself durable.
    int dir = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

IniResult saveIniFile(const std::string& path, const IniFile& ini) {
    return writeFileAtomically(path, ini.bytes());
}

IniFile readSettingsFile(const std::string& path) {
    IniFile ini;
    bool existed = false;
    if (!loadIniFile(path, ini, &existed)) return IniFile();
    // Writing back an unchanged file changes nothing; only a missing file is created.
    if (!existed) writeFileAtomically(path, {});
    return ini;
}

IniResult writeSettingsFile(const std::string& path, const std::function<void(IniFile&)>& setKeys) {
    IniFile ini;
    if (IniResult r = loadIniFile(path, ini); !r) return r;
    setKeys(ini);
    if (!ini.writeError().empty()) return {false, "Cannot write " + path + ": " + ini.writeError()};
    return saveIniFile(path, ini);
}

}  // namespace zq2
