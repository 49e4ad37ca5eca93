#include "platform/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How often a hidden name is tried before the write gives up (EEXIST).
constexpr int hiddenNameAttempts = 100;

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        // A write of 0 bytes sets no errno, and retrying it could loop forever.
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The exact permissions, all the bytes, and all of them on disk; false with errno set.
bool writeContents(int fd, const std::string& bytes, mode_t permissions) {
    return fchmod(fd, permissions) == 0 && writeAll(fd, bytes) && fsync(fd) == 0;
}

mode_t defaultPermissions() {
    // umask can be read only by setting it, hence the immediate restore; a mask of 022 gives 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// The folder that holds the target, where its file is made: on the same file system, so
// giving it its name never copies.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Hidden temporary names start with "." and the target's name in the target's folder.
std::string hiddenPrefix(const std::string& path) {
    const std::size_t start = path.rfind('/') + 1; // 0 when there is no slash
    return path.substr(0, start) + "." + path.substr(start) + ".";
}

bool linkThroughProc(const std::string& procPath, const std::string& name) {
    return linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// linkat never replaces, so a name that another writer (or a killed one) holds is passed by.
bool linkUnderHiddenName(const std::string& procPath, const std::string& path,
                         std::string& hidden) {
    static std::atomic<unsigned> counter{0};
    const std::string prefix = hiddenPrefix(path) + std::to_string(getpid()) + ".";
    for (int attempt = 0; attempt < hiddenNameAttempts; ++attempt) {
        hidden = prefix + std::to_string(counter++);
        if (linkThroughProc(procPath, hidden))
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// Gives the complete unnamed file the target's name; false with errno set.
bool nameUnnamedFile(const std::string& procPath, const std::string& path, ExistingFile existing) {
    if (existing == ExistingFile::keep)
        return linkThroughProc(procPath, path);
    std::string hidden;
    if (!linkUnderHiddenName(procPath, path, hidden))
        return false;
    if (std::rename(hidden.c_str(), path.c_str()) == 0)
        return true;
    const int renameError = errno;
    unlink(hidden.c_str());
    errno = renameError;
    return false;
}

enum class Written { done, failed, noUnnamedFile };

Written writeUnnamedFile(const std::string& path, const std::string& bytes, ExistingFile existing,
                         mode_t permissions, int& error) {
    const int fd = open(folderOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, permissions);
    if (fd < 0) {
        error = errno;
        // EISDIR: a kernel that does not know O_TMPFILE; EOPNOTSUPP, EINVAL: a file system
        // without it; EPERM: what ext4 says in a folder that was removed, where a named file
        // gives the true reason (ENOENT there, EPERM again where the folder refuses the writer).
        const bool tryNamed =
            error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == EPERM;
        return tryNamed ? Written::noUnnamedFile : Written::failed;
    }
    // Without /proc the file could never get its name: fall back before writing anything.
    const std::string procPath = "/proc/self/fd/" + std::to_string(fd);
    if (access(procPath.c_str(), F_OK) != 0) {
        close(fd);
        return Written::noUnnamedFile;
    }
    const bool written =
        writeContents(fd, bytes, permissions) && nameUnnamedFile(procPath, path, existing);
    error = errno;
    // fsync has reported any write error, and a named file cannot be taken back: a late
    // error of close changes nothing.
    close(fd);
    return written ? Written::done : Written::failed;
}

// The fallback: a hidden named file that is renamed into place once complete.
bool writeNamedTemporary(const std::string& path, const std::string& bytes, ExistingFile existing,
                         mode_t permissions, int& error) {
    std::string temporary = hiddenPrefix(path) + "XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error = errno;
        return false;
    }
    bool written = writeContents(fd, bytes, permissions);
    error = errno;
    if (close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written) {
        const bool moved = existing == ExistingFile::replace
                               ? std::rename(temporary.c_str(), path.c_str()) == 0
                               : renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(),
                                           RENAME_NOREPLACE) == 0;
        if (moved)
            return true;
        error = errno;
    }
    unlink(temporary.c_str());
    return false;
}

} // namespace

bool writeFileAtomically(const std::string& path, const std::string& bytes,
                         const AtomicFileOptions& options, int& error) {
    const mode_t permissions = options.permissions ? *options.permissions : defaultPermissions();
    const Written unnamed = writeUnnamedFile(path, bytes, options.existing, permissions, error);
    if (unnamed != Written::noUnnamedFile)
        return unnamed == Written::done;
    return writeNamedTemporary(path, bytes, options.existing, permissions, error);
}
