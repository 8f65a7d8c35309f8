/*
 * Reads and replaces INI files on disk and keeps, for each real path, the encoding the file was
 * last read or written in. loadIniFile reads the bytes and parses them with the remembered
 * encoding. saveIniFile writes the text back through writeFileAtomically and remembers the
 * encoding only when the write succeeded. readSettingsFile and writeSettingsFile build the
 * readers' and writers' patterns on these two calls. The remembered encodings sit in one
 * mutex-guarded map that lives as long as the process, so a path is read in the same encoding each
 * time.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <system_error>

#include "base/IniFile.h"

namespace zq2 {

namespace {

// Larger than any settings or graph file; a bigger file is not ours.
constexpr off_t kMaxFileSize = 64 * 1024 * 1024;

// Builds the message "<what> <path>: <system text>" from an errno value, for example "Cannot read
// /x/a.ini: No such file or directory".
IniResult failure(const std::string& what, const std::string& path, int err) {
    return {false, what + " " + path + ": " + std::generic_category().message(err)};
}

// "a.ini" gives ".", "/a.ini" gives "/", and "/x/a.ini" gives "/x"; the folder is never empty, so
// it can be passed to opendir and open.
std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The encoding each file was read or written in, by its real path.
class RememberedEncodings {
public:
    // Both find and keep resolve the path first, so a symbolic link and the file it names share
    // one entry.
    std::optional<IniEncoding> find(const std::string& path) {
        std::lock_guard lock(mutex_);
        auto it = map_.find(realPath(path));
        if (it == map_.end()) return std::nullopt;
        return it->second;
    }
    void keep(const std::string& path, IniEncoding encoding) {
        std::lock_guard lock(mutex_);
        map_[realPath(path)] = encoding;
    }

private:
    // When realpath fails, for example because the file does not exist yet, the path is used as
    // given.
    static std::string realPath(const std::string& path) {
        std::string out = path;
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            out = real;
            std::free(real);
        }
        return out;
    }
    std::mutex mutex_;
    std::map<std::string, IniEncoding> map_;
};

// A function-local static, so it is constructed on first use.
RememberedEncodings& remembered() {
    static RememberedEncodings encodings;
    return encodings;
}

// The process id in "<name>.tmp<pid>-<n>", the name writeFileAtomically gives its
// temporaries; 0 for any other name.
pid_t temporaryOwner(std::string_view entry, std::string_view name) {
    // For "a.ini.tmp1234-7" with name "a.ini", the part after ".tmp" is "1234-7" and the dash is
    // at index 4. Only the digits before the dash add to pid (1234). The digits after it must be
    // digits too, but their value is ignored. An empty pid, an empty counter, a missing dash or a
    // pid above INT32_MAX gives 0.
    if (!entry.starts_with(name) || !entry.substr(name.size()).starts_with(".tmp")) return 0;
    entry.remove_prefix(name.size() + 4);
    auto dash = entry.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == entry.size()) return 0;
    long long pid = 0;
    for (std::size_t i = 0; i < entry.size(); ++i) {
        const char c = entry[i];
        if (i == dash) continue;
        if (c < '0' || c > '9') return 0;
        if (i < dash && (pid = pid * 10 + (c - '0')) > INT32_MAX) return 0;
    }
    return static_cast<pid_t>(pid);
}

// A write killed between creating its temporary and renaming it leaves the temporary;
// only those of processes that no longer run are removed, never a live writer's.
void removeStaleTemporaries(const std::string& target) {
    const std::string folder = folderOf(target);
    const std::string name = nameOf(target);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* e = ::readdir(dir)) {
        const pid_t owner = temporaryOwner(e->d_name, name);
        // 0 marks a name that is not a temporary; the process's own temporaries are skipped
        // because they may belong to a write running on another thread.
        if (owner <= 0 || owner == ::getpid()) continue;
        // kill with signal 0 only tests whether the process exists. EPERM means it exists under
        // another user, so only ESRCH lets the file be removed.
        if (::kill(owner, 0) != 0 && errno == ESRCH) ::unlink((folder + "/" + e->d_name).c_str());
    }
    ::closedir(dir);
}

}  // namespace

// A missing file is no error: ini is reset to an empty IniFile, *existed stays false, and nothing
// is remembered for the path.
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
    // A directory and a file larger than kMaxFileSize are refused before any read, each with a
    // fitting errno.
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
        // The limit is checked again while reading, because the file can grow after fstat.
        if (n < 0 || data.size() + static_cast<std::size_t>(n) > kMaxFileSize) {
            int err = n < 0 ? errno : EFBIG;
            ::close(fd);
            return failure("Cannot read", path, err);
        }
        if (n == 0) break;
        data.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // The remembered encoding is passed in so that a rewritten file keeps the encoding it was
    // first read in; the one that was chosen is then kept.
    ini = IniFile::parse(data, remembered().find(path));
    remembered().keep(path, ini.encoding());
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

    // The stale temporaries of target are removed, not those of the link, because the temporaries
    // are created beside target.
    removeStaleTemporaries(target);
    static std::atomic<unsigned> counter{0};
    std::string temp;
    int fd = -1;
    // O_EXCL never opens an existing file. On EEXIST the next counter value is tried, up to 100
    // names; any other error stops at once.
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
    // The new file takes the old one's permission bits, so the replacement does not change who may
    // read it.
    if (exists && ::fchmod(fd, st.st_mode & 07777) != 0) return abandon(errno);
    std::size_t done = 0;
    // write may write fewer bytes than asked, so the loop continues from done; a return of 0 is
    // treated as EIO so the loop cannot spin forever.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return abandon(n < 0 ? errno : EIO);
        done += static_cast<std::size_t>(n);
    }
    // The data reaches the disk before the rename, so a crash leaves either the whole old file or
    // the whole new one.
    if (::fsync(fd) != 0) return abandon(errno);
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return failure("Cannot write", path, err);
    }
    // rename replaces target in one step; on failure the temporary is removed and the old file
    // stays.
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

// The encoding is remembered only after a successful write, so a failed save does not change how
// the file is read next time.
IniResult saveIniFile(const std::string& path, const IniFile& ini) {
    IniResult r = writeFileAtomically(path, ini.bytes());
    if (r) remembered().keep(path, ini.encoding());
    return r;
}

IniFile readSettingsFile(const std::string& path) {
    IniFile ini;
    bool existed = false;
    if (!loadIniFile(path, ini, &existed)) return IniFile();
    // Writing back an unchanged file changes nothing; only a missing file is created.
    if (!existed) writeFileAtomically(path, {});
    return ini;
}

// setKeys changes only the copy in memory. When any write was refused, the function returns before
// saving, so a refused value never leaves the file half changed.
IniResult writeSettingsFile(const std::string& path, const std::function<void(IniFile&)>& setKeys) {
    IniFile ini;
    if (IniResult r = loadIniFile(path, ini); !r) return r;
    setKeys(ini);
    if (!ini.writeError().empty()) return {false, "Cannot write " + path + ": " + ini.writeError()};
    return saveIniFile(path, ini);
}

}  // namespace zq2
