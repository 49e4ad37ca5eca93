#include "platform/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor on every way out of a read.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// A first guess at the buffer, which a file that lies about its size (in /proc) still corrects.
constexpr std::size_t readBlock = 1 << 16;

} // namespace

FileRead readRegularFile(const std::string& path, std::size_t limit, RegularFile& file,
                         int& error) {
    // O_NONBLOCK: a FIFO with no writer must not hold the caller up before fstat can refuse it.
    const Descriptor fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        error = errno;
        return FileRead::failed;
    }
    struct stat status {};
    if (fstat(fd.get(), &status) != 0) {
        error = errno;
        return FileRead::failed;
    }
    if (!S_ISREG(status.st_mode)) {
        error = S_ISDIR(status.st_mode) ? EISDIR : 0;
        return error != 0 ? FileRead::failed : FileRead::notRegularFile;
    }
    if (static_cast<std::size_t>(status.st_size) > limit)
        return FileRead::overLimit;
    // One byte past the limit tells a file that is too long, whatever its size claims.
    const std::size_t wanted = limit == static_cast<std::size_t>(-1) ? limit : limit + 1;
    std::string bytes;
    bytes.resize(std::min(wanted, static_cast<std::size_t>(status.st_size) + readBlock));
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (done == wanted)
                break;
            bytes.resize(std::min(wanted, done + std::max(done, readBlock)));
        }
        const ssize_t n = read(fd.get(), &bytes[done], bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = errno;
            return FileRead::failed;
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    if (done > limit)
        return FileRead::overLimit;
    bytes.resize(done);
    file.bytes.swap(bytes);
    file.permissions = status.st_mode & 07777;
    return FileRead::done;
}

std::string fileReadReason(FileRead result, int error) {
    switch (result) {
    case FileRead::done:
        return "";
    case FileRead::failed:
        return std::strerror(error);
    case FileRead::notRegularFile:
        return "not a regular file";
    case FileRead::overLimit:
        return "too long to read";
    }
    return "";
}

bool pathExists(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
}
