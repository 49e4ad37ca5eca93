// scripts/gallery.sh on the built tree: a small picture of every program the build lists, each
// from the program's own screenshot through run.sh's virtual-display path. The scripts run from a
// copy, so the pictures land in a temporary folder.
#include "tests/support/ImageFile.h"
#include "tests/support/ScriptCopy.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>

TEST(GalleryScriptE2ETest, MakesOneSmallPictureOfEachProgramTheBuildLists) {
    ScriptCopy copy({"run.sh", "scripts/virtual-display.sh", "scripts/gallery.sh"});
    ASSERT_TRUE(copy.ready());
    const std::vector<std::string> programs = splitLines(readFile(ZEL_BUILD_DIR "/programs.txt"));
    ASSERT_FALSE(programs.empty());

    // Each program shows itself for about two seconds.
    const ScriptResult result = copy.run("scripts/gallery.sh", {copy.file("gallery")},
                                         ZEL_BUILD_DIR, 30.0 * programs.size());
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(result.errors, "");

    std::string expectedOutput;
    std::uintmax_t bytes = 0;
    for (const std::string& program : programs) {
        SCOPED_TRACE(program);
        const std::string picture = copy.file("gallery/" + program + ".png");
        expectedOutput += picture + "\n";
        const ImageFile image = readPng(picture);
        ASSERT_FALSE(image.empty());
        // Shrunk to fit 200 x 200, keeping the window's shape.
        EXPECT_EQ(std::max(image.width, image.height), 200);
        bytes += std::filesystem::file_size(picture);
    }
    EXPECT_EQ(result.output, expectedOutput);
    // Small enough to keep all of them in the repository: a few hundred KiB for ten programs.
    EXPECT_LT(bytes, programs.size() * 30 * 1024);
}
