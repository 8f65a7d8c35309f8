/*
 * Reads the version information of an executable. The ELF header, section header table and
 * section-name string table are read with pread to find the named section, whose bytes are capped
 * at kMaxRecord. The bytes form NUL-separated name=value entries. The Translation entry gives the
 * language and code-page pair, and each field is queried under the StringFileInfo prefix built
 * from that pair. Errors are returned as text, prefixed with the path.
 */
#include "utils/VersionInfo.h"

#include <elf.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

namespace zq2 {

namespace {

// A matching section larger than this is treated as absent instead of being allocated.
constexpr std::size_t kMaxRecord = 65536;  // a version record is a few hundred bytes

// Reads exactly n bytes at offset; false on a short file or an error.
bool readAt(int fd, void* out, std::size_t n, std::uint64_t offset) {
    auto* p = static_cast<char*>(out);
    while (n > 0) {
        const ssize_t r = ::pread(fd, p, n, static_cast<off_t>(offset));
        // An interrupted read is retried; a zero return at end of file counts as a short read and
        // fails.
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        p += r;
        n -= static_cast<std::size_t>(r);
        offset += static_cast<std::uint64_t>(r);
    }
    return true;
}

std::optional<std::string> sectionOf(int fd, std::string_view name, std::string* why) {
    Elf64_Ehdr eh{};
    // e_shentsize must equal Elf64_Shdr's size so the table reads straight into the vector, and
    // e_shstrndx must be below e_shnum so indexing sections stays in range.
    if (!readAt(fd, &eh, sizeof eh, 0) || std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 ||
        eh.e_ident[EI_CLASS] != ELFCLASS64 || eh.e_shentsize != sizeof(Elf64_Shdr) ||
        eh.e_shstrndx >= eh.e_shnum) {
        *why = "not a 64-bit ELF file";
        return std::nullopt;
    }
    std::vector<Elf64_Shdr> sections(eh.e_shnum);
    if (!readAt(fd, sections.data(), sections.size() * sizeof(Elf64_Shdr), eh.e_shoff)) {
        *why = "unreadable section headers";
        return std::nullopt;
    }
    const Elf64_Shdr& names = sections[eh.e_shstrndx];
    for (const Elf64_Shdr& s : sections) {
        // name.size()+1 bytes are compared so the terminating NUL must match too; ".zq2.version"
        // reads 13 bytes, so a name like ".zq2.versionX" does not match. The size check keeps that
        // read inside the string table.
        if (s.sh_name >= names.sh_size || names.sh_size - s.sh_name < name.size() + 1) continue;
        std::string found(name.size() + 1, '\0');
        if (!readAt(fd, found.data(), found.size(), names.sh_offset + s.sh_name)) continue;
        if (std::string_view(found.data(), name.size()) != name || found.back() != '\0') continue;
        // A matching section that is NOBITS or too large ends the search with "no version
        // information"; later sections are not tried.
        if (s.sh_type == SHT_NOBITS || s.sh_size > kMaxRecord) break;
        std::string bytes(s.sh_size, '\0');
        if (!readAt(fd, bytes.data(), bytes.size(), s.sh_offset)) break;
        return bytes;
    }
    *why = "no version information";
    return std::nullopt;
}

void setField(Text& field, std::string_view record, const std::string& prefix, const char* name) {
    // A missing entry leaves the field as it was, empty in a new result.
    if (auto v = queryVersionValue(record, prefix + name)) field = fromUtf8(*v);
}

}  // namespace

std::optional<std::string> readElfSection(const std::string& path, std::string_view name,
                                          std::string* error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = path + ": " + std::generic_category().message(errno);
        return std::nullopt;
    }
    std::string why;
    auto bytes = sectionOf(fd, name, &why);
    ::close(fd);
    if (!bytes) *error = path + ": " + why;
    return bytes;
}

std::optional<std::string> queryVersionValue(std::string_view record, std::string_view path) {
    while (!record.empty()) {
        const auto end = record.find('\0');
        const std::string_view entry = record.substr(0, end);
        // The entry must be the path followed at once by '=', so a longer name sharing the prefix
        // is skipped; the first match wins, and a final entry without a NUL is still checked.
        if (entry.size() > path.size() && entry.starts_with(path) && entry[path.size()] == '=')
            return std::string(entry.substr(path.size() + 1));
        if (end == std::string_view::npos) break;
        record.remove_prefix(end + 1);
    }
    return std::nullopt;
}

std::string translationText(std::uint16_t language, std::uint16_t codePage) {
    char text[9];
    // %.4x pads each number to four lower-case digits: 0x0411 and 0x04B0 give "041104b0". The
    // ninth char holds the NUL.
    std::snprintf(text, sizeof text, "%.4x%.4x", language, codePage);
    return text;
}

VersionResult parseVersionRecord(std::string_view record) {
    VersionResult r;
    const auto pair = queryVersionValue(record, "\\VarFileInfo\\Translation");
    unsigned language = 0;
    unsigned codePage = 0;
    // %x also accepts upper case, so "0409,04E4" gives 0x409 and 0x4E4, written back as
    // "040904e4". Values over 0xFFFF are refused.
    if (!pair || std::sscanf(pair->c_str(), "%x,%x", &language, &codePage) != 2 ||
        language > 0xFFFF || codePage > 0xFFFF) {
        r.error = "no translation in the version information";
        return r;
    }
    r.translation =
        translationText(static_cast<std::uint16_t>(language), static_cast<std::uint16_t>(codePage));
    // Example prefix: "\StringFileInfo\040904e4\".
    const std::string prefix = "\\StringFileInfo\\" + r.translation + "\\";
    TEXEVersionData& d = r.data;
    setField(d.CompanyName, record, prefix, "CompanyName");
    setField(d.FileDescription, record, prefix, "FileDescription");
    setField(d.FileVersion, record, prefix, "FileVersion");
    setField(d.InternalName, record, prefix, "InternalName");
    setField(d.LegalCopyright, record, prefix, "LegalCopyright");
    setField(d.LegalTrademarks, record, prefix, "LegalTrademarks");
    setField(d.OriginalFileName, record, prefix, "OriginalFileName");
    setField(d.ProductName, record, prefix, "ProductName");
    setField(d.ProductVersion, record, prefix, "ProductVersion");
    setField(d.Comments, record, prefix, "Comments");
    setField(d.PrivateBuild, record, prefix, "PrivateBuild");
    setField(d.SpecialBuild, record, prefix, "SpecialBuild");
    // The result is ok once the translation is found, even if none of the fields is present.
    r.ok = true;
    return r;
}

VersionResult ReadExeVersionData(const std::string& path) {
    std::string error;
    const auto record = readElfSection(path, kVersionSection, &error);
    if (!record) {
        VersionResult r;
        r.error = error;
        return r;
    }
    VersionResult r = parseVersionRecord(*record);
    // Errors from readElfSection already name the path; parse errors get it added here.
    if (!r.ok) r.error = path + ": " + r.error;
    return r;
}

}  // namespace zq2
