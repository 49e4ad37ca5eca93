/*
 * Fills a uniquely named temporary file, then sets it in place of the target by a rename.
 * Permissions, contents and sync must all succeed, and the file be closed, before the rename is
 * tried. A failure after the temporary exists removes it and reports the errno of the first
 * failing step.
 */
#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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

mode_t defaultPermissions() {
    // umask can be read only by setting it, hence the immediate restore; a mask of 022 gives 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// The temporary file's name starts with "." in the target's folder: hidden, and on the same
// file system, so the rename cannot copy.
std::string temporaryPattern(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return folder + "." + name + ".XXXXXX";
}

bool moveIntoPlace(const std::string& temporary, const std::string& path, ExistingFile existing) {
    if (existing == ExistingFile::replace)
        return std::rename(temporary.c_str(), path.c_str()) == 0;
    // The kernel checks for an existing target and renames in one step, so no file can slip in
    // between.
    return renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0;
}

} // namespace

bool writeFileAtomically(const std::string& path, const std::string& bytes,
                         const AtomicFileOptions& options, int& error) {
    std::string temporary = temporaryPattern(path);
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error = errno;
        return false;
    }
    const mode_t permissions = options.permissions ? *options.permissions : defaultPermissions();
    bool written = fchmod(fd, permissions) == 0 && writeAll(fd, bytes) && fsync(fd) == 0;
    // Saved before close, which may overwrite errno; its own error counts only if nothing failed
    // earlier.
    error = errno;
    if (close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && moveIntoPlace(temporary, path, options.existing))
        return true;
    if (written)
        error = errno;
    unlink(temporary.c_str());
    return false;
}
