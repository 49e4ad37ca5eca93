// ./run.sh without an X display, on the built tree: it checks the program's name against the
// programs the build makes, runs the program on a virtual display of its own, and succeeds only
// with a readable screenshot. The script runs from a copy, so its pictures land in a temporary
// folder; ZEL_RUN_BUILT_TREE keeps it from setting up and building.
#include "tests/support/ImageFile.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ScriptCopy.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class RunScriptE2ETest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(copy_.ready()); }

    ScriptResult run(const std::vector<std::string>& arguments,
                     const std::string& builtTree = ZEL_BUILD_DIR) {
        return copy_.run("run.sh", arguments, builtTree);
    }

    ScriptCopy copy_{{"run.sh", "scripts/virtual-display.sh"}};
};

std::string programList() {
    std::string list;
    for (const std::string& name : splitLines(readFile(ZEL_BUILD_DIR "/programs.txt")))
        list += (list.empty() ? "" : " ") + name;
    return "programs: " + list + "\n";
}

} // namespace

TEST_F(RunScriptE2ETest, SavesAReadableScreenshotOfTheProgram) {
    const ScriptResult result = run({"zelMcube"});
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(result.output.rfind("zelMcube ran on a virtual display; it printed:\n"
                                  "ZEL Marching Cubes Demo\n",
                                  0),
              0u)
        << result.output;
    const std::string picture = copy_.file("shots/zelMcube/00000000.png");
    const auto lines = splitLines(result.output);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "screenshot: " + picture);
    const ImageFile image = readPng(picture);
    EXPECT_EQ(image.width, 400);
    EXPECT_EQ(image.height, 400);
    EXPECT_EQ(result.errors, "");
}

TEST_F(RunScriptE2ETest, AMissingOrWrongNameListsThePrograms) {
    const std::string list = programList();
    ASSERT_NE(list.find(" zelMcube"), std::string::npos) << list;
    ASSERT_EQ(list.find("probe"), std::string::npos) << "test probes are no programs to run";
    const struct {
        std::vector<std::string> arguments;
        std::string complaint;
    } cases[] = {
        {{}, "usage: ./run.sh PROGRAM [ARGS...]\n"},
        {{"nosuchprogram"}, "run.sh: there is no program 'nosuchprogram'\n"},
        {{"zel_app"}, "run.sh: there is no program 'zel_app'\n"},
        {{"capture_probe"}, "run.sh: there is no program 'capture_probe'\n"},
        {{"zelMcub"}, "run.sh: there is no program 'zelMcub'\n"},
    };
    for (const auto& wrong : cases) {
        const ScriptResult result = run(wrong.arguments);
        EXPECT_EQ(result.status, 2) << wrong.complaint;
        EXPECT_EQ(result.errors, wrong.complaint + list);
        EXPECT_EQ(result.output, "");
    }
    EXPECT_FALSE(fileExists(copy_.file("shots")));
}

TEST_F(RunScriptE2ETest, FailsWhenTheProgramEndsBeforeItsScreenshot) {
    // freeglut refuses the option without its parameter and ends the program.
    const ScriptResult result = run({"fractal", "-geometry"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.output.find("-geometry parameter must be followed by"), std::string::npos)
        << result.output;
    EXPECT_EQ(result.output.find("screenshot:"), std::string::npos) << result.output;
    EXPECT_EQ(result.errors, "run.sh: fractal ended before its screenshot (exit status 1)\n");
}

TEST_F(RunScriptE2ETest, FailsWhenTheProgramCannotStartOrItsPictureIsNoPng) {
    // A built tree of two programs: one was never built, the other leaves a picture that no PNG
    // reader takes and shows a window that ignores F9.
    TempDir tree;
    ASSERT_TRUE(writeFile(tree.file("programs.txt"), "broken\nmissing\n"));
    fs::create_directory(tree.file("bin"));
    // Written a moment after the start: run.sh takes only pictures newer than the program.
    ASSERT_TRUE(writeFile(tree.file("bin/broken"),
                          "#!/bin/sh\n"
                          "(sleep 0.5; printf 'PNG, cut short' > 00000000.png) &\n"
                          "exec xmessage broken\n"));
    fs::permissions(tree.file("bin/broken"), fs::perms::owner_all);

    const ScriptResult missing = run({"missing"}, tree.path());
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.errors,
              "run.sh: missing could not start: " + tree.path() + "/bin/missing is missing\n");

    const ScriptResult broken = run({"broken"}, tree.path());
    EXPECT_EQ(broken.status, 1);
    EXPECT_EQ(broken.errors, "run.sh: the screenshot " + copy_.file("shots/broken/00000000.png") +
                                 " is not a readable PNG picture\n");
    EXPECT_EQ(broken.output.find("screenshot:"), std::string::npos) << broken.output;
}
