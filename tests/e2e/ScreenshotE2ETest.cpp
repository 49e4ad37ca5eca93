// Window screenshots: F9 to F11 and the capture commands of a probe window that draws a known
// picture into its colour, depth and stencil buffers; files that cannot be saved, and files that
// are there already.
#include "tests/support/E2ETest.h"
#include "tests/support/ImageFile.h"
#include "tests/support/MountedFolder.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The patterns below rely on this size: 64 columns hold four bands of 16, and the largest values
// derived from x, 100 + 63 = 163 and 4 * 63 = 252, still fit in one byte.
constexpr int width = 64;
constexpr int height = 48;

// The probe's picture at (x, y), y counted from the top as the files hold it.
Rgb colourAt(int x, int y) {
    // The first four entries are the lower half from left to right, the last four the upper half.
    // Pixel (40, 10) is in the upper half, so its index is 40 / 16 + 4 = 6, cyan; (20, 30) gives
    // index 1, green.
    static const Rgb bands[8] = {{255, 0, 0}, {0, 255, 0},   {0, 0, 255},   {255, 255, 255},
                                 {0, 0, 0},   {255, 255, 0}, {0, 255, 255}, {255, 0, 255}};
    const bool top = y < height / 2;
    return bands[x / 16 + (top ? 4 : 0)];
}
// The upper half holds 100 to 163 and the lower half 0 to 63. The ranges don't overlap and each
// column differs, so a picture that is upside down, mirrored or shifted sideways cannot match.
int stencilAt(int x, int y) {
    return y < height / 2 ? 100 + x : x;
}
// The ramp in the lower half ends at 4 * 63 = 252, so it stays distinct from the 255 of the upper
// half in each column.
int depthGreyAt(int x, int y) {
    return y < height / 2 ? 255 : 4 * x;
}

// Exact comparison (tolerance 0): the picture is made of cleared pixels only.
void expectColourPicture(const ImageFile& image) {
    // The size checks come first because the loops read a fixed 64 x 48 area. A failed ASSERT
    // leaves only this helper; the calling test goes on.
    ASSERT_EQ(image.width, width);
    ASSERT_EQ(image.height, height);
    ASSERT_EQ(image.channels, 3);
    int wrong = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The post-increment sits behind the comparison, so each wrong pixel is counted but
            // only the first five are reported one by one.
            const Rgb expected = colourAt(x, y);
            const Rgb actual = image.rgb(x, y);
            if (colorDistance(actual, expected) != 0 && wrong++ < 5)
                ADD_FAILURE() << "colour at " << x << ", " << y << ": " << actual.red << " "
                              << actual.green << " " << actual.blue;
        }
    EXPECT_EQ(wrong, 0);
}

// Takes a callable that maps (x, y) to the expected grey value, so the stencil and depth pictures
// share one comparison. The file must have a single channel; the cast to int makes the message
// print a number instead of a character.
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

class ScreenshotE2ETest : public E2ETest {
protected:
    // Closes the probe so that every capture has been written.
    void finish(ProgramRun& probe) {
        // The pictures may be read only after the exit. Tests that provoke save errors end the
        // probe themselves, since this helper demands an empty error text.
        probe.key("Escape");
        probe.waitExit();
        EXPECT_EQ(probe.unexpectedErrors(), "");
    }
};

} // namespace

TEST_F(ScreenshotE2ETest, FunctionKeysSaveColourStencilAndDepthUpright) {
    ProgramRun probe(display, "capture_probe");
    ASSERT_NE(probe.waitForWindow("capture probe"), 0u);
    ASSERT_TRUE(probe.waitForOutput("picture ready\n"));
    // The order of the keys fixes the file names: one counter runs across the three kinds, giving
    // 0 to colour as .png, 1 to stencil and 2 to depth, both as .ppm.
    probe.key("F9");
    probe.key("F10");
    probe.key("F11");
    finish(probe);

    expectColourPicture(readPng(probe.file("00000000.png")));
    expectGreyPicture(readPnm(probe.file("00000001.ppm")), stencilAt);
    expectGreyPicture(readPnm(probe.file("00000002.ppm")), depthGreyAt);
    EXPECT_FALSE(fileExists(probe.file("00000003.png")));
    EXPECT_FALSE(fileExists(probe.file("00000003.ppm")));
}

TEST_F(ScreenshotE2ETest, CaptureCommandsShareTheCounterWithTheKeys) {
    ProgramRun probe(display, "capture_probe");
    ASSERT_NE(probe.waitForWindow("capture probe"), 0u);
    ASSERT_TRUE(probe.waitForOutput("picture ready\n"));
    // The keys m, n and b must yield the same pictures as F9, F10 and F11. The closing F9 then has
    // to get number 3, which it would not with a counter of its own.
    probe.key("m");
    probe.key("n");
    probe.key("b");
    probe.key("F9");
    finish(probe);

    expectColourPicture(readPng(probe.file("00000000.png")));
    expectGreyPicture(readPnm(probe.file("00000001.ppm")), stencilAt);
    expectGreyPicture(readPnm(probe.file("00000002.ppm")), depthGreyAt);
    expectColourPicture(readPng(probe.file("00000003.png")));
}

TEST_F(ScreenshotE2ETest, CaptureInAFolderThatCannotBeWrittenStillCounts) {
    ProgramRun probe(display, "capture_probe");
    ASSERT_EQ(mkdir(probe.file("away").c_str(), 0755), 0);
    ASSERT_NE(probe.waitForWindow("capture probe"), 0u);
    ASSERT_TRUE(probe.waitForOutput("picture ready\n"));
    probe.key("u");
    // The folder may be removed only once the probe reports that it has moved there; removed
    // sooner, there would be nothing to move into.
    ASSERT_TRUE(probe.waitForOutput("away\n"));
    // The process now works in a folder that no longer exists: no file can be made there,
    // whatever the permissions.
    ASSERT_EQ(rmdir(probe.file("away").c_str()), 0);
    // Both captures fail yet use up numbers 0 and 1, so the F9 after the return must write
    // 00000002.png.
    probe.key("F9");
    probe.key("F11");
    probe.key("w");
    ASSERT_TRUE(probe.waitForOutput("back\n"));
    probe.key("F9");
    probe.key("Escape");
    probe.waitExit();

    // The whole error text is compared, so a repeated, additional or reordered message fails too.
    EXPECT_EQ(probe.unexpectedErrors(),
              "cannot save screenshot 00000000.png: No such file or directory\n"
              "cannot save screenshot 00000001.ppm: No such file or directory\n");
    EXPECT_FALSE(fileExists(probe.file("00000000.png")));
    EXPECT_FALSE(fileExists(probe.file("00000001.ppm")));
    EXPECT_FALSE(fileExists(probe.file("away")));
    expectColourPicture(readPng(probe.file("00000002.png")));
}

TEST_F(ScreenshotE2ETest, AFullOrReadOnlyDiskLeavesNoFileAndSaysWhy) {
    MountedFolder disk(64 * 1024);
    ASSERT_TRUE(disk.ready()) << "mounting a tmpfs needs root";
    ProgramRun probe(display, "capture_probe");
    // The link makes the folder that "u" enters lie on the small disk, while the probe's own
    // folder stays writable for the last capture.
    ASSERT_EQ(symlink(disk.path().c_str(), probe.file("away").c_str()), 0);
    ASSERT_TRUE(disk.fill());
    ASSERT_NE(probe.waitForWindow("capture probe"), 0u);
    ASSERT_TRUE(probe.waitForOutput("picture ready\n"));
    probe.key("u");
    ASSERT_TRUE(probe.waitForOutput("away\n"));
    probe.key("F9");
    probe.key("F10");
    // Both captures must have failed on the full disk before it turns read-only, or the second
    // would report the wrong reason. The wait gives up after 500 pauses of 20 ms, about 10 s; a
    // message still absent then shows up in the comparison of the error text.
    for (int wait = 0; wait < 500 && probe.errors().find("00000001.ppm") == std::string::npos;
         ++wait)
        pause(20);
    ASSERT_TRUE(disk.makeReadOnly());
    probe.key("F11");
    probe.key("w");
    ASSERT_TRUE(probe.waitForOutput("back\n"));
    probe.key("F9");
    probe.key("Escape");
    probe.waitExit();

    EXPECT_EQ(probe.unexpectedErrors(),
              "cannot save screenshot 00000000.png: No space left on device\n"
              "cannot save screenshot 00000001.ppm: No space left on device\n"
              "cannot save screenshot 00000002.ppm: Read-only file system\n");
    // Neither a part of a picture nor a temporary file is left on the disk.
    std::vector<std::string> left;
    // The file that filled the disk is the one entry allowed to remain.
    for (const auto& entry : std::filesystem::directory_iterator(disk.path()))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"filler"});
    expectColourPicture(readPng(probe.file("00000003.png")));
}

TEST_F(ScreenshotE2ETest, AnEarlierRunsPicturesAreKept) {
    ProgramRun probe(display, "capture_probe");
    // Numbers 0 and 2 are taken, one by each kind of file.
    ASSERT_TRUE(writeFile(probe.file("00000000.png"), "earlier colour"));
    // Traced through the keys: F9 finds 0 taken and saves as 1, F10 finds 2 taken and saves as 3,
    // and "m" continues with 4.
    ASSERT_TRUE(writeFile(probe.file("00000002.ppm"), "earlier depth"));
    ASSERT_NE(probe.waitForWindow("capture probe"), 0u);
    ASSERT_TRUE(probe.waitForOutput("picture ready\n"));
    probe.key("F9");
    probe.key("F10");
    probe.key("m");
    finish(probe);

    EXPECT_EQ(readFile(probe.file("00000000.png")), "earlier colour");
    EXPECT_EQ(readFile(probe.file("00000002.ppm")), "earlier depth");
    EXPECT_FALSE(fileExists(probe.file("00000000.ppm")));
    // This name was free, but the counter had already moved past 2 and does not go back to fill
    // the gap.
    EXPECT_FALSE(fileExists(probe.file("00000002.png")));
    expectColourPicture(readPng(probe.file("00000001.png")));
    expectGreyPicture(readPnm(probe.file("00000003.ppm")), stencilAt);
    expectColourPicture(readPng(probe.file("00000004.png")));
}

TEST_F(ScreenshotE2ETest, TwoWindowsCountEachButNeitherReplacesTheOthersFile) {
    ProgramRun probe(display, "capture_probe", {"two"});
    ASSERT_NE(probe.waitForWindow("capture probe"), 0u);
    ASSERT_TRUE(probe.waitForOutput("picture ready\n"));
    probe.key("F9");
    // The first window's file must exist before the second window captures; otherwise number 0
    // might still be free and the names could swap.
    ASSERT_TRUE(probe.waitForFile("00000000.png"));

    ASSERT_NE(probe.waitForWindow("capture probe plain"), 0u);
    ASSERT_TRUE(probe.waitForOutput("plain ready\n"));
    probe.key("F9");
    probe.key("Escape");
    // The Escape before this is for the plain window; the first window has to be back before
    // finish sends another to end the program.
    ASSERT_NE(probe.waitForWindow("capture probe"), 0u);
    finish(probe);

    // The second window's counter starts at 0 too and moves on past the first window's file.
    expectColourPicture(readPng(probe.file("00000000.png")));
    // Scaled to 0 to 255, the clear colour is 127.5, 63.75 and 191.25, hence 128, 64 and 191
    // below. Two opposite corners and one inner point stand for the whole single-coloured picture.
    const ImageFile plain = readPng(probe.file("00000001.png"));
    ASSERT_EQ(plain.width, width);
    ASSERT_EQ(plain.height, height);
    // The plain window's clear colour (0.5, 0.25, 0.75); one step of rounding allowed.
    for (const auto& point : {std::pair<int, int>{0, 0}, {63, 47}, {20, 30}})
        EXPECT_LE(colorDistance(plain.rgb(point.first, point.second), {128, 64, 191}), 1);
    EXPECT_FALSE(fileExists(probe.file("00000002.png")));
}
