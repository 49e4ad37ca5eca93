#include "platform/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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

// The bytes of one read call.
constexpr std::size_t readBlock = 1 << 16;

// Opens path without blocking, hands what fstat says to opened, then reads at most limit + 1
// bytes and hands them to take as they come, until take wants no more.
FileRead readPieces(const std::string& path, std::size_t limit,
                    const std::function<void(const struct stat&)>& opened,
                    const std::function<bool(const char*, std::size_t)>& take, int& error) {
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
    opened(status);
    // One byte past the limit tells a file that is too long, whatever its size claims.
    const std::size_t wanted = limit == static_cast<std::size_t>(-1) ? limit : limit + 1;
    std::vector<char> buffer(readBlock);
    std::size_t done = 0;
    while (done < wanted) {
        const ssize_t n = read(fd.get(), buffer.data(), std::min(buffer.size(), wanted - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = errno;
            return FileRead::failed;
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
        if (!take(buffer.data(), static_cast<std::size_t>(n)))
            break;
    }
    return done > limit ? FileRead::overLimit : FileRead::done;
}

} // namespace

FileRead readRegularFile(const std::string& path, std::size_t limit, RegularFile& file,
                         int& error) {
    std::string bytes;
    mode_t permissions = 0;
    const FileRead result = readPieces(
        path, limit,
        [&](const struct stat& status) {
            permissions = status.st_mode & 07777;
            // A first guess, which a file that lies about its size (in /proc) still corrects.
            bytes.reserve(static_cast<std::size_t>(status.st_size));
        },
        [&](const char* piece, std::size_t count) {
            bytes.append(piece, count);
            return true;
        },
        error);
    if (result == FileRead::done) {
        file.bytes.swap(bytes);
        file.permissions = permissions;
    }
    return result;
}

FileRead readRegularFile(const std::string& path, std::size_t limit,
                         const std::function<void(std::size_t)>& sized,
                         const std::function<bool(const char*, std::size_t)>& take, int& error) {
    return readPieces(
        path, limit,
        [&](const struct stat& status) { sized(static_cast<std::size_t>(status.st_size)); }, take,
        error);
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
