// A folder of its own file system for tests of full disks and read-only folders: a small tmpfs
// mounted on a temporary folder (the tests run as root, who ignores file permissions, so only a
// real read-only or full file system shows how a write fails). Unmounted and removed at the end.
#pragma once

#include "tests/support/TestFiles.h"

#include <string>

class MountedFolder {
public:
    // A tmpfs of the given size in bytes; ready() is false when it could not be mounted.
    explicit MountedFolder(unsigned long bytes = 64 * 1024);
    ~MountedFolder();
    MountedFolder(const MountedFolder&) = delete;
    MountedFolder& operator=(const MountedFolder&) = delete;

    bool ready() const { return mounted_; }
    const std::string& path() const { return folder_.path(); }
    std::string file(const std::string& name) const { return folder_.file(name); }
    // Fills the file system to its last byte with a file of this name.
    bool fill(const std::string& name = "filler");
    // Remounts it read-only; what it holds stays readable.
    bool makeReadOnly();

private:
    TempDir folder_;
    bool mounted_ = false;
};
