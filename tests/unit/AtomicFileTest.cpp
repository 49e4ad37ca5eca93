// Whole-or-nothing file writes: the target holds all the bytes or is left as it was, with no
// temporary file left behind, on a full and on a read-only file system, by a writer killed at
// any moment, and where /proc is missing and a named temporary file must stand in.
#include "platform/AtomicFile.h"
#include "tests/support/MountedFolder.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Large enough that writing it takes a while, so that kills can land in the middle.
const std::string& largeContents() {
    static const std::string bytes = [] {
        std::string pattern(32 << 20, '\0');
        for (std::size_t i = 0; i < pattern.size(); ++i)
            pattern[i] = static_cast<char>('a' + i % 23);
        return pattern;
    }();
    return bytes;
}

std::vector<std::string> names(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
}

// The /proc link of a file in folder that the child holds open, or "".
std::string openFileOf(pid_t child, const std::string& folder) {
    const std::string fds = "/proc/" + std::to_string(child) + "/fd";
    std::error_code gone; // the child may end while its files are listed
    for (const auto& entry : std::filesystem::directory_iterator(fds, gone)) {
        if (std::filesystem::read_symlink(entry.path(), gone).string().rfind(folder + "/", 0) == 0)
            return entry.path().string();
    }
    return "";
}

// A file without a name shows in /proc as "#inode (deleted)".
bool isUnnamedFile(const std::string& link, const std::string& folder) {
    std::error_code gone;
    const std::string target = std::filesystem::read_symlink(link, gone).string();
    const std::string deleted = " (deleted)";
    return target.rfind(folder + "/#", 0) == 0 && target.size() > deleted.size() &&
           target.compare(target.size() - deleted.size(), deleted.size(), deleted) == 0;
}

// Forks a child that runs before() and then writes bytes to path; it never returns.
pid_t startWriter(
    const std::string& path, ExistingFile existing, const std::function<void()>& before = [] {}) {
    const pid_t child = fork();
    if (child == 0) {
        before();
        AtomicFileOptions options;
        options.existing = existing;
        int error = 0;
        _exit(writeFileAtomically(path, largeContents(), options, error) ? 0 : 1);
    }
    return child;
}

void stopHere(int) {
    raise(SIGSTOP);
}

// Runs body in a forked child and gives back the text it returned, through a pipe.
std::string inChild(const std::function<std::string()>& body) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const std::string text = body();
        const bool sent =
            write(pipeEnds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        _exit(sent ? 0 : 1);
    }
    close(pipeEnds[1]);
    std::string text;
    char block[256];
    for (ssize_t n; (n = read(pipeEnds[0], block, sizeof block)) > 0;)
        text.append(block, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : "the child failed: " + text;
}

// Covers /proc with an empty tmpfs in a mount namespace of the calling process's own.
bool hideProc() {
    return unshare(CLONE_NEWNS) == 0 &&
           mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount("tmpfs", "/proc", "tmpfs", 0, "size=4k") == 0;
}

int entries(const std::string& folder) {
    return static_cast<int>(names(folder).size());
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

TEST(AtomicFileTest, AFolderRemovedUnderTheWriterFailsAsMissing) {
    TempDir folder;
    const std::string removed = folder.file("removed");
    // The working folder is the process's own: this runs in a child.
    const std::string results = inChild([&removed] {
        if (mkdir(removed.c_str(), 0755) != 0 || chdir(removed.c_str()) != 0 ||
            rmdir(removed.c_str()) != 0)
            return std::string("cannot work in a removed folder");
        std::string lines;
        for (const ExistingFile existing : {ExistingFile::replace, ExistingFile::keep}) {
            AtomicFileOptions options;
            options.existing = existing;
            int error = 0;
            lines += writeFileAtomically("picture.png", "x", options, error)
                         ? "written\n"
                         : std::string(std::strerror(error)) + "\n";
        }
        return lines;
    });
    const std::string missing = std::string(std::strerror(ENOENT)) + "\n";
    EXPECT_EQ(results, missing + missing);
    EXPECT_EQ(entries(folder.path()), 0);
}

TEST(AtomicFileTest, AWriterKilledMidWriteLeavesOnlyTheOldFile) {
    const std::string& bytes = largeContents();
    for (const ExistingFile existing : {ExistingFile::replace, ExistingFile::keep}) {
        TempDir folder;
        const std::string path = folder.file("target");
        ASSERT_TRUE(writeFile(path, "old"));
        // The child stops itself at its first write past half the file, and is killed there.
        const pid_t child = startWriter(path, existing, [&bytes] {
            signal(SIGXFSZ, stopHere);
            const rlimit half{bytes.size() / 2, bytes.size() / 2};
            setrlimit(RLIMIT_FSIZE, &half);
        });
        ASSERT_GT(child, 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
        ASSERT_TRUE(WIFSTOPPED(status)) << "the child ended with status " << status;

        const std::string writing = openFileOf(child, folder.path());
        EXPECT_TRUE(isUnnamedFile(writing, folder.path())) << writing;
        struct stat written {};
        EXPECT_EQ(stat(writing.c_str(), &written), 0);
        EXPECT_EQ(static_cast<std::size_t>(written.st_size), bytes.size() / 2);
        kill(child, SIGKILL);
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

        EXPECT_EQ(names(folder.path()), std::vector<std::string>{"target"});
        EXPECT_EQ(readFile(path), "old");
    }
}

TEST(AtomicFileTest, AWriterKilledAtAnyMomentLeavesOnlyWholeFiles) {
    const std::string& bytes = largeContents();
    constexpr int rounds = 12;
    for (const ExistingFile existing : {ExistingFile::replace, ExistingFile::keep}) {
        const bool replace = existing == ExistingFile::replace;
        TempDir folder;
        const std::string path = folder.file("target");
        // One undisturbed write shows how long a write takes here, to spread the kills over it
        // and past its end.
        int error = 0;
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(writeFileAtomically(folder.file("timed"), bytes, {}, error));
        const auto writeTime = std::chrono::steady_clock::now() - start;
        std::filesystem::remove(folder.file("timed"));

        for (int round = 0; round < rounds; ++round) {
            // replace writes over an old file, keep makes a new one.
            std::filesystem::remove(path);
            if (replace) {
                ASSERT_TRUE(writeFile(path, "old"));
            }
            const pid_t child = startWriter(path, existing);
            ASSERT_GT(child, 0);
            int status = 0;
            bool ended = false;
            while (!ended && openFileOf(child, folder.path()).empty())
                ended = waitpid(child, &status, WNOHANG) == child;
            if (!ended) {
                std::this_thread::sleep_for(writeTime * round / (rounds - 3));
                kill(child, SIGKILL);
                ASSERT_EQ(waitpid(child, &status, 0), child);
            }

            const std::string target = fileExists(path) ? readFile(path) : "";
            if (replace)
                EXPECT_TRUE(target == "old" || target == bytes) << "round " << round;
            else
                EXPECT_TRUE(!fileExists(path) || target == bytes) << "round " << round;
            for (const std::string& name : names(folder.path())) {
                if (name == "target")
                    continue;
                // A kill between link and rename leaves the whole new file under a hidden name.
                const bool hiddenWholeCopy = replace && name.rfind(".target.", 0) == 0 &&
                                             readFile(folder.file(name)) == bytes;
                EXPECT_TRUE(hiddenWholeCopy) << name << " was left in round " << round;
                std::filesystem::remove(folder.file(name));
            }
        }
    }
}

TEST(AtomicFileTest, WithoutProcANamedTemporaryFileWritesWholeOrNothing) {
    TempDir folder;
    const std::string path = folder.file("target");
    ASSERT_TRUE(writeFile(path, "old"));
    ASSERT_TRUE(std::filesystem::create_directory(folder.file("folder")));
    MountedFolder full(64 * 1024);
    ASSERT_TRUE(full.ready()) << "mounting a tmpfs needs root";
    ASSERT_TRUE(writeFile(full.file("copy"), "old"));
    ASSERT_TRUE(full.fill());
    MountedFolder readOnly(64 * 1024);
    ASSERT_TRUE(readOnly.ready());
    ASSERT_TRUE(readOnly.makeReadOnly());

    AtomicFileOptions replace;
    replace.permissions = 0640;
    AtomicFileOptions keep;
    keep.existing = ExistingFile::keep;
    struct Case {
        std::string path, bytes;
        AtomicFileOptions options;
    };
    const Case cases[] = {
        {path, "new", replace},
        {path, "kept?", keep},
        {folder.file("fresh"), "fresh", keep},
        {folder.file("folder"), "over a folder", replace},
        {full.file("copy"), std::string(32 * 1024, 'n'), replace},
        {readOnly.file("copy"), "x", replace},
    };
    // Each write's result and errno, one line each, after a line that says /proc is hidden.
    const std::string results = inChild([&cases] {
        if (!hideProc())
            return std::string("cannot hide /proc: ") + std::strerror(errno);
        std::string lines = access("/proc/self/fd", F_OK) == 0 ? "/proc shows\n" : "hidden\n";
        for (const Case& c : cases) {
            int error = 0;
            const bool written = writeFileAtomically(c.path, c.bytes, c.options, error);
            lines += written ? "written\n" : std::string(std::strerror(error)) + "\n";
        }
        return lines;
    });
    EXPECT_EQ(results, std::string("hidden\nwritten\n") + std::strerror(EEXIST) + "\nwritten\n" +
                           std::strerror(EISDIR) + "\n" + std::strerror(ENOSPC) + "\n" +
                           std::strerror(EROFS) + "\n");

    EXPECT_EQ(readFile(path), "new");
    EXPECT_EQ(permissionsOf(path), 0640u);
    EXPECT_EQ(readFile(folder.file("fresh")), "fresh");
    EXPECT_EQ(names(folder.path()), (std::vector<std::string>{"folder", "fresh", "target"}));
    EXPECT_EQ(entries(folder.file("folder")), 0);
    EXPECT_EQ(readFile(full.file("copy")), "old");
    EXPECT_EQ(names(full.path()), (std::vector<std::string>{"copy", "filler"}));
    EXPECT_EQ(names(readOnly.path()), std::vector<std::string>{});
}
