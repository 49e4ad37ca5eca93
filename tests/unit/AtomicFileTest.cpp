// Whole-or-nothing file writes: the target holds all the bytes or is left as it was, with no
// temporary file left behind, on a full and on a read-only file system too.
#include "platform/AtomicFile.h"
#include "tests/support/MountedFolder.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

namespace {

// Counts whatever lies directly in the folder under any name, so a leftover temporary file shows
// up without its name being known.
int entries(const std::string& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

// The mask drops the file type bits and keeps the permission bits with setuid, setgid and sticky.
// The zeroed struct makes a missing file read as 0, which matches none of the modes expected here.
mode_t permissionsOf(const std::string& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

} // namespace

TEST(AtomicFileTest, WritesReplacesOrKeepsAnExistingFile) {
    TempDir folder;
    const std::string path = folder.file("picture.png");
    int error = 0;
    ASSERT_TRUE(writeFileAtomically(path, "first", {}, error));
    EXPECT_EQ(readFile(path), "first");

    AtomicFileOptions keep;
    keep.existing = ExistingFile::keep;
    // Keeping an existing file counts as a failure with EEXIST, so a caller can tell that its own
    // bytes were not written.
    EXPECT_FALSE(writeFileAtomically(path, "second", keep, error));
    EXPECT_EQ(error, EEXIST);
    EXPECT_EQ(readFile(path), "first");

    ASSERT_TRUE(writeFileAtomically(path, "third", {}, error));
    EXPECT_EQ(readFile(path), "third");
    ASSERT_TRUE(writeFileAtomically(folder.file("empty"), "", {}, error));
    EXPECT_EQ(readFile(folder.file("empty")), "");
    // The two entries are picture.png and empty, after three successful writes and one refused.
    EXPECT_EQ(entries(folder.path()), 2) << "a temporary file was left";
}

TEST(AtomicFileTest, GivesExactPermissionsOrTheUmasksDefault) {
    TempDir folder;
    int error = 0;
    AtomicFileOptions executable;
    executable.permissions = 0751;
    ASSERT_TRUE(writeFileAtomically(folder.file("program"), "bytes", executable, error));
    EXPECT_EQ(permissionsOf(folder.file("program")), 0751u);

    // Without explicit permissions the mode is 0666 less the umask: 0666 & ~027 = 0640. umask
    // returns the former mask, which is kept so that it can be put back.
    const mode_t mask = umask(027);
    ASSERT_TRUE(writeFileAtomically(folder.file("plain"), "bytes", {}, error));
    umask(mask);
    EXPECT_EQ(permissionsOf(folder.file("plain")), 0640u);
}

TEST(AtomicFileTest, AFullOrReadOnlyFolderLeavesTheTargetAsItWas) {
    MountedFolder folder(64 * 1024);
    ASSERT_TRUE(folder.ready()) << "mounting a tmpfs needs root";
    const std::string path = folder.file("copy");
    int error = 0;
    ASSERT_TRUE(writeFileAtomically(path, "old", {}, error));
    ASSERT_TRUE(folder.fill());

    // The 32 KiB are half the size the folder was made with, so it is the filling before that
    // makes this write run out of space.
    EXPECT_FALSE(writeFileAtomically(path, std::string(32 * 1024, 'n'), {}, error));
    EXPECT_EQ(error, ENOSPC);
    EXPECT_EQ(readFile(path), "old");
    EXPECT_FALSE(writeFileAtomically(folder.file("new"), std::string(8192, 'n'), {}, error));
    EXPECT_FALSE(fileExists(folder.file("new")));
    // One entry is copy. The other cannot be new, whose absence was just checked.
    EXPECT_EQ(entries(folder.path()), 2) << "a temporary file was left";

    ASSERT_TRUE(folder.makeReadOnly());
    EXPECT_FALSE(writeFileAtomically(path, "x", {}, error));
    // The folder was filled earlier, yet the reason expected now is EROFS and not ENOSPC.
    EXPECT_EQ(error, EROFS);
    EXPECT_EQ(readFile(path), "old");
}

TEST(AtomicFileTest, AMissingFolderFailsWithItsReason) {
    TempDir folder;
    int error = 0;
    // Neither no nor no/such exists. The write does not create parent folders but reports ENOENT.
    EXPECT_FALSE(writeFileAtomically(folder.file("no/such/file"), "x", {}, error));
    EXPECT_EQ(error, ENOENT);
}
