#include "app/GlutWindow.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TestFiles.h"

#include <GL/gl.h>

#include <unistd.h>

namespace {

// A window object that is never opened: its captures read the test context's current viewport.
class UnopenedWindow : public GlutWindow {
public:
    UnopenedWindow() : GlutWindow("capture", 1, 1, 0, 0, 0) {}
    void display() override {
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
};

} // namespace

using WindowCaptureGLTest = GLTest;

TEST_F(WindowCaptureGLTest, CapturesSayWhetherTheFileWasWritten) {
    TempDir folder;
    UnopenedWindow window;
    EXPECT_TRUE(window.captureRgb(folder.file("colour")));
    EXPECT_TRUE(window.captureDepth(folder.file("depth")));
    EXPECT_TRUE(window.captureStencil(folder.file("stencil")));
    EXPECT_EQ(readPng(folder.file("colour.png")).rgb(0, 0).red, 255);
    EXPECT_EQ(readPnm(folder.file("depth.ppm")).width, windowWidth);

    const std::string missingFolder = folder.file("missing/shot");
    EXPECT_FALSE(window.captureRgb(missingFolder));
    EXPECT_FALSE(window.captureDepth(missingFolder));
    EXPECT_FALSE(window.captureStencil(missingFolder));
    EXPECT_FALSE(fileExists(missingFolder + ".png"));
}

TEST_F(WindowCaptureGLTest, AFileThatCannotTakeItsBytesIsNoSuccess) {
    // Small pictures stay in the stream's buffer until the file is closed, which is where a
    // full disk shows; /dev/full refuses every byte.
    glViewport(0, 0, 4, 4);
    TempDir folder;
    UnopenedWindow window;
    for (const char* file : {"full.png", "full.ppm"})
        ASSERT_EQ(symlink("/dev/full", folder.file(file).c_str()), 0);
    EXPECT_FALSE(window.captureRgb(folder.file("full")));
    EXPECT_FALSE(window.captureDepth(folder.file("full")));
    EXPECT_FALSE(window.captureStencil(folder.file("full")));
}

TEST_F(WindowCaptureGLTest, AnEmptyViewportWritesNoPicture) {
    glViewport(0, 0, 0, 0);
    TempDir folder;
    UnopenedWindow window;
    EXPECT_FALSE(window.captureRgb(folder.file("empty")));
    EXPECT_EQ(readFile(folder.file("empty.png")), "");
}
