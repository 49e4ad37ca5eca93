// The note program as a person uses it: Record from the menu, type with pauses, Save, and run
// the saved copy, which replays the text by itself three times faster and saves a copy of its
// own; Save before anything is recorded, whose copy plays nothing; Save in a read-only folder;
// the keys that do and do not close the window. The window takes no F9, so pictures are taken
// from outside. Also the recording area in the built file.
#include "tests/support/E2ETest.h"
#include "tests/support/ImageFile.h"
#include "tests/support/MountedFolder.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const char* const title = "ZEL Note";
const std::string programPath = std::string(ZEL_BIN_DIR) + "/note";
const std::string locator("\x25\x10\x19\x74\x19\x89\x20\x01", 8);
constexpr std::size_t areaBytes = 16390;

enum MenuEntry { playEntry, clearEntry, recordEntry, saveEntry };

// Opens the left-button menu and clicks one of its entries.
void choose(ProgramRun& note, MenuEntry entry) {
    chooseMenuEntry(note, 100, 100, entry);
}

void type(ProgramRun& note, const std::vector<std::string>& keys) {
    for (const std::string& key : keys)
        note.key(key);
}

// The editor fills the window but a 5-pixel margin and draws in the 8 x 14 ISO font; the strip
// behind line i covers picture rows 6 + 14 i to 20 + 14 i.
constexpr int lineHeight = 14;

// The line whose strip shows at the right of the editor (dim grey within 3), or -1.
int cursorLine(const ImageFile& picture) {
    for (int line = 0; line < 20; ++line)
        if (colorDistance(picture.rgb(300, 13 + lineHeight * line), Rgb{105, 105, 105}) <= 3)
            return line;
    return -1;
}

// Text and the cursor box are the only grey or white pixels: the bands are pure red, green and
// blue and the strip dim grey, so this mask is the same whenever the same text shows.
std::vector<bool> textMask(const ImageFile& picture) {
    std::vector<bool> mask;
    for (int y = 5; y < picture.height - 5; ++y)
        for (int x = 5; x < picture.width - 5; ++x) {
            const Rgb c = picture.rgb(x, y);
            mask.push_back(std::min({c.red, c.green, c.blue}) >= 200);
        }
    return mask;
}

// Text pixels inside character cell (column, line), away from the cursor box's border.
int glyphPixels(const ImageFile& picture, int column, int line) {
    int count = 0;
    for (int y = 7 + lineHeight * line; y < 17 + lineHeight * line; ++y)
        for (int x = 7 + 8 * column; x < 12 + 8 * column; ++x) {
            const Rgb c = picture.rgb(x, y);
            count += std::min({c.red, c.green, c.blue}) >= 200;
        }
    return count;
}

// The first picture that shows the editor, once the window has opened (its menu is attached
// then); empty when none comes in time.
ImageFile waitUntilShown(ProgramRun& note) {
    ImageFile picture;
    if (!waitUntil([&] { return cursorLine(picture = note.windowPicture()) >= 0; }, 15))
        return ImageFile();
    return picture;
}

// The window as it shows once the program has handled the input sent so far: it draws a frame
// every tick, and the second frame from now is drawn after that input was read.
ImageFile pictureAfterInput(ProgramRun& note) {
    EXPECT_TRUE(note.waitForFrames(2));
    return note.windowPicture();
}

std::size_t locatorAt(const std::string& file) {
    return file.find(locator);
}

mode_t permissionsOf(const std::string& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

using NoteE2ETest = E2ETest;

} // namespace

TEST(NoteFileTest, TheBuiltProgramHoldsTheLocatorOnceWithTheAreaAfterIt) {
    TempDir folder;
    const std::string stripped = folder.file("note");
    ASSERT_EQ(runCommand({"/usr/bin/strip", "-o", stripped, programPath}, "").status, 0);
    for (const std::string& path : {programPath, stripped}) {
        const std::string file = readFile(path);
        const std::size_t at = locatorAt(file);
        ASSERT_NE(at, std::string::npos) << path;
        EXPECT_EQ(file.find(locator, at + 1), std::string::npos) << "a second locator in " << path;
        ASSERT_LE(at + locator.size() + areaBytes, file.size()) << path;
        EXPECT_EQ(file.substr(at + locator.size(), areaBytes), std::string(areaBytes, '\0'))
            << path;
    }
    EXPECT_LT(readFile(stripped).size(), readFile(programPath).size()) << "strip removed nothing";
}

TEST_F(NoteE2ETest, ASavedCopyReplaysTheTypingByItselfThreeTimesFaster) {
    const int typedPauseMs = 6000;
    ASSERT_TRUE(start("note", title));
    ProgramRun& note = *program_;
    ASSERT_FALSE(waitUntilShown(note).empty());
    choose(note, recordEntry);
    type(note, {"a", "b", "Return"});
    // The typist's pause starts once the program has taken the keys before it.
    ASSERT_TRUE(note.waitForFrames(2));
    std::this_thread::sleep_for(std::chrono::milliseconds(typedPauseMs));
    type(note, {"Return", "c", "d"});
    const ImageFile typed = pictureAfterInput(note);
    ASSERT_FALSE(typed.empty());
    EXPECT_EQ(cursorLine(typed), 2);
    choose(note, saveEntry);
    ASSERT_TRUE(note.waitForFile("_note"));
    const std::string savedCopy = readFile(note.file("_note"));
    EXPECT_EQ(permissionsOf(note.file("_note")), permissionsOf(programPath));
    // Saving changes neither the editor nor the recording.
    EXPECT_EQ(textMask(note.windowPicture()), textMask(typed));
    expectClosesOn(note, "Escape");

    // The copy is the program with the events in its area: six key events, then zeros.
    const std::string program = readFile(programPath);
    ASSERT_EQ(savedCopy.size(), program.size());
    const std::size_t area = locatorAt(program) + locator.size();
    ASSERT_EQ(locatorAt(savedCopy), locatorAt(program));
    EXPECT_TRUE(savedCopy.substr(0, area) == program.substr(0, area));
    EXPECT_TRUE(savedCopy.substr(area + areaBytes) == program.substr(area + areaBytes));
    std::vector<int> delays;
    std::string keys;
    for (std::size_t i = area; i < area + 12; i += 2) {
        delays.push_back(static_cast<unsigned char>(savedCopy[i]));
        keys += savedCopy[i + 1];
    }
    EXPECT_EQ(keys, "ab\r\rcd");
    EXPECT_TRUE(savedCopy.substr(area + 12, areaBytes - 12) == std::string(areaBytes - 12, '\0'));
    EXPECT_EQ(delays[0], 1);
    for (const int quick : {1, 2, 4, 5})
        EXPECT_LE(delays[quick], 5) << quick;
    // The pause in tenths, with room for a slow xdotool and program on a loaded machine.
    const int recordedPause = delays[3];
    EXPECT_GE(recordedPause, typedPauseMs / 100);
    EXPECT_LE(recordedPause, typedPauseMs / 100 + 15);

    // Started from where it was saved, the copy replays by itself: the cursor line moves to line 1
    // at once and to line 2 after about a third of the pause.
    ASSERT_TRUE(start(note.file("_note"), title));
    ProgramRun& copy = *program_;
    const Clock::time_point end = Clock::now() + std::chrono::seconds(30);
    Clock::time_point onLine1{}, onLine2{};
    ImageFile replayed;
    while (Clock::now() < end) {
        replayed = copy.windowPicture();
        const Clock::time_point seen = Clock::now();
        const int line = replayed.empty() ? -1 : cursorLine(replayed);
        if (line == 1 && onLine1 == Clock::time_point{})
            onLine1 = seen;
        if (line == 2) {
            onLine2 = seen;
            break;
        }
    }
    ASSERT_NE(onLine1, Clock::time_point{}) << "the start of the replay was not seen";
    ASSERT_NE(onLine2, Clock::time_point{}) << "the replay did not reach line 2";
    const double replayedPause = std::chrono::duration<double>(onLine2 - onLine1).count();
    const double typedPause = recordedPause / 10.0;
    // About a third; the pictures come a few tenths apart, and the machine may be loaded.
    EXPECT_GT(replayedPause, typedPause * 0.2) << replayedPause << " s of " << typedPause;
    EXPECT_LT(replayedPause, typedPause * 0.6) << replayedPause << " s of " << typedPause;
    // The last keys follow within a few tenths.
    waitUntil([&] { return textMask(copy.windowPicture()) == textMask(typed); });
    EXPECT_EQ(textMask(copy.windowPicture()), textMask(typed)) << "the copy shows other text";

    // A copy saved from the copy has two underscores and the same recording.
    choose(copy, saveEntry);
    ASSERT_TRUE(copy.waitForFile("__note"));
    EXPECT_TRUE(readFile(copy.file("__note")) == savedCopy);
    expectClosesOn(copy, "Escape");
}

TEST_F(NoteE2ETest, SaveOfAnEmptyRecordingWritesACopyThatPlaysNothing) {
    ASSERT_TRUE(start("note", title));
    ProgramRun& note = *program_;
    const ImageFile empty = waitUntilShown(note);
    ASSERT_FALSE(empty.empty());
    choose(note, saveEntry);
    ASSERT_TRUE(note.waitForFile("_note")) << note.errors();
    // Nothing recorded: the copy is the program itself, its area all zero.
    EXPECT_TRUE(readFile(note.file("_note")) == readFile(programPath));
    EXPECT_EQ(permissionsOf(note.file("_note")), permissionsOf(programPath));
    expectClosesOn(note, "Escape");

    // Any recording's first event plays at the copy's first playback step, before its bands have
    // moved; once they have, its editor still shows what the program's empty one showed.
    ASSERT_TRUE(start(note.file("_note"), title, {}, note.workDir()));
    ProgramRun& copy = *program_;
    const ImageFile shown = waitUntilShown(copy);
    ASSERT_FALSE(shown.empty());
    ImageFile later;
    waitUntil(
        [&] {
            later = copy.windowPicture();
            return !later.empty() && countDifferingPixels(shown, later) >= 1000;
        },
        15);
    ASSERT_GE(countDifferingPixels(shown, later), 1000) << "the bands did not move";
    EXPECT_EQ(textMask(shown), textMask(empty));
    EXPECT_EQ(textMask(later), textMask(empty));
    EXPECT_EQ(cursorLine(later), 0);
    expectClosesOn(copy, "Escape");
}

TEST_F(NoteE2ETest, SaveInAReadOnlyFolderWritesNothingAndTheWindowGoesOn) {
    MountedFolder folder;
    ASSERT_TRUE(folder.ready()) << "the tests mount a tmpfs and need root";
    ASSERT_TRUE(folder.makeReadOnly());
    ASSERT_TRUE(start("note", title, {}, folder.path()));
    ProgramRun& note = *program_;
    ASSERT_FALSE(waitUntilShown(note).empty());
    choose(note, recordEntry);
    note.key("x");
    choose(note, saveEntry);
    ASSERT_TRUE(note.waitForErrors("\n"));
    EXPECT_EQ(note.unexpectedErrors(), "note: cannot write _note: Read-only file system\n");
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));

    // Still answering: Clear, then a typed key shows.
    choose(note, clearEntry);
    note.key("w");
    const ImageFile picture = pictureAfterInput(note);
    EXPECT_GT(glyphPixels(picture, 0, 0), 5);
    note.key("Escape");
    EXPECT_EQ(note.waitExit(), 1);
}

TEST_F(NoteE2ETest, TabAndQAreTextHereAndOnlyEscCloses) {
    ASSERT_TRUE(start("note", title));
    ProgramRun& note = *program_;
    ASSERT_TRUE(note.waitForOutput("Usage: note\n\n"));
    const std::vector<std::string> banner = splitLines(note.output());
    ASSERT_EQ(banner.size(), 10u) << note.output();
    EXPECT_EQ(banner[0], "");
    EXPECT_EQ(banner[1], "note");
    EXPECT_EQ(banner[2], "");
    for (int i = 3; i < 7; ++i)
        EXPECT_FALSE(banner[i].empty()) << i;
    EXPECT_NE(note.output().find("README.md"), std::string::npos);
    EXPECT_EQ(banner[7], "");
    EXPECT_EQ(banner[8], "Usage: note");
    EXPECT_EQ(banner[9], "");
    expectWindowSize(note, 400, 300);

    // The program as built has no recording, so it stays in the playing state: typing does
    // nothing, not even Tab, "q" or "Q".
    const ImageFile empty = waitUntilShown(note);
    EXPECT_EQ(cursorLine(empty), 0);
    type(note, {"Tab", "q", "Q"});
    const ImageFile afterKeys = pictureAfterInput(note);
    ASSERT_TRUE(note.running());
    EXPECT_EQ(textMask(afterKeys), textMask(empty));

    // After Clear the keys go to the editor: three blanks, then "qQ".
    choose(note, clearEntry);
    type(note, {"Tab", "q", "Q"});
    const ImageFile typed = pictureAfterInput(note);
    ASSERT_TRUE(note.running());
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(glyphPixels(typed, column, 0), 0) << column;
    EXPECT_GT(glyphPixels(typed, 3, 0), 5);
    EXPECT_GT(glyphPixels(typed, 4, 0), 5);

    // The bands sway behind the editor: each colour shows in some picture, and they move.
    bool seen[3] = {};
    ImageFile previous = typed;
    int changes = 0;
    for (int i = 0; i < 6; ++i) {
        // Forty ticks of 10 ms on a machine with time to spare.
        ASSERT_TRUE(note.waitForFrames(40));
        const ImageFile picture = note.windowPicture();
        for (int y = 0; y < picture.height; ++y) {
            const Rgb c = picture.rgb(390, y);
            seen[0] |= c.red > 200 && c.green < 30 && c.blue < 30;
            seen[1] |= c.green > 200 && c.red < 30 && c.blue < 30;
            seen[2] |= c.blue > 200 && c.red < 30 && c.green < 30;
        }
        changes += countDifferingPixels(previous, picture) > 1000;
        previous = picture;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]) << seen[0] << seen[1] << seen[2];
    EXPECT_GE(changes, 4);

    expectClosesOn(note, "Escape");
}
