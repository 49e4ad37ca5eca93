// ./run.sh on the built tree: it checks the program's name against the programs the build makes;
// without an X display it runs the program on a virtual display of its own, hands on the user's
// files by their absolute paths and succeeds only with a readable screenshot, its own even when
// two runs go at once; with a display the program runs in the user's folder as given. The script
// runs from a copy, so its pictures land in a temporary folder; ZEL_RUN_BUILT_TREE keeps it from
// setting up and building, except where stand-ins show that builds of one tree take turns.
#include "tests/support/ImageFile.h"
#include "tests/support/MountedFolder.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ScriptCopy.h"
#include "tests/support/TestFiles.h"
#include "tests/support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Without a display, on a built tree.
ScriptSettings onTree(const std::string& builtTree) {
    ScriptSettings settings;
    settings.builtTree = builtTree;
    return settings;
}

void makeExecutable(const std::string& path) {
    fs::permissions(path, fs::perms::owner_all);
}

// A built tree of stand-in programs: shell scripts, listed in its programs.txt.
class StandInTree {
public:
    bool add(const std::string& name, const std::string& script) {
        programs_ += name + "\n";
        fs::create_directories(tree_.file("bin"));
        if (!writeFile(tree_.file("bin/" + name), script) ||
            !writeFile(tree_.file("programs.txt"), programs_))
            return false;
        makeExecutable(tree_.file("bin/" + name));
        return true;
    }
    const std::string& path() const { return tree_.path(); }

private:
    TempDir tree_;
    std::string programs_;
};

// Prints its folder and arguments, saves a picture of the colour its first argument names (as
// ppmmake takes it) and shows a window that ignores F9.
const char* const painter =
    "#!/bin/sh\n"
    "pwd\n"
    "printf '%s\\n' \"$@\"\n"
    "ppmmake \"$1\" 40 30 | pnmtopng > .picture && mv .picture 00000000.png\n"
    "exec xmessage painter 2>/dev/null\n";

// The path after "screenshot: " on the last line; empty when there is none.
std::string reportedPicture(const ScriptResult& result) {
    const auto lines = splitLines(result.output);
    const std::string label = "screenshot: ";
    if (lines.empty() || lines.back().rfind(label, 0) != 0)
        return "";
    return lines.back().substr(label.size());
}

std::vector<std::string> folderContents(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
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
    EXPECT_EQ(reportedPicture(result), picture) << result.output;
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
    // One program was never built, the other leaves a picture that no PNG reader takes and shows
    // a window that ignores F9.
    StandInTree tree;
    ASSERT_TRUE(tree.add("broken", "#!/bin/sh\n"
                                   "printf 'PNG, cut short' > 00000000.png\n"
                                   "exec xmessage broken\n"));
    ASSERT_TRUE(writeFile(tree.path() + "/programs.txt", "broken\nmissing\n"));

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

TEST_F(RunScriptE2ETest, PicturesAWindowWithoutF9FromOutside) {
    const ScriptResult note = run({"note"});
    EXPECT_EQ(note.status, 0) << note.errors;
    EXPECT_EQ(note.errors, "");
    const ImageFile image = readPng(reportedPicture(note));
    EXPECT_EQ(image.width, 400) << note.output;
    EXPECT_EQ(image.height, 300);

    // The Esc after F9 closes such a window; an end other than its own close (status 1) is none.
    StandInTree tree;
    for (const char* status : {"1", "2"})
        ASSERT_TRUE(tree.add(std::string("closes") + status,
                             "#!/bin/sh\n"
                             "exec xmessage -xrm '*translations: #override <Key>Escape: exit(" +
                                 std::string(status) + ")' closes 2>/dev/null\n"));
    const ScriptResult closes = run({"closes1"}, tree.path());
    EXPECT_EQ(closes.status, 0) << closes.errors;
    EXPECT_FALSE(readPng(reportedPicture(closes)).empty()) << closes.output;
    const ScriptResult fails = run({"closes2"}, tree.path());
    EXPECT_EQ(fails.status, 1);
    EXPECT_EQ(fails.errors, "run.sh: closes2 ended before its screenshot (exit status 2)\n");
}

TEST_F(RunScriptE2ETest, OnAVirtualDisplayNamesOfTheUsersFilesArriveAsAbsolutePaths) {
    StandInTree tree;
    ASSERT_TRUE(tree.add("painter", painter));
    TempDir user;
    ASSERT_TRUE(writeFile(user.file("notes.txt"), "notes\n"));
    fs::create_directory(user.file("sub"));
    ScriptSettings settings = onTree(tree.path());
    settings.folder = user.path();

    // An option's value stays, as do names that are no file of the user's.
    const ScriptResult result =
        copy_.run("run.sh",
                  {"painter", "rgb:00/00/ff", "notes.txt", "-geometry", "notes.txt", "missing.txt",
                   "sub", "/etc", "-display", "sub", "-iconic", ""},
                  settings);
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(result.errors, "");
    const auto lines = splitLines(result.output);
    ASSERT_EQ(lines.size(), 14u) << result.output;
    EXPECT_EQ(lines[0], "painter ran on a virtual display; it printed:");
    // The program's folder is its own, neither the user's nor the repository's.
    EXPECT_NE(lines[1], user.path());
    EXPECT_NE(lines[1] + "/", copy_.file(""));
    const std::vector<std::string> expected{"rgb:00/00/ff",
                                            user.file("notes.txt"),
                                            "-geometry",
                                            "notes.txt",
                                            "missing.txt",
                                            user.file("sub"),
                                            "/etc",
                                            "-display",
                                            "sub",
                                            "-iconic",
                                            ""};
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end() - 1), expected);
    EXPECT_EQ(reportedPicture(result), copy_.file("shots/painter/00000000.png"));
    EXPECT_EQ(folderContents(user.path()), (std::vector<std::string>{"notes.txt", "sub"}));
}

TEST_F(RunScriptE2ETest, OnAVirtualDisplayShowsTheUsersFileByItsRelativeName) {
    TempDir user;
    // "Hello, world" in UTF-16, little-endian after its byte-order mark.
    std::string text = "\xFF\xFE";
    for (char c : std::string("Hello, world"))
        text += std::string{c, '\0'};
    ASSERT_TRUE(writeFile(user.file("anthem.txt"), text));
    ScriptSettings settings = onTree(ZEL_BUILD_DIR);
    settings.folder = user.path();

    const ScriptResult result = copy_.run("run.sh", {"glyphbrowse", "anthem.txt"}, settings);
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(result.output.find("No such file"), std::string::npos) << result.output;
    EXPECT_EQ(result.errors, "");
    // A file it cannot show leaves the window without a white pixel; the text is white.
    const ImageFile picture = readPng(reportedPicture(result));
    ASSERT_FALSE(picture.empty()) << result.output;
    EXPECT_GT(countPixelsOfColor(picture, Rgb{255, 255, 255}, 5), 100);
    EXPECT_EQ(folderContents(user.path()), std::vector<std::string>{"anthem.txt"});
}

TEST_F(RunScriptE2ETest, WithADisplayTheProgramRunsInTheUsersFolderWithTheArgumentsAsGiven) {
    StandInTree tree;
    ASSERT_TRUE(tree.add("where", "#!/bin/sh\n"
                                  "pwd\n"
                                  "printf '%s\\n' \"$@\"\n"
                                  "exit 3\n"));
    VirtualDisplay display;
    ASSERT_TRUE(display.ready());
    TempDir user;
    ASSERT_TRUE(writeFile(user.file("notes.txt"), "notes\n"));
    ScriptSettings settings = onTree(tree.path());
    settings.display = display.name();
    settings.folder = user.path();

    const ScriptResult result =
        copy_.run("run.sh", {"where", "notes.txt", "-geometry", "300x300", "two words"}, settings);
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.output, user.path() + "\nnotes.txt\n-geometry\n300x300\ntwo words\n");
    EXPECT_EQ(result.errors, "");
    EXPECT_FALSE(fileExists(copy_.file("shots")));
}

TEST_F(RunScriptE2ETest, TwoRunsAtOnceReportEachItsOwnPicture) {
    const std::vector<ScriptResult> fractals =
        copy_.runTogether("run.sh", {{"fractal"}, {"fractal"}}, onTree(ZEL_BUILD_DIR));
    ASSERT_EQ(fractals.size(), 2u);
    for (const ScriptResult& result : fractals) {
        EXPECT_EQ(result.status, 0) << result.errors;
        const ImageFile image = readPng(reportedPicture(result));
        EXPECT_EQ(image.width, 400) << result.output;
        EXPECT_EQ(image.height, 400);
    }
    EXPECT_NE(reportedPicture(fractals[0]), reportedPicture(fractals[1]));

    // Pictures that tell their runs apart.
    StandInTree tree;
    ASSERT_TRUE(tree.add("painter", painter));
    const Rgb colours[] = {{255, 0, 0}, {0, 0, 255}};
    const std::vector<ScriptResult> painters = copy_.runTogether(
        "run.sh", {{"painter", "rgb:ff/00/00"}, {"painter", "rgb:00/00/ff"}}, onTree(tree.path()));
    ASSERT_EQ(painters.size(), 2u);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(painters[run].status, 0) << painters[run].errors;
        const ImageFile image = readPng(reportedPicture(painters[run]));
        ASSERT_EQ(image.width, 40) << painters[run].output;
        EXPECT_EQ(countPixelsOfColor(image, colours[run], 0), 40 * 30);
    }
}

TEST_F(RunScriptE2ETest, APictureThatCannotBeKeptLeavesNoFileAndSaysWhy) {
    StandInTree tree;
    ASSERT_TRUE(tree.add("painter", painter));
    const struct {
        bool readOnly;
        std::string reason;
    } cases[] = {{true, "Read-only file system"}, {false, "No space left on device"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        MountedFolder shots;
        ASSERT_TRUE(shots.ready());
        fs::create_directory(shots.file("painter"));
        ASSERT_TRUE(c.readOnly ? shots.makeReadOnly() : shots.fill());
        fs::remove(copy_.file("shots"));
        fs::create_directory_symlink(shots.path(), copy_.file("shots"));

        const ScriptResult result = run({"painter", "rgb:00/ff/00"}, tree.path());
        EXPECT_EQ(result.status, 1);
        const auto errors = splitLines(result.errors);
        ASSERT_EQ(errors.size(), 1u) << result.errors;
        EXPECT_NE(errors[0].find(copy_.file("shots/painter/00000000.png")), std::string::npos)
            << errors[0];
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
        EXPECT_EQ(reportedPicture(result), "");
        EXPECT_EQ(folderContents(shots.file("painter")), std::vector<std::string>{});
    }
}

// Setup, configure and build are stand-ins that take a moment and write into a journal; two that
// ran at once would meet in its busy mark. The stand-in program waits for the other run's program.
TEST(RunScriptBuildE2ETest, RunsOfOneTreeTakeTurnsToBuildThenRunSideBySide) {
    ScriptCopy copy({"run.sh", "scripts/build-tree.sh", "scripts/virtual-display.sh"});
    ASSERT_TRUE(copy.ready());
    TempDir journal, tools;
    const std::string step =
        "#!/bin/sh\n"
        "journal=" +
        journal.path() +
        "\n"
        "mkdir \"$journal/busy\" 2>/dev/null || {\n"
        "  echo \"$*\" >> \"$journal/overlaps\"; exit 1; }\n"
        "echo \"$(basename \"$0\") $1\" >> \"$journal/steps\"\n"
        "sleep 0.2\n"
        "case \"$1\" in\n"
        "  -S) mkdir -p build && echo together > build/programs.txt ;;\n"
        "  --build) mkdir -p build/bin && cp \"$journal/together\" build/bin/ ;;\n"
        "esac\n"
        "rmdir \"$journal/busy\"\n";
    ASSERT_TRUE(writeFile(copy.file("setup.sh"), step));
    makeExecutable(copy.file("setup.sh"));
    ASSERT_TRUE(writeFile(tools.file("cmake"), step));
    makeExecutable(tools.file("cmake"));
    ASSERT_TRUE(writeFile(journal.file("together"),
                          "#!/bin/sh\n"
                          "touch " +
                              journal.file("running.$$") +
                              "\n"
                              "for _ in $(seq 200); do\n"
                              "  [ $(ls " +
                              journal.path() +
                              " | grep -c '^running') -ge 2 ] && { echo together; exit 0; }\n"
                              "  sleep 0.05\n"
                              "done\n"
                              "echo alone\n"));
    makeExecutable(journal.file("together"));
    VirtualDisplay display;
    ASSERT_TRUE(display.ready());
    ScriptSettings settings;
    settings.display = display.name();
    settings.toolFolder = tools.path();

    const std::vector<ScriptResult> results =
        copy.runTogether("run.sh", {{"together"}, {"together"}}, settings);
    for (const ScriptResult& result : results) {
        EXPECT_EQ(result.status, 0) << result.errors;
        EXPECT_EQ(result.errors, "");
        const auto lines = splitLines(result.output);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "together") << result.output;
    }
    EXPECT_FALSE(fileExists(journal.file("overlaps"))) << readFile(journal.file("overlaps"));
    const std::string turn = "setup.sh \ncmake -S\ncmake --build\n";
    EXPECT_EQ(readFile(journal.file("steps")), turn + turn);
}
