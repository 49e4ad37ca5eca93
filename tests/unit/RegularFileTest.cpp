// Reading files that someone else put at a path: whole regular files up to a limit, or handed on
// in pieces as they are read, with FIFOs, folders and missing files refused at once and nothing
// read past the limit's first extra byte.
#include "platform/RegularFile.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

TEST(RegularFileTest, ReadsAWholeFileUpToItsLimit) {
    TempDir folder;
    const std::string path = folder.file("text");
    const std::string bytes(200000, 'x');
    ASSERT_TRUE(writeFile(path, bytes));
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    RegularFile file;
    int error = 0;
    ASSERT_EQ(readRegularFile(path, bytes.size(), file, error), FileRead::done);
    EXPECT_EQ(file.bytes, bytes);
    EXPECT_EQ(file.permissions, 0640u);

    RegularFile shorter;
    shorter.bytes = "untouched";
    EXPECT_EQ(readRegularFile(path, bytes.size() - 1, shorter, error), FileRead::overLimit);
    EXPECT_EQ(shorter.bytes, "untouched");

    // A sparse file far past the limit is refused by its size, before any of it is read.
    ASSERT_EQ(truncate(path.c_str(), 1L << 40), 0);
    EXPECT_EQ(readRegularFile(path, bytes.size(), shorter, error), FileRead::overLimit);

    ASSERT_TRUE(writeFile(path, ""));
    ASSERT_EQ(readRegularFile(path, 0, file, error), FileRead::done);
    EXPECT_EQ(file.bytes, "");
}

TEST(RegularFileTest, ReadsFilesThatClaimNoSize) {
    // /proc files say they are empty and are not.
    RegularFile file;
    int error = 0;
    ASSERT_EQ(readRegularFile("/proc/self/status", 1 << 20, file, error), FileRead::done);
    EXPECT_NE(file.bytes.find("Name:"), std::string::npos);
    EXPECT_EQ(readRegularFile("/proc/self/status", 10, file, error), FileRead::overLimit);
}

TEST(RegularFileTest, RefusesWhatIsNoRegularFileWithoutWaiting) {
    TempDir folder;
    const std::string fifo = folder.file("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    RegularFile file;
    int error = 0;
    // No writer ever opens the FIFO: a blocking open would never return.
    EXPECT_EQ(readRegularFile(fifo, 100, file, error), FileRead::notRegularFile);
    EXPECT_EQ(fileReadReason(FileRead::notRegularFile, 0), "not a regular file");

    EXPECT_EQ(readRegularFile(folder.path(), 100, file, error), FileRead::failed);
    EXPECT_EQ(error, EISDIR);
    EXPECT_EQ(readRegularFile(folder.file("missing"), 100, file, error), FileRead::failed);
    EXPECT_EQ(error, ENOENT);
    EXPECT_EQ(fileReadReason(FileRead::failed, ENOENT), "No such file or directory");
}

TEST(RegularFileTest, HandsTheBytesOnInPiecesAsTheyAreRead) {
    struct Pieces {
        std::vector<std::size_t> sizes;
        std::string bytes;
        // Pieces wanted at the most; the read ends once they are taken.
        int wanted = -1;
        FileRead read(const std::string& path, std::size_t limit) {
            int error = 0;
            return readRegularFile(
                path, limit, [this](std::size_t size) { sizes.push_back(size); },
                [this](const char* piece, std::size_t count) {
                    bytes.append(piece, count);
                    return --wanted != 0;
                },
                error);
        }
    };
    TempDir folder;
    const std::string path = folder.file("text");
    std::string content;
    for (int i = 0; i < 300000; ++i)
        content.push_back(static_cast<char>(i * 7));
    ASSERT_TRUE(writeFile(path, content));
    Pieces whole;
    ASSERT_EQ(whole.read(path, content.size()), FileRead::done);
    EXPECT_TRUE(whole.bytes == content);
    EXPECT_EQ(whole.sizes, (std::vector<std::size_t>{content.size()}));

    // A file that claims no size is read all the same, up to the byte past the limit.
    Pieces proc;
    ASSERT_EQ(proc.read("/proc/self/status", 1 << 20), FileRead::done);
    EXPECT_EQ(proc.sizes, (std::vector<std::size_t>{0}));
    EXPECT_NE(proc.bytes.find("Name:"), std::string::npos);
    Pieces cut;
    EXPECT_EQ(cut.read("/proc/self/status", 10), FileRead::overLimit);
    EXPECT_EQ(cut.bytes.size(), 11u);

    // A reader that wants no more after the first piece ends the read there.
    Pieces first;
    first.wanted = 1;
    ASSERT_EQ(first.read(path, content.size()), FileRead::done);
    EXPECT_GT(first.bytes.size(), 0u);
    EXPECT_LT(first.bytes.size(), content.size());
    EXPECT_TRUE(first.bytes == content.substr(0, first.bytes.size()));

    // Refused before anything is read: a FIFO without writer, a file whose size passes the limit.
    ASSERT_EQ(mkfifo(folder.file("fifo").c_str(), 0600), 0);
    Pieces fifo, longer;
    EXPECT_EQ(fifo.read(folder.file("fifo"), 100), FileRead::notRegularFile);
    EXPECT_EQ(longer.read(path, content.size() - 1), FileRead::overLimit);
    for (const Pieces* refused : {&fifo, &longer}) {
        EXPECT_TRUE(refused->sizes.empty());
        EXPECT_EQ(refused->bytes, "");
    }
}

TEST(RegularFileTest, TellsWhetherANameIsTaken) {
    TempDir folder;
    EXPECT_FALSE(pathExists(folder.file("name")));
    ASSERT_TRUE(writeFile(folder.file("name"), "x"));
    EXPECT_TRUE(pathExists(folder.file("name")));
    ASSERT_EQ(symlink("nowhere", folder.file("link").c_str()), 0);
    EXPECT_TRUE(pathExists(folder.file("link"))) << "a dangling link holds its name";
    EXPECT_TRUE(pathExists(folder.path()));
}
