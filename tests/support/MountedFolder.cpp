#include "tests/support/MountedFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

MountedFolder::MountedFolder(unsigned long bytes) {
    if (folder_.path().empty())
        return;
    const std::string options = "size=" + std::to_string(bytes);
    mounted_ = mount("tmpfs", folder_.path().c_str(), "tmpfs", 0, options.c_str()) == 0;
}

MountedFolder::~MountedFolder() {
    // Lazily, so a file a test left open cannot keep the mount (and the folder) alive.
    if (mounted_)
        umount2(folder_.path().c_str(), MNT_DETACH);
}

bool MountedFolder::fill(const std::string& name) {
    const int fd = open(file(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const std::string block(4096, 'x');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    // The last partial block, byte by byte.
    while (write(fd, "x", 1) == 1) {
    }
    const bool full = errno == ENOSPC;
    close(fd);
    return full;
}

bool MountedFolder::makeReadOnly() {
    return mounted_ &&
           mount(nullptr, folder_.path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}
