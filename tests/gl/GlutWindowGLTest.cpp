// The window's three captures against real buffers and real file systems: whole files or none,
// never over an existing file, and one line on the error stream for every file not saved.
#include "app/GlutWindow.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/MountedFolder.h"
#include "tests/support/TestFiles.h"

#include <GL/gl.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

namespace {

// A window object that is never opened: its captures read the test context's current viewport.
class UnopenedWindow : public GlutWindow {
public:
    UnopenedWindow() : GlutWindow("capture", 1, 1, 0, 0, 0) {}
    // Clears to pure red, the colour that the first test expects to find in the saved picture.
    void display() override {
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
};

// One row per kind of capture, so that the failure tests put all three through the same checks.
// The extension is the one the capture itself adds to the name it is given.
struct Capture {
    const char* kind;
    const char* extension;
    std::function<bool(UnopenedWindow&, const std::string&)> save;
};

const std::vector<Capture> captures = {
    {"colour", ".png",
     [](UnopenedWindow& w, const std::string& name) { return w.captureRgb(name); }},
    {"depth", ".ppm",
     [](UnopenedWindow& w, const std::string& name) { return w.captureDepth(name); }},
    {"stencil", ".ppm",
     [](UnopenedWindow& w, const std::string& name) { return w.captureStencil(name); }},
};

// Lists subfolders as well as files, in an unspecified order: callers either count the names or
// sort them before comparing.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

} // namespace

using GlutWindowGLTest = GLTest;

TEST_F(GlutWindowGLTest, CapturesSayWhetherTheFileWasWritten) {
    TempDir folder;
    UnopenedWindow window;
    // Names are passed without an extension; the files read back below carry the one that the
    // capture added.
    EXPECT_TRUE(window.captureRgb(folder.file("colour")));
    EXPECT_TRUE(window.captureDepth(folder.file("depth")));
    EXPECT_TRUE(window.captureStencil(folder.file("stencil")));
    EXPECT_EQ(readPng(folder.file("colour.png")).rgb(0, 0).red, 255);
    // The picture takes its width from the viewport of the test context.
    EXPECT_EQ(readPnm(folder.file("depth.ppm")).width, windowWidth);
    EXPECT_EQ(readPnm(folder.file("stencil.ppm")).width, windowWidth);

    // The folder "missing" is not created, so the file cannot be opened whatever the capture's
    // format.
    const std::string missingFolder = folder.file("missing/shot");
    for (const Capture& capture : captures) {
        // Capturing starts anew for each kind and ends in GetCapturedStderr(). Comparing the whole
        // text, newline included, also catches a second message.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(capture.save(window, missingFolder)) << capture.kind;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "cannot save screenshot " +
                                                              missingFolder + capture.extension +
                                                              ": No such file or directory\n")
            << capture.kind;
    }
    // Just the three pictures from above: a leftover file or a newly made "missing" folder would
    // raise the count.
    EXPECT_EQ(namesIn(folder.path()).size(), 3u);
}

TEST_F(GlutWindowGLTest, AnExistingFileIsNeverReplaced) {
    TempDir folder;
    UnopenedWindow window;
    for (const Capture& capture : captures) {
        const std::string name = folder.file(capture.kind);
        // The capture gets the bare name, so the file in its way must be created under the full
        // path, for example "depth" and "depth.ppm".
        const std::string path = name + capture.extension;
        ASSERT_TRUE(writeFile(path, "earlier"));
        testing::internal::CaptureStderr();
        EXPECT_FALSE(capture.save(window, name)) << capture.kind;
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "cannot save screenshot " + path + ": File exists\n");
        // The content is compared as well, because a capture could report failure after it had
        // already truncated the file.
        EXPECT_EQ(readFile(path), "earlier") << capture.kind;
    }
    EXPECT_EQ(namesIn(folder.path()).size(), 3u) << "a temporary file was left";
}

TEST_F(GlutWindowGLTest, AFullOrReadOnlyDiskLeavesNoFileAndSaysWhy) {
    // Small enough to fill quickly, yet with room for one colour picture, as the capture below
    // proves.
    MountedFolder folder(64 * 1024);
    ASSERT_TRUE(folder.ready()) << "mounting a tmpfs needs root";
    UnopenedWindow window;
    // The picture fits when there is room: the failures below come from the disk alone.
    ASSERT_TRUE(window.captureRgb(folder.file("fits")));
    // Has to follow the successful capture, since it uses up the space that picture needed. It
    // leaves the file "filler" that is expected in the listing below.
    ASSERT_TRUE(folder.fill());

    // The order matters. The disk is already full for the first row, which has nothing to prepare;
    // the second makes it read-only, after which a write would no longer fail for lack of space.
    const struct {
        const char* reason;
        std::function<bool()> prepare;
    } disks[] = {{"No space left on device", [] { return true; }},
                 {"Read-only file system", [&] { return folder.makeReadOnly(); }}};
    for (const auto& disk : disks) {
        // Runs just before the captures of its own row, so making the folder read-only cannot
        // affect the row before.
        ASSERT_TRUE(disk.prepare()) << disk.reason;
        for (const Capture& capture : captures) {
            // Both rows use the same names, which works because the full disk must leave no file
            // behind.
            const std::string name = folder.file(std::string("shot-") + capture.kind);
            testing::internal::CaptureStderr();
            EXPECT_FALSE(capture.save(window, name)) << capture.kind << ", " << disk.reason;
            EXPECT_EQ(testing::internal::GetCapturedStderr(), "cannot save screenshot " + name +
                                                                  capture.extension + ": " +
                                                                  disk.reason + "\n");
        }
        auto names = namesIn(folder.path());
        // The directory order is unspecified, while the comparison below depends on the order.
        std::sort(names.begin(), names.end());
        // No empty, partial or temporary file may remain beside the two that were there before the
        // failures.
        EXPECT_EQ(names, (std::vector<std::string>{"filler", "fits.png"})) << disk.reason;
    }
}

TEST_F(GlutWindowGLTest, AnEmptyViewportWritesNoPicture) {
    // The capture takes its size from the current viewport, so 0 x 0 leaves it nothing to read.
    // This is not a system error, and the message gives a reason of its own.
    glViewport(0, 0, 0, 0);
    TempDir folder;
    UnopenedWindow window;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(window.captureRgb(folder.file("empty")));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "cannot save screenshot " +
                                                          folder.file("empty.png") +
                                                          ": the window shows no pixels\n");
    EXPECT_FALSE(fileExists(folder.file("empty.png")));
}
