// Window screenshots: F9 to F11 and the capture commands of a probe window that draws a known
// picture into its colour, depth and stencil buffers; files that cannot be saved, and files that
// are there already.
#include "tests/support/E2ETest.h"
#include "tests/support/ImageFile.h"
#include "tests/support/MountedFolder.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int width = 64;
constexpr int height = 48;

// The probe's picture at (x, y), y counted from the top as the files hold it.
Rgb colourAt(int x, int y) {
    static const Rgb bands[8] = {{255, 0, 0}, {0, 255, 0},   {0, 0, 255},   {255, 255, 255},
                                 {0, 0, 0},   {255, 255, 0}, {0, 255, 255}, {255, 0, 255}};
    const bool top = y < height / 2;
    return bands[x / 16 + (top ? 4 : 0)];
}
int stencilAt(int x, int y) {
    return y < height / 2 ? 100 + x : x;
}
int depthGreyAt(int x, int y) {
    return y < height / 2 ? 255 : 4 * x;
}

// Exact comparison (tolerance 0): the picture is made of cleared pixels only.
void expectColourPicture(const ImageFile& image) {
    ASSERT_EQ(image.width, width);
    ASSERT_EQ(image.height, height);
    ASSERT_EQ(image.channels, 3);
    int wrong = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgb expected = colourAt(x, y);
            const Rgb actual = image.rgb(x, y);
            if (colorDistance(actual, expected) != 0 && wrong++ < 5)
                ADD_FAILURE() << "colour at " << x << ", " << y << ": " << actual.red << " "
                              << actual.green << " " << actual.blue;
        }
    EXPECT_EQ(wrong, 0);
}

template <class Expected> void expectGreyPicture(const ImageFile& image, Expected expected) {
    ASSERT_EQ(image.width, width);
    ASSERT_EQ(image.height, height);
    ASSERT_EQ(image.channels, 1);
    int wrong = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (image.at(x, y)[0] != expected(x, y) && wrong++ < 5)
                ADD_FAILURE() << "grey at " << x << ", " << y << ": " << int(image.at(x, y)[0])
                              << " instead of " << expected(x, y);
    EXPECT_EQ(wrong, 0);
}

class GlutWindowE2ETest : public E2ETest {
protected:
    // Starts the probe and waits until it has drawn its picture.
    bool startProbe(const std::vector<std::string>& arguments = {}) {
        return start("capture_probe", "capture probe", arguments) && waitFor("picture ready\n");
    }
    bool waitFor(const std::string& text) {
        const bool seen = program_->waitForOutput(text);
        EXPECT_TRUE(seen) << "no \"" << text << "\" from the probe";
        return seen;
    }
    // The probe works in the folder "away" of its own folder, and back in its own.
    bool moveAway() {
        program_->key("u");
        return waitFor("away\n");
    }
    bool moveBack() {
        program_->key("w");
        return waitFor("back\n");
    }
    // Closes the probe, so that every capture has been written.
    void stop() {
        program_->key("Escape");
        program_->waitExit();
    }
    void finish() {
        stop();
        EXPECT_EQ(program_->unexpectedErrors(), "");
    }
    std::string file(int number, const char* extension) const {
        char name[16];
        std::snprintf(name, sizeof name, "%08d", number);
        return program_->file(name + std::string(extension));
    }
    // The colour, stencil and depth pictures under three numbers from first on.
    void expectColourStencilDepth(int first) {
        expectColourPicture(readPng(file(first, ".png")));
        expectGreyPicture(readPnm(file(first + 1, ".ppm")), stencilAt);
        expectGreyPicture(readPnm(file(first + 2, ".ppm")), depthGreyAt);
    }
};

} // namespace

TEST_F(GlutWindowE2ETest, FunctionKeysSaveColourStencilAndDepthUpright) {
    ASSERT_TRUE(startProbe());
    program_->key("F9");
    program_->key("F10");
    program_->key("F11");
    finish();

    expectColourStencilDepth(0);
    EXPECT_FALSE(fileExists(file(3, ".png")));
    EXPECT_FALSE(fileExists(file(3, ".ppm")));
}

TEST_F(GlutWindowE2ETest, CaptureCommandsShareTheCounterWithTheKeys) {
    ASSERT_TRUE(startProbe());
    program_->key("m");
    program_->key("n");
    program_->key("b");
    program_->key("F9");
    finish();

    expectColourStencilDepth(0);
    expectColourPicture(readPng(file(3, ".png")));
}

TEST_F(GlutWindowE2ETest, CaptureInAFolderThatCannotBeWrittenStillCounts) {
    ASSERT_TRUE(startProbe());
    ASSERT_EQ(mkdir(program_->file("away").c_str(), 0755), 0);
    ASSERT_TRUE(moveAway());
    // The process now works in a folder that no longer exists: no file can be made there,
    // whatever the permissions.
    ASSERT_EQ(rmdir(program_->file("away").c_str()), 0);
    program_->key("F9");
    program_->key("F11");
    ASSERT_TRUE(moveBack());
    program_->key("F9");
    stop();

    EXPECT_EQ(program_->unexpectedErrors(),
              "cannot save screenshot 00000000.png: No such file or directory\n"
              "cannot save screenshot 00000001.ppm: No such file or directory\n");
    EXPECT_FALSE(fileExists(file(0, ".png")));
    EXPECT_FALSE(fileExists(file(1, ".ppm")));
    EXPECT_FALSE(fileExists(program_->file("away")));
    expectColourPicture(readPng(file(2, ".png")));
}

TEST_F(GlutWindowE2ETest, AFullOrReadOnlyDiskLeavesNoFileAndSaysWhy) {
    MountedFolder disk(64 * 1024);
    ASSERT_TRUE(disk.ready()) << "mounting a tmpfs needs root";
    ASSERT_TRUE(startProbe());
    ASSERT_EQ(symlink(disk.path().c_str(), program_->file("away").c_str()), 0);
    ASSERT_TRUE(disk.fill());
    ASSERT_TRUE(moveAway());
    program_->key("F9");
    program_->key("F10");
    ASSERT_TRUE(program_->waitForErrors("00000001.ppm"));
    ASSERT_TRUE(disk.makeReadOnly());
    program_->key("F11");
    ASSERT_TRUE(moveBack());
    program_->key("F9");
    stop();

    EXPECT_EQ(program_->unexpectedErrors(),
              "cannot save screenshot 00000000.png: No space left on device\n"
              "cannot save screenshot 00000001.ppm: No space left on device\n"
              "cannot save screenshot 00000002.ppm: Read-only file system\n");
    // Neither a part of a picture nor a temporary file is left on the disk.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(disk.path()))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"filler"});
    expectColourPicture(readPng(file(3, ".png")));
}

TEST_F(GlutWindowE2ETest, AnEarlierRunsPicturesAreKept) {
    ASSERT_TRUE(startProbe());
    // Numbers 0 and 2 are taken, one by each kind of file.
    ASSERT_TRUE(writeFile(file(0, ".png"), "earlier colour"));
    ASSERT_TRUE(writeFile(file(2, ".ppm"), "earlier depth"));
    program_->key("F9");
    program_->key("F10");
    program_->key("m");
    finish();

    EXPECT_EQ(readFile(file(0, ".png")), "earlier colour");
    EXPECT_EQ(readFile(file(2, ".ppm")), "earlier depth");
    EXPECT_FALSE(fileExists(file(0, ".ppm")));
    EXPECT_FALSE(fileExists(file(2, ".png")));
    expectColourPicture(readPng(file(1, ".png")));
    expectGreyPicture(readPnm(file(3, ".ppm")), stencilAt);
    expectColourPicture(readPng(file(4, ".png")));
}

TEST_F(GlutWindowE2ETest, TwoWindowsCountEachButNeitherReplacesTheOthersFile) {
    ASSERT_TRUE(startProbe({"two"}));
    program_->key("F9");
    ASSERT_TRUE(program_->waitForFile("00000000.png"));

    ASSERT_NE(program_->waitForWindow("capture probe plain"), 0u);
    ASSERT_TRUE(waitFor("plain ready\n"));
    program_->key("F9");
    program_->key("Escape");
    ASSERT_NE(program_->waitForWindow("capture probe"), 0u);
    finish();

    // The second window's counter starts at 0 too and moves on past the first window's file.
    expectColourPicture(readPng(file(0, ".png")));
    const ImageFile plain = readPng(file(1, ".png"));
    ASSERT_EQ(plain.width, width);
    ASSERT_EQ(plain.height, height);
    // The plain window's clear colour (0.5, 0.25, 0.75); one step of rounding allowed.
    for (const auto& point : {std::pair<int, int>{0, 0}, {63, 47}, {20, 30}})
        EXPECT_LE(colorDistance(plain.rgb(point.first, point.second), {128, 64, 191}), 1);
    EXPECT_FALSE(fileExists(file(2, ".png")));
}
