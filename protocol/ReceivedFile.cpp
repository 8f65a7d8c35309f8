/*
 * Opens a temporary file with O_EXCL under a unique name in the same folder, writes everything,
 * fsyncs, closes, then renames it over the final name. Any failure once the temporary exists
 * closes and unlinks it and returns one message naming the final path and the errno text.
 */
#include "protocol/ReceivedFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

namespace zq2 {

namespace {

std::string failure(const std::string& path, int err) {
    return "Cannot write " + path + ": " + std::generic_category().message(err);
}

}  // namespace

std::string writeReceivedFile(const std::string& folder, const std::string& name,
                              std::string_view bytes) {
    const std::string path = folder + name;
    // A name such as "a/b.jpg", "." or ".." returns an EINVAL message before anything is created.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return failure(path, EINVAL);
    static std::atomic<unsigned> counter{0};
    std::string temp;
    int fd = -1;
    // Temporary names carry the process id and a process-wide counter; EEXIST moves to the next
    // number, up to 100 tries, while any other error stops at once.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = folder + "." + name + ".tmp" + std::to_string(::getpid()) + "-" +
               std::to_string(counter++);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return failure(path, errno);
    auto abandon = [&](int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return failure(path, err);
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write that returns 0 is reported as EIO rather than looping forever.
        if (n <= 0) return abandon(n < 0 ? errno : EIO);
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) return abandon(errno);
    const int closed = ::close(fd);
    // fd is cleared before the check, so abandon does not close the descriptor a second time.
    fd = -1;
    if (closed != 0) return abandon(errno);
    // rename replaces a link of that name itself: nothing outside the folder is touched.
    if (::rename(temp.c_str(), path.c_str()) != 0) return abandon(errno);
    return {};
}

}  // namespace zq2
