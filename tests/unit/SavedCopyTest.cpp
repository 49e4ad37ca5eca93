// Save of the note program: the copy's name, the recording written over the area after the
// locator, which file is read as the program, and copies that are written whole or not at all.
#include "demos/note/SavedCopy.h"
#include "demos/note/RecordingArea.h"
#include "tests/support/MountedFolder.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A stand-in program file: a head, the locator, an area of stale bytes and a tail.
std::string fakeProgram(const std::string& head = "head", const std::string& tail = "tail") {
    // The stale bytes are not zero, so any that a save fails to overwrite show up against the
    // zeros expected after the events.
    return head + recordingLocator() + std::string(recordingAreaSize, '\x7e') + tail;
}

// A recorder that has taken in three keys: h, i and a carriage return. It keeps a pointer to the
// editor beside it, so the editor is declared first and is built before it and destroyed after it.
struct Recording {
    Recording() {
        recorder.record();
        for (const char c : std::string("hi\r"))
            recorder.key(c);
    }
    TextEditor editor{nullptr};
    KeystrokeRecorder recorder{&editor, nullptr, 0};
};

// The area as Save must write it: the events, then zeros.
std::string storedArea(const KeystrokeRecorder& recorder) {
    std::string area(recorder.events().begin(), recorder.events().end());
    area.resize(recordingAreaSize, '\0');
    return area;
}

// The mask drops the file type and keeps the permission, set-id and sticky bits. If stat fails,
// the zeroed structure makes the result 0.
mode_t permissionsOf(const std::string& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

// Counts hidden files too, so a temporary file left by a save raises the number. Subfolders are
// not entered.
int entries(const std::string& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

} // namespace

TEST(SavedCopyTest, TheCopyIsNamedAfterThePathsLastPart) {
    // Only '/' separates parts: the path with backslashes is one whole name. A name that already
    // starts with an underscore gets another, so saving from a copy does not aim at the copy
    // itself.
    const std::pair<const char*, const char*> names[] = {
        {"/usr/local/bin/note", "_note"},
        {"./note", "_note"},
        {"note", "_note"},
        {"/tmp/run/_note", "__note"},
        {"C:\\demo\\note.exe", "_C:\\demo\\note.exe"},
    };
    for (const auto& [path, name] : names)
        EXPECT_EQ(savedCopyName(path), name) << path;
}

TEST(SavedCopyTest, StoresTheRecordingAfterTheFirstLocatorOnly) {
    Recording r;
    // The second locator starts right after the first one's area, so writing even one byte too
    // many would damage it.
    std::string bytes = fakeProgram("head", recordingLocator() + "tail");
    ASSERT_TRUE(storeRecording(bytes, r.recorder));
    EXPECT_EQ(bytes,
              "head" + recordingLocator() + storedArea(r.recorder) + recordingLocator() + "tail");

    // The area may end with the file, but not run past it.
    std::string exact = fakeProgram("", "");
    EXPECT_TRUE(storeRecording(exact, r.recorder));
    // No locator at all, an area cut short, and a locator with nothing after it. The bytes must
    // come back unchanged, so the fit has to be checked before anything is written.
    for (const std::string& unfit :
         {std::string("no locator here"), fakeProgram("", "").substr(0, 8 + recordingAreaSize - 1),
          recordingLocator()}) {
        std::string copy = unfit;
        EXPECT_FALSE(storeRecording(copy, r.recorder)) << unfit.size();
        EXPECT_EQ(copy, unfit);
    }
}

TEST(SavedCopyTest, ReadsTheGivenPathOrElseTheRunningExecutable) {
    TempDir folder;
    const std::string program = folder.file("note");
    ASSERT_TRUE(writeFile(program, fakeProgram()));
    // The copy is its saver's: the set-user-ID bit is not carried over.
    ASSERT_EQ(chmod(program.c_str(), 04751), 0);
    ProgramFile file;
    int error = 0;
    ASSERT_TRUE(readProgramFile(program, file, error));
    EXPECT_EQ(file.path, program);
    EXPECT_EQ(file.bytes, fakeProgram());
    EXPECT_EQ(file.permissions, 0751u);

    // A bare name was looked up on PATH, so it names no file here; a missing path, a folder, a
    // FIFO (which must not hold Save up) or a file far larger than a program is no program file
    // either.
    const std::string ownBytes = readFile("/proc/self/exe");
    ASSERT_FALSE(ownBytes.empty());
    ASSERT_EQ(mkfifo(folder.file("pipe").c_str(), 0600), 0);
    ASSERT_TRUE(writeFile(folder.file("huge"), fakeProgram()));
    ASSERT_EQ(truncate(folder.file("huge").c_str(), 1L << 40), 0);
    for (const std::string& path : {std::string("note"), folder.file("missing"), folder.path(),
                                    folder.file("pipe"), folder.file("huge")}) {
        ProgramFile own;
        ASSERT_TRUE(readProgramFile(path, own, error)) << path;
        EXPECT_EQ(own.path, "/proc/self/exe") << path;
        EXPECT_TRUE(own.bytes == ownBytes) << path;
    }
}

TEST(SavedCopyTest, WritesAWholeCopyWithTheProgramsPermissions) {
    TempDir folder;
    const std::string program = folder.file("note");
    ASSERT_TRUE(writeFile(program, fakeProgram()));
    ASSERT_EQ(chmod(program.c_str(), 0750), 0);
    const std::string copy = folder.file("_note");
    // With a file already under the copy's name, the save has to replace both its content and its
    // permissions.
    ASSERT_TRUE(writeFile(copy, "an older copy"));
    Recording r;
    std::ostringstream errors;
    ASSERT_TRUE(saveCopy(program, copy, r.recorder, errors));
    EXPECT_EQ(errors.str(), "");
    EXPECT_EQ(readFile(copy), "head" + recordingLocator() + storedArea(r.recorder) + "tail");
    EXPECT_EQ(permissionsOf(copy), 0750u);
    EXPECT_EQ(readFile(program), fakeProgram()) << "the program itself changed";
    // Just the program and its copy; anything more would be a leftover of the save.
    EXPECT_EQ(entries(folder.path()), 2);
}

TEST(SavedCopyTest, AFailedSaveLeavesNoFileAndAnyOlderCopyUntouched) {
    TempDir source;
    const std::string program = source.file("note");
    ASSERT_TRUE(writeFile(program, fakeProgram()));
    const std::string noArea = source.file("other");
    ASSERT_TRUE(writeFile(noArea, "a file without a recording area"));
    Recording r;

    MountedFolder full(64 * 1024);
    ASSERT_TRUE(full.ready()) << "the tests mount a tmpfs and need root";
    // The older copy has to go in before the folder is filled, as there is no room for it
    // afterwards.
    ASSERT_TRUE(writeFile(full.file("_note"), "an older copy"));
    ASSERT_TRUE(full.fill());
    // Root may write past a folder's permission bits, but not to a file system mounted read-only.
    MountedFolder readOnly(64 * 1024);
    ASSERT_TRUE(readOnly.ready());
    ASSERT_TRUE(readOnly.makeReadOnly());
    TempDir plain;

    // One failure each from a full disk, a read-only mount and a program without a recording area.
    // line is the exact message expected, with the system's own text for the error number. An
    // empty kept means that no copy existed before and none may exist afterwards.
    struct Case {
        std::string program, copy, line, kept, folder;
    } cases[] = {
        {program, full.file("_note"),
         "note: cannot write " + full.file("_note") + ": " + std::strerror(ENOSPC) + "\n",
         "an older copy", full.path()},
        {program, readOnly.file("_note"),
         "note: cannot write " + readOnly.file("_note") + ": " + std::strerror(EROFS) + "\n", "",
         readOnly.path()},
        {noArea, plain.file("_other"),
         "note: cannot save " + plain.file("_other") + ": " + noArea +
             " holds no whole recording area\n",
         "", plain.path()},
    };
    for (const Case& c : cases) {
        // Counted just before the save, because the folders differ in what the setup left in them.
        const int before = entries(c.folder);
        std::ostringstream errors;
        EXPECT_FALSE(saveCopy(c.program, c.copy, r.recorder, errors)) << c.copy;
        EXPECT_EQ(errors.str(), c.line);
        EXPECT_EQ(entries(c.folder), before) << "a file was left in " << c.folder;
        if (!c.kept.empty())
            EXPECT_EQ(readFile(c.copy), c.kept);
        else
            EXPECT_FALSE(fileExists(c.copy));
    }
}
