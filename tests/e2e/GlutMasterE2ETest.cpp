// The framework's event road, followed through a probe program that logs every handler call.
#include "tests/support/E2ETest.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Index of the first line equal to text at or after from; -1 when there is none.
int find(const std::vector<std::string>& lines, const std::string& text, int from = 0) {
    // The match is on the whole line, unlike count below. A negative from would index before the
    // vector, so a caller that passes on an earlier result must first check it for -1.
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
        if (lines[i] == text)
            return i;
    return -1;
}

// Counts the lines that begin with prefix, so a longer word counts too: "A tick" would also take
// in "A tickTimer 255".
int count(const std::vector<std::string>& lines, const std::string& prefix) {
    int n = 0;
    for (const std::string& line : lines)
        n += line.rfind(prefix, 0) == 0;
    // rfind with position 0 can match only at the start of the line, and the comparison adds 1 or
    // 0.
    return n;
}

class GlutMasterE2ETest : public E2ETest {
protected:
    // Starts the probe in a scenario, then waits for its window A and for a line of its output.
    bool startProbe(const std::vector<std::string>& arguments,
                    const std::string& opened = "A opened") {
        if (!start("framework_probe", "probe A", arguments))
            return false;
        if (!program_->waitForOutput(opened)) {
            // ASSERT macros need a void function, so the failure is recorded here and the false
            // result lets the caller's ASSERT_TRUE end the test.
            ADD_FAILURE() << "no \"" << opened << "\" in " << program_->output();
            return false;
        }
        return true;
    }
    // Splits the output read so far anew on each call. Line numbers belong to one such copy, so
    // tests that compare positions take a single copy and keep it.
    std::vector<std::string> outputLines() const { return splitLines(program_->output()); }
};

} // namespace

TEST_F(GlutMasterE2ETest, OpenedRunsFromTheTimerBeforeTheFirstTick) {
    ASSERT_TRUE(startProbe({}, "A tick\n"));
    // setTick(0) lets the chain end after at most one more tick: by the time a timer armed with
    // it, and due later than any tick then pending, runs, at most one tick has come.
    program_->key("k");
    program_->key("l");
    ASSERT_TRUE(program_->waitForOutput("A timer 8\n"));
    expectClosesOn(*program_, "Escape");
    const auto lines = outputLines();
    const auto ticksBetween = [&](int from, int to) {
        return std::count(lines.begin() + from, lines.begin() + to, "A tick");
    };
    const int stopped = find(lines, "A keyboard 107");
    const int later = find(lines, "A timer 8");
    ASSERT_GT(stopped, 0);
    ASSERT_GT(later, stopped);
    EXPECT_LE(ticksBetween(stopped, later), 1);
    EXPECT_EQ(ticksBetween(later, static_cast<int>(lines.size())), 0);
    const int opened = find(lines, "A opened");
    ASSERT_GE(opened, 0);
    EXPECT_LT(find(lines, "open returned"), opened) << "opened runs from the timer, not in open";
    const int tickTimer = find(lines, "A tickTimer 255");
    ASSERT_GT(tickTimer, opened);
    EXPECT_EQ(lines[tickTimer + 1], "A tick");
    EXPECT_EQ(lines[tickTimer + 2], "A timer 255");
    EXPECT_EQ(count(lines, "A opened"), 1);
    EXPECT_EQ(find(lines, "cursor before open 0"), 1);
    EXPECT_EQ(count(lines, "A timer 3"), 0) << "a timer asked for before open";
    const int closed = find(lines, "A closed");
    EXPECT_GT(closed, tickTimer);
    EXPECT_EQ(find(lines, "A deleted"), closed + 1);
}

TEST_F(GlutMasterE2ETest, EscapeAndBothQsCloseAfterClosedRan) {
    // Each key gets a freshly started probe, since the one before has ended. The trace names the
    // key in a failure message.
    for (const char* key : {"Escape", "q", "shift+q"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(startProbe({"plain"}));
        expectClosesOn(*program_, key);
        const auto lines = outputLines();
        const int closed = find(lines, "A closed");
        ASSERT_GE(closed, 0);
        EXPECT_EQ(find(lines, "A deleted"), closed + 1);
    }
}

TEST_F(GlutMasterE2ETest, WindowClosedBeforeItsOpenedRanIsNeverOpened) {
    // Closing the front object queues the one behind it for opened; closing that one in the
    // same pass takes it out of the queue again.
    ASSERT_TRUE(startProbe({"plain"}));
    program_->key("s");
    ASSERT_TRUE(program_->waitForOutput("B opened"));
    expectClosesOn(*program_, "x");
    const auto lines = outputLines();
    // This one line is from the start. In SecondObjectOnTheSameGlutWindowTakesTheFront only B is
    // closed first, A's second opened does run, and the count there is 2.
    EXPECT_EQ(count(lines, "A opened"), 1);
    EXPECT_GT(find(lines, "A deleted"), find(lines, "B deleted"));
    EXPECT_EQ(count(lines, "A closed"), 2) << "pushed back, then closed";
}

TEST_F(GlutMasterE2ETest, CloseInsideOpened) {
    launch("framework_probe", {"close-in-opened"});
    EXPECT_EQ(program_->waitExit(), 1);
    const auto lines = outputLines();
    ASSERT_GE(find(lines, "A opened"), 0);
    EXPECT_LT(find(lines, "A opened"), find(lines, "A closed"));
    EXPECT_EQ(count(lines, "A deleted"), 1);
    EXPECT_EQ(program_->unexpectedErrors(), "");
}

TEST_F(GlutMasterE2ETest, SecondCloseOfAQueuedWindowIsAbsorbed) {
    ASSERT_TRUE(startProbe({"plain"}));
    expectClosesOn(*program_, "d");
    EXPECT_EQ(count(outputLines(), "A closed"), 1);
    EXPECT_EQ(count(outputLines(), "A deleted"), 1);
}

TEST_F(GlutMasterE2ETest, SecondObjectOnTheSameGlutWindowTakesTheFront) {
    ASSERT_TRUE(startProbe({"plain"}));
    program_->key("s");
    ASSERT_TRUE(program_->waitForOutput("B opened"));
    program_->key("t"); // reaches the front object only
    ASSERT_TRUE(program_->waitForOutput("B timer 7"));
    program_->key("q");
    // One string over two lines checks adjacency as well: A is opened again directly after B is
    // deleted.
    ASSERT_TRUE(program_->waitForOutput("B deleted\nA opened"));
    EXPECT_TRUE(program_->running()) << "the GLUT window still carries A";
    expectClosesOn(*program_, "q");
    const auto lines = outputLines();
    const int pushedBack = find(lines, "A closed");
    // 115 is the character code of "s". A's closed therefore runs while that key is being handled,
    // as the next thing logged.
    EXPECT_EQ(lines[pushedBack - 1], "A keyboard 115");
    EXPECT_EQ(count(lines, "A timer 7"), 0);
    EXPECT_EQ(count(lines, "A opened"), 2);
    EXPECT_EQ(count(lines, "A closed"), 2);
}

TEST_F(GlutMasterE2ETest, ClearedMenuKeepsItsGlutMenu) {
    ASSERT_TRUE(startProbe({"plain"}));
    program_->key("c");
    // The three reports must be consecutive lines. The item count goes from 5 to 0 and then to 1,
    // while "same 1" has to hold both after the clearing and after the new entry.
    EXPECT_TRUE(
        program_->waitForOutput("A menu items 5\nA menu items 0 same 1\nA menu items 1 same 1\n"));
    expectClosesOn(*program_, "q");
}

TEST_F(GlutMasterE2ETest, ProgramTimerReachesTickTimerThenTimer) {
    ASSERT_TRUE(startProbe({"plain"}));
    program_->key("t");
    // The program's own timer value takes the same road as the tick's 255, but no "A tick" line
    // may stand between the two handlers.
    ASSERT_TRUE(program_->waitForOutput("A tickTimer 7\nA timer 7\n"));
    expectClosesOn(*program_, "q");
}

TEST_F(GlutMasterE2ETest, MotionDuringADragIsCoalescedToTheTick) {
    ASSERT_TRUE(startProbe({"drag"}, "A tick"));
    // The whole drag reaches the probe between two of its ticks, as on a busy machine.
    program_->suspend();
    program_->keyDown("shift");
    program_->drag(3, 20, 20, 180, 120, 16);
    program_->keyUp("shift");
    program_->resume();
    ASSERT_TRUE(program_->waitForOutput("A motion 180 120 shift=1\nA tick\n"));
    expectClosesOn(*program_, "q");
    const auto lines = outputLines();
    EXPECT_EQ(count(lines, "A motion"), 1) << "16 moves between two ticks";
    // The release is not held back, so it comes before the last motion, which the tick brings.
    const int release = find(lines, "A mouse 2 1 180 120 shift=1 ctrl=0 alt=0");
    ASSERT_GE(release, 0);
    const int lastMotion = find(lines, "A motion 180 120 shift=1", release);
    ASSERT_GT(lastMotion, release);
    EXPECT_EQ(lines[lastMotion - 1], "A tickTimer 255");
    EXPECT_EQ(lines[lastMotion + 1], "A tick");
}

TEST_F(GlutMasterE2ETest, IdleIsCountedAcrossWindows) {
    ASSERT_TRUE(startProbe({"idle"}, "C opened"));
    program_->key("i"); // A stops idling, C goes on
    program_->waitForWindow("probe C");
    program_->key("z");
    // C's count grows while it idles.
    const auto idlesOfC = [&] {
        int idles = 0;
        for (const std::string& line : outputLines())
            if (line.rfind("C idles ", 0) == 0)
                idles = std::stoi(line.substr(8));
        return idles;
    };
    EXPECT_TRUE(waitUntil([&] {
        const std::size_t asked = program_->output().size();
        program_->key("r");
        return program_->waitForOutputAfter(asked, "C idles ") && idlesOfC() > 10;
    }));
    program_->waitForWindow("probe A");
    program_->key("r");
    ASSERT_TRUE(program_->waitForOutput("A idles"));
    program_->key("Escape");
    program_->waitForWindow("probe C");
    expectClosesOn(*program_, "Escape");
    EXPECT_GE(find(outputLines(), "A idles 0"), 0);
    EXPECT_GT(idlesOfC(), 10);
}

TEST_F(GlutMasterE2ETest, ClosingAnIdleWindowLetsTheIdleCallbackGo) {
    ASSERT_TRUE(startProbe({"idle"}, "C opened"));
    ASSERT_NE(program_->waitForWindow("probe C"), 0u);
    program_->key("Escape"); // C closes with its idle on
    ASSERT_TRUE(program_->waitForOutput("C deleted"));
    ASSERT_NE(program_->waitForWindow("probe A"), 0u);
    program_->key("i"); // the last idle window turns it off
    ASSERT_TRUE(program_->waitForOutput("A keyboard 105"));
    // An idle callback left installed spins the main loop, which then never waits for events.
    EXPECT_TRUE(waitUntil([&] { return program_->asleep(); }));
    expectClosesOn(*program_, "q");
}

TEST_F(GlutMasterE2ETest, TabGoesFullScreenAndBack) {
    ASSERT_TRUE(startProbe({"plain"}));
    program_->key("p");
    ASSERT_TRUE(program_->waitForOutput("A geometry 40 30 200 150"));
    program_->key("Tab");
    ASSERT_TRUE(program_->waitForOutput("A reshape 1280 1024"));
    program_->key("p");
    ASSERT_TRUE(program_->waitForOutput("A geometry 0 0 1280 1024"));
    const std::size_t beforeTab = program_->output().size();
    program_->key("Tab");
    ASSERT_TRUE(program_->waitForOutputAfter(beforeTab, "A reshape 200 150"));
    program_->key("p");
    EXPECT_TRUE(
        program_->waitForOutput("A reshape 200 150\nA keyboard 112\nA geometry 40 30 200 150"))
        << program_->output();
    expectClosesOn(*program_, "q");
}

TEST_F(GlutMasterE2ETest, AnyNumberOfFastTabsLeavesTheWindowAsTheToolkitBelieves) {
    ASSERT_TRUE(startProbe({"plain"}));
    const WindowGeometry fullScreen{0, 0, 1280, 1024};
    const WindowGeometry windowed{40, 30, 200, 150};
    ASSERT_EQ(program_->windowGeometry(), windowed);

    // Tabs one millisecond apart reach freeglut faster than it carries out each change.
    const std::string window = std::to_string(program_->window());
    bool believed = false;
    int queries = 0;
    // The probe answers after it has handled everything sent before.
    const auto answer = [&] {
        program_->key("f");
        ++queries;
        EXPECT_TRUE(waitUntil([&] { return count(outputLines(), "A full screen ") >= queries; }));
        const auto lines = outputLines();
        const auto last = std::find_if(lines.rbegin(), lines.rend(), [](const std::string& line) {
            return line.rfind("A full screen ", 0) == 0;
        });
        return last == lines.rend() ? std::string() : *last;
    };
    for (const int tabs : {201, 1, 3, 2, 200}) {
        std::vector<std::string> command{"xdotool", "key", "--delay", "1"};
        command.insert(command.end(), tabs, "Tab");
        runCommand({"xdotool", "windowfocus", "--sync", window}, display_.name());
        runCommand(command, display_.name());
        believed ^= tabs % 2 == 1;

        EXPECT_EQ(answer(), std::string("A full screen ") + (believed ? "1" : "0"))
            << tabs << " Tabs";
        const WindowGeometry expected = believed ? fullScreen : windowed;
        waitUntil([&] { return program_->windowGeometry() == expected; });
        EXPECT_EQ(program_->windowGeometry(), expected) << tabs << " Tabs";
        // And it stays so once the probe has been round its loop again.
        answer();
        EXPECT_EQ(program_->windowGeometry(), expected) << tabs << " Tabs";
    }
    expectClosesOn(*program_, "q");
}

TEST_F(GlutMasterE2ETest, PopupMenuChoicesReachTheMenuHandler) {
    ASSERT_TRUE(startProbe({"menu"}));
    // One click opens the menu at the pointer; a second click on an entry chooses it.
    chooseMenuEntry(*program_, 20, 20, 2);
    ASSERT_TRUE(program_->waitForOutput("A menu 2"));
    chooseMenuEntry(*program_, 20, 20, 4);
    EXPECT_EQ(program_->waitExit(), 1);
    EXPECT_GE(find(outputLines(), "A menu 65280"), 0);
    EXPECT_EQ(program_->unexpectedErrors(), "");
}

TEST_F(GlutMasterE2ETest, EntryHookResultsAndGlutOptions) {
    {
        ProgramRun& declining = launch("framework_probe", {"false"});
        EXPECT_EQ(declining.waitExit(), 0);
        EXPECT_EQ(splitLines(declining.output()).size(), 1u);
    }
    {
        ProgramRun& listing = launch("framework_probe", {"-iconic", "args", "one", "two"});
        EXPECT_EQ(listing.waitExit(), 0);
        const std::string expected =
            std::string(ZEL_BIN_DIR) + "/framework_probe | args | one | two";
        EXPECT_EQ(listing.output(), "arguments 4: " + expected + "\n");
        EXPECT_EQ(listing.unexpectedErrors(), "");
    }
}

TEST_F(GlutMasterE2ETest, GuiEntryIgnoresItsCommandLine) {
    // Read, "-iconic" would hide the window and "false" would end the program before it opened.
    ASSERT_TRUE(start("framework_probe_gui", "probe A", {"-iconic", "false"}));
    ProgramRun& gui = *program_;
    ASSERT_TRUE(gui.waitForOutput("A opened"));
    expectClosesOn(gui, "Escape");
    EXPECT_EQ(splitLines(gui.output()).front(), "arguments 0: ");
}

TEST_F(GlutMasterE2ETest, WindowSystemCloseEndsAtOnceWithStatusZero) {
    ASSERT_TRUE(startProbe({"plain"}));
    program_->sendCloseRequest();
    // Status 0 and no "A closed" line set this apart from closing by key or menu, where the probe
    // ends with 1.
    EXPECT_EQ(program_->waitExit(), 0);
    EXPECT_EQ(find(outputLines(), "A closed"), -1);
    EXPECT_EQ(program_->unexpectedErrors(), "");
}

TEST_F(GlutMasterE2ETest, GameModeFallsBackToAWindow) {
    ASSERT_TRUE(startProbe({"game"}));
    program_->key("q");
    EXPECT_EQ(program_->waitExit(), 1);
    // freeglut says why game mode failed; nothing else may appear.
    std::string unexpected;
    // Only lines with this phrase are dropped; whatever remains is collected, so a failure shows
    // the full text.
    for (const std::string& line : splitLines(program_->unexpectedErrors()))
        if (line.find("failed to change screen settings") == std::string::npos)
            unexpected += line + "\n";
    EXPECT_EQ(unexpected, "");
}
