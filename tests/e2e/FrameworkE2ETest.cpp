// The framework's event road, followed through a probe program that logs every handler call.
#include "tests/support/E2ETest.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

namespace {

// Index of the first line equal to text at or after from; -1 when there is none.
int find(const std::vector<std::string>& lines, const std::string& text, int from = 0) {
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
        if (lines[i] == text)
            return i;
    return -1;
}

// Counts lines that begin with prefix, not just equal ones: "A timer 7" would also count a line "A
// timer 70". rfind with position 0 can match only at the start of the line.
int count(const std::vector<std::string>& lines, const std::string& prefix) {
    int n = 0;
    for (const std::string& line : lines)
        n += line.rfind(prefix, 0) == 0;
    return n;
}

using FrameworkE2ETest = E2ETest;

} // namespace

// Follows one window from open to deletion and checks the order of the logged lines. The ticks are
// stopped first, so that the log settles before the program is closed.
TEST_F(FrameworkE2ETest, OpenedRunsFromTheTimerBeforeTheFirstTick) {
    ProgramRun probe(display, "framework_probe");
    ASSERT_NE(probe.waitForWindow("probe A"), 0u);
    ASSERT_TRUE(probe.waitForOutput("A tick\n"));
    // setTick(0) lets the chain end after at most one more tick.
    probe.key("k");
    // Gives the one tick that may still be under way time to arrive before the baseline is taken.
    pause(250);
    const auto ticks = [&] {
        const auto lines = splitLines(probe.output());
        // Compares whole lines. The prefix count above would also take in "A tickTimer 255" and so
        // count each tick twice.
        return std::count(lines.begin(), lines.end(), "A tick");
    };
    const auto ticksAfterStop = ticks();
    pause(300);
    EXPECT_EQ(ticks(), ticksAfterStop);
    probe.key("Escape");
    EXPECT_EQ(probe.waitExit(), 1);
    const auto lines = splitLines(probe.output());
    const int opened = find(lines, "A opened");
    ASSERT_GE(opened, 0);
    EXPECT_LT(find(lines, "open returned"), opened) << "opened runs from the timer, not in open";
    const int tickTimer = find(lines, "A tickTimer 255");
    ASSERT_GT(tickTimer, opened);
    // One tick logs three lines in a row: tickTimer, tick, then timer, both timer handlers getting
    // the value 255.
    EXPECT_EQ(lines[tickTimer + 1], "A tick");
    EXPECT_EQ(lines[tickTimer + 2], "A timer 255");
    EXPECT_EQ(count(lines, "A opened"), 1);
    // Index 1 pins this to the second line of the output, ahead of anything the opened window
    // logs.
    EXPECT_EQ(find(lines, "cursor before open 0"), 1);
    EXPECT_EQ(count(lines, "A timer 3"), 0) << "a timer asked for before open";
    const int closed = find(lines, "A closed");
    EXPECT_GT(closed, tickTimer);
    // The next line exactly, so no other handler may log between closed and deleted.
    EXPECT_EQ(find(lines, "A deleted"), closed + 1);
    EXPECT_EQ(probe.unexpectedErrors(), "");
}

// Runs a fresh probe for each key, since each key ends the program. The exit status is 1 for all
// three, and closed must run directly before the deletion.
TEST_F(FrameworkE2ETest, EscapeAndBothQsCloseAfterClosedRan) {
    for (const char* key : {"Escape", "q", "shift+q"}) {
        // Names the key in a failure message, as the checks are the same for each round.
        SCOPED_TRACE(key);
        ProgramRun probe(display, "framework_probe", {"plain"});
        ASSERT_NE(probe.waitForWindow("probe A"), 0u);
        ASSERT_TRUE(probe.waitForOutput("A opened"));
        probe.key(key);
        EXPECT_EQ(probe.waitExit(), 1);
        const auto lines = splitLines(probe.output());
        const int closed = find(lines, "A closed");
        ASSERT_GE(closed, 0);
        EXPECT_EQ(find(lines, "A deleted"), closed + 1);
        EXPECT_EQ(probe.unexpectedErrors(), "");
    }
}

// The s key puts B in front of A, and x then closes both in one pass. A has been opened once by
// then, at the start, so a second "A opened" would show that the queued call still ran.
TEST_F(FrameworkE2ETest, WindowClosedBeforeItsOpenedRanIsNeverOpened) {
    // Closing the front object queues the one behind it for opened; closing that one in the
    // same pass takes it out of the queue again.
    ProgramRun probe(display, "framework_probe", {"plain"});
    ASSERT_NE(probe.waitForWindow("probe A"), 0u);
    ASSERT_TRUE(probe.waitForOutput("A opened"));
    probe.key("s");
    ASSERT_TRUE(probe.waitForOutput("B opened"));
    probe.key("x");
    EXPECT_EQ(probe.waitExit(), 1);
    const auto lines = splitLines(probe.output());
    EXPECT_EQ(count(lines, "A opened"), 1);
    // The front object goes first, the one behind it after.
    EXPECT_GT(find(lines, "A deleted"), find(lines, "B deleted"));
    EXPECT_EQ(count(lines, "A closed"), 2) << "pushed back, then closed";
    EXPECT_EQ(probe.unexpectedErrors(), "");
}

// The window closes itself from its own opened handler, so the test sends no key and does not wait
// for the window, which may be gone before a search finds it.
TEST_F(FrameworkE2ETest, CloseInsideOpened) {
    ProgramRun probe(display, "framework_probe", {"close-in-opened"});
    EXPECT_EQ(probe.waitExit(), 1);
    const auto lines = splitLines(probe.output());
    ASSERT_GE(find(lines, "A opened"), 0);
    // closed must still run, and only after opened has been entered.
    EXPECT_LT(find(lines, "A opened"), find(lines, "A closed"));
    EXPECT_EQ(count(lines, "A deleted"), 1);
    EXPECT_EQ(probe.unexpectedErrors(), "");
}

// After the d key the log must hold one closed and one deleted line, so a repeated close neither
// runs the handler again nor deletes the object twice.
TEST_F(FrameworkE2ETest, SecondCloseOfAQueuedWindowIsAbsorbed) {
    ProgramRun probe(display, "framework_probe", {"plain"});
    ASSERT_NE(probe.waitForWindow("probe A"), 0u);
    ASSERT_TRUE(probe.waitForOutput("A opened"));
    probe.key("d");
    EXPECT_EQ(probe.waitExit(), 1);
    const auto lines = splitLines(probe.output());
    EXPECT_EQ(count(lines, "A closed"), 1);
    EXPECT_EQ(count(lines, "A deleted"), 1);
    EXPECT_EQ(probe.unexpectedErrors(), "");
}

// Walks two objects through one GLUT window: s pushes A back and opens B, the first q closes B and
// opens A again, the second q closes A and ends the program. That makes two opened and two closed
// lines for A.
TEST_F(FrameworkE2ETest, SecondObjectOnTheSameGlutWindowTakesTheFront) {
    ProgramRun probe(display, "framework_probe", {"plain"});
    ASSERT_NE(probe.waitForWindow("probe A"), 0u);
    ASSERT_TRUE(probe.waitForOutput("A opened"));
    probe.key("s");
    ASSERT_TRUE(probe.waitForOutput("B opened"));
    probe.key("t"); // reaches the front object only
    ASSERT_TRUE(probe.waitForOutput("B timer 7"));
    probe.key("q");
    // Both lines in one string, so A must be opened again directly after B is deleted.
    ASSERT_TRUE(probe.waitForOutput("B deleted\nA opened"));
    EXPECT_TRUE(probe.running()) << "the GLUT window still carries A";
    probe.key("q");
    EXPECT_EQ(probe.waitExit(), 1);
    const auto lines = splitLines(probe.output());
    const int pushedBack = find(lines, "A closed");
    // 115 is the character code of s, so A is pushed back straight after its handler got the key
    // that brought B up.
    EXPECT_EQ(lines[pushedBack - 1], "A keyboard 115");
    // The timer asked for while B was in front must not reach A, even after A has returned to the
    // front.
    EXPECT_EQ(count(lines, "A timer 7"), 0);
    EXPECT_EQ(count(lines, "A opened"), 2);
    EXPECT_EQ(count(lines, "A closed"), 2);
    EXPECT_EQ(probe.unexpectedErrors(), "");
}

// The three lines must come as one block: the item count goes from 5 to 0 to 1, while "same" stays
// 1 through the clearing and the refilling.
TEST_F(FrameworkE2ETest, ClearedMenuKeepsItsGlutMenu) {
    ProgramRun probe(display, "framework_probe", {"plain"});
    ASSERT_NE(probe.waitForWindow("probe A"), 0u);
    ASSERT_TRUE(probe.waitForOutput("A opened"));
    probe.key("c");
    EXPECT_TRUE(
        probe.waitForOutput("A menu items 5\nA menu items 0 same 1\nA menu items 1 same 1\n"));
    probe.key("q");
    EXPECT_EQ(probe.waitExit(), 1);
    EXPECT_EQ(probe.unexpectedErrors(), "");
}

// A timer value other than the tick's passes through the same two handlers, but with no tick
// between them, which the unbroken pair of lines checks.
TEST_F(FrameworkE2ETest, ProgramTimerReachesTickTimerThenTimer) {
    ProgramRun probe(display, "framework_probe", {"plain"});
    ASSERT_NE(probe.waitForWindow("probe A"), 0u);
    ASSERT_TRUE(probe.waitForOutput("A opened"));
    probe.key("t");
    ASSERT_TRUE(probe.waitForOutput("A tickTimer 7\nA timer 7\n"));
    probe.key("q");
    EXPECT_EQ(probe.waitExit(), 1);
    EXPECT_EQ(probe.unexpectedErrors(), "");
}

// Drags with shift held and compares the number of motion lines with the number of moves sent,
// then checks where the last motion falls between the release and the tick.
TEST_F(FrameworkE2ETest, MotionDuringADragIsCoalescedToTheTick) {
    ProgramRun probe(display, "framework_probe", {"drag"});
    ASSERT_NE(probe.waitForWindow("probe A"), 0u);
    ASSERT_TRUE(probe.waitForOutput("A tick"));
    probe.keyDown("shift");
    // X button 3 is the right one, which GLUT reports as button 2; the 1 after it in the release
    // line below is GLUT_UP.
    probe.drag(3, 20, 20, 180, 120, 16);
    probe.keyUp("shift");
    // Longer than two ticks of 200 ms, so the motion still held back is delivered before q ends
    // the program.
    pause(500);
    probe.key("q");
    EXPECT_EQ(probe.waitExit(), 1);
    const auto lines = splitLines(probe.output());
    const int motions = count(lines, "A motion");
    EXPECT_GE(motions, 1);
    EXPECT_LT(motions, 12) << "16 moves within about a second of 200 ms ticks";
    // The release is not held back, so it comes before the last motion, which the tick brings.
    const int release = find(lines, "A mouse 2 1 180 120 shift=1 ctrl=0 alt=0");
    ASSERT_GE(release, 0);
    // The search starts at the release, so an earlier motion cannot match. The motion must carry
    // shift=1 from the time of the move, although shift may be up again when the tick delivers it.
    const int lastMotion = find(lines, "A motion 180 120 shift=1", release);
    ASSERT_GT(lastMotion, release);
    // The motion sits between tickTimer and tick, so the tick already works with the newest
    // pointer position.
    EXPECT_EQ(lines[lastMotion - 1], "A tickTimer 255");
    EXPECT_EQ(lines[lastMotion + 1], "A tick");
    EXPECT_EQ(probe.unexpectedErrors(), "");
}

// Two windows idle at once and one of them stops; the other must keep receiving idle calls. Both
// windows log their idle counts on r, and the checks read these from the output at the end.
TEST_F(FrameworkE2ETest, IdleIsCountedAcrossWindows) {
    ProgramRun probe(display, "framework_probe", {"idle"});
    const unsigned long second = probe.waitForWindow("probe C");
    ASSERT_NE(second, 0u);
    ASSERT_NE(probe.waitForWindow("probe A"), 0u);
    ASSERT_TRUE(probe.waitForOutput("C opened"));
    probe.key("i"); // A stops idling, C goes on
    // The repeated waits here and below choose the window that the next keys go to.
    probe.waitForWindow("probe C");
    probe.key("z");
    pause(300);
    probe.key("r");
    probe.waitForWindow("probe A");
    probe.key("r");
    ASSERT_TRUE(probe.waitForOutput("A idles"));
    probe.key("Escape");
    probe.waitForWindow("probe C");
    probe.key("Escape");
    EXPECT_EQ(probe.waitExit(), 1);
    const auto lines = splitLines(probe.output());
    EXPECT_GE(find(lines, "A idles 0"), 0);
    // Keeps the number from the last "C idles " line, a prefix of 8 characters. Without such a
    // line it stays 0 and the check below fails.
    int idlesOfC = 0;
    for (const std::string& line : lines)
        if (line.rfind("C idles ", 0) == 0)
            idlesOfC = std::stoi(line.substr(8));
    EXPECT_GT(idlesOfC, 10);
    EXPECT_EQ(probe.unexpectedErrors(), "");
}

// Ends idling in two ways, C by closing and A by its i key, and then measures processor time,
// because a callback left behind would leave no line in the log.
TEST_F(FrameworkE2ETest, ClosingAnIdleWindowLetsTheIdleCallbackGo) {
    ProgramRun probe(display, "framework_probe", {"idle"});
    ASSERT_NE(probe.waitForWindow("probe C"), 0u);
    ASSERT_TRUE(probe.waitForOutput("C opened"));
    probe.key("Escape"); // C closes with its idle on
    ASSERT_TRUE(probe.waitForOutput("C deleted"));
    ASSERT_NE(probe.waitForWindow("probe A"), 0u);
    probe.key("i"); // the last idle window turns it off
    // 105 is the character code of i: the measurement may start only once the key has been
    // handled.
    ASSERT_TRUE(probe.waitForOutput("A keyboard 105"));
    pause(200);
    // Taken as a difference over one second, so the cost of starting up does not count. A spinning
    // loop would use most of that second, well over the 0.2 allowed.
    const double before = probe.cpuSeconds();
    pause(1000);
    // An idle callback left installed spins the main loop at full speed.
    EXPECT_LT(probe.cpuSeconds() - before, 0.2);
    probe.key("q");
    EXPECT_EQ(probe.waitExit(), 1);
    EXPECT_EQ(probe.unexpectedErrors(), "");
}

// Asks the probe for its geometry before, during and after full screen; the position and size from
// before the first Tab must come back exactly.
TEST_F(FrameworkE2ETest, TabGoesFullScreenAndBack) {
    ProgramRun probe(display, "framework_probe", {"plain"});
    ASSERT_NE(probe.waitForWindow("probe A"), 0u);
    ASSERT_TRUE(probe.waitForOutput("A opened"));
    probe.key("p");
    ASSERT_TRUE(probe.waitForOutput("A geometry 40 30 200 150"));
    probe.key("Tab");
    ASSERT_TRUE(probe.waitForOutput("A reshape 1280 1024"));
    probe.key("p");
    ASSERT_TRUE(probe.waitForOutput("A geometry 0 0 1280 1024"));
    probe.key("Tab");
    pause(200);
    probe.key("p");
    // The same geometry line was already printed for the first p, so the reshape and the key (112
    // is p) in front of it tie this one to the return from full screen.
    EXPECT_TRUE(probe.waitForOutput("A reshape 200 150\nA keyboard 112\nA geometry 40 30 200 150"))
        << probe.output();
    probe.key("q");
    EXPECT_EQ(probe.waitExit(), 1);
    EXPECT_EQ(probe.unexpectedErrors(), "");
}

// Compares two views after each burst of Tabs: the state the probe reports and the geometry the X
// server reports. Both must agree with the parity of all Tabs sent so far.
TEST_F(FrameworkE2ETest, AnyNumberOfFastTabsLeavesTheWindowAsTheToolkitBelieves) {
    ProgramRun probe(display, "framework_probe", {"plain"});
    const unsigned long window = probe.waitForWindow("probe A");
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(probe.waitForOutput("A opened"));
    // Asks through xdotool, independently of the probe. If the output cannot be read, the values
    // stay -1 and match neither expected geometry.
    const auto geometry = [&] {
        const CommandResult shown =
            runCommand({"xdotool", "getwindowgeometry", std::to_string(window)}, display.name());
        int x = -1, y = -1, width = -1, height = -1;
        const std::size_t position = shown.output.find("Position: ");
        const std::size_t size = shown.output.find("Geometry: ");
        if (position != std::string::npos && size != std::string::npos) {
            std::sscanf(shown.output.c_str() + position, "Position: %d,%d", &x, &y);
            std::sscanf(shown.output.c_str() + size, "Geometry: %dx%d", &width, &height);
        }
        return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " +
               std::to_string(height);
    };
    const std::string fullScreen = "0 0 1280 1024";
    const std::string windowed = "40 30 200 150";
    ASSERT_EQ(geometry(), windowed);

    // Tabs one millisecond apart reach freeglut faster than it carries out each change.
    bool believed = false;
    int queries = 0;
    // An odd burst flips the state and an even one keeps it. From a window, 201 leads to full
    // screen, 1 back to the window, 3 to full screen again, and 2 and 200 stay there.
    for (const int tabs : {201, 1, 3, 2, 200}) {
        std::vector<std::string> command{"xdotool", "key", "--delay", "1"};
        // One command carries all the Tabs; a process for each would space them too far apart.
        command.insert(command.end(), tabs, "Tab");
        // xdotool key without a window goes to whichever window has the focus, so the focus must
        // have arrived before the Tabs are sent.
        runCommand({"xdotool", "windowfocus", "--sync", std::to_string(window)}, display.name());
        runCommand(command, display.name());
        believed ^= tabs % 2 == 1;

        // The probe answers after it has handled every Tab.
        probe.key("f");
        ++queries;
        const std::string answer = std::string("A full screen ") + (believed ? "1" : "0");
        // Polls for up to about 10 seconds until there is one answer per query, so an answer from
        // an earlier round cannot pass for this one.
        for (int wait = 0;
             wait < 500 && count(splitLines(probe.output()), "A full screen ") < queries; ++wait)
            pause(20);
        const auto lines = splitLines(probe.output());
        ASSERT_EQ(count(lines, "A full screen "), queries);
        // Searches from the end, as the log also holds the answers of the earlier rounds.
        const auto last = std::find_if(lines.rbegin(), lines.rend(), [](const std::string& line) {
            return line.rfind("A full screen ", 0) == 0;
        });
        EXPECT_EQ(*last, answer) << tabs << " Tabs";

        const std::string expected = believed ? fullScreen : windowed;
        // The window may still be catching up after the probe has answered, so it gets at least 5
        // seconds to reach the expected geometry.
        for (int wait = 0; wait < 250 && geometry() != expected; ++wait)
            pause(20);
        EXPECT_EQ(geometry(), expected) << tabs << " Tabs";
        // And it stays so.
        pause(200);
        EXPECT_EQ(geometry(), expected) << tabs << " Tabs";
    }
    probe.key("q");
    EXPECT_EQ(probe.waitExit(), 1);
    EXPECT_EQ(probe.unexpectedErrors(), "");
}

// Chooses two entries by clicking at computed positions. The second choice ends the program, so no
// closing key is sent.
TEST_F(FrameworkE2ETest, PopupMenuChoicesReachTheMenuHandler) {
    ProgramRun probe(display, "framework_probe", {"menu"});
    ASSERT_NE(probe.waitForWindow("probe A"), 0u);
    ASSERT_TRUE(probe.waitForOutput("A opened"));
    // One click opens the menu at the pointer; a second click on an entry chooses it.
    probe.click(1, 20, 20);
    pause(200);
    // Aims at the middle of the third entry, the menu starting at y = 20. With entries 18 pixels
    // high that is 20 + 36 + 9 = 65.
    probe.click(1, 50, 20 + 2 * glutMenuEntryHeight + glutMenuEntryHeight / 2);
    ASSERT_TRUE(probe.waitForOutput("A menu 2"));
    probe.click(1, 20, 20);
    pause(200);
    // Two entries further down, the fifth, whose choice reaches the handler as 65280.
    probe.click(1, 50, 20 + 4 * glutMenuEntryHeight + glutMenuEntryHeight / 2);
    EXPECT_EQ(probe.waitExit(), 1);
    EXPECT_GE(find(splitLines(probe.output()), "A menu 65280"), 0);
    EXPECT_EQ(probe.unexpectedErrors(), "");
}

// Covers two runs that end by themselves with status 0, where closing a window by key gives 1.
TEST_F(FrameworkE2ETest, EntryHookResultsAndGlutOptions) {
    {
        ProgramRun probe(display, "framework_probe", {"false"});
        EXPECT_EQ(probe.waitExit(), 0);
        // One line of output in all, so no window handler has logged anything.
        EXPECT_EQ(splitLines(probe.output()).size(), 1u);
    }
    {
        ProgramRun probe(display, "framework_probe", {"-iconic", "args", "one", "two"});
        EXPECT_EQ(probe.waitExit(), 0);
        const std::string expected =
            std::string(ZEL_BIN_DIR) + "/framework_probe | args | one | two";
        // GLUT takes its own option -iconic out of the list, so 4 arguments remain: the program
        // path, args, one and two.
        EXPECT_EQ(probe.output(), "arguments 4: " + expected + "\n");
        EXPECT_EQ(probe.unexpectedErrors(), "");
    }
}

// Passes two arguments that change the run of the other probe and expects a normal window and a
// normal close.
TEST_F(FrameworkE2ETest, GuiEntryIgnoresItsCommandLine) {
    // Read, "-iconic" would hide the window and "false" would end the program before it opened.
    ProgramRun probe(display, "framework_probe_gui", {"-iconic", "false"});
    ASSERT_NE(probe.waitForWindow("probe A"), 0u);
    ASSERT_TRUE(probe.waitForOutput("A opened"));
    probe.key("Escape");
    EXPECT_EQ(probe.waitExit(), 1);
    // The first line must report 0 arguments although two were passed.
    EXPECT_EQ(splitLines(probe.output()).front(), "arguments 0: ");
    EXPECT_EQ(probe.unexpectedErrors(), "");
}

// A close request from the window system ends the process without going through the framework's
// own close, so the status is 0 and not 1.
TEST_F(FrameworkE2ETest, WindowSystemCloseEndsAtOnceWithStatusZero) {
    ProgramRun probe(display, "framework_probe", {"plain"});
    ASSERT_NE(probe.waitForWindow("probe A"), 0u);
    ASSERT_TRUE(probe.waitForOutput("A opened"));
    probe.sendCloseRequest();
    EXPECT_EQ(probe.waitExit(), 0);
    // -1 means the line is absent: the closed handler has not run.
    EXPECT_EQ(find(splitLines(probe.output()), "A closed"), -1);
    EXPECT_EQ(probe.unexpectedErrors(), "");
}

// Asks for game mode where it cannot be entered; the probe must still open in a plain window and
// close by key as usual.
TEST_F(FrameworkE2ETest, GameModeFallsBackToAWindow) {
    ProgramRun probe(display, "framework_probe", {"game"});
    ASSERT_NE(probe.waitForWindow("probe A"), 0u);
    ASSERT_TRUE(probe.waitForOutput("A opened"));
    probe.key("q");
    EXPECT_EQ(probe.waitExit(), 1);
    // freeglut says why game mode failed; nothing else may appear.
    std::string unexpected;
    // Collects the other error lines instead of merely counting them, so that a failure prints
    // them.
    for (const std::string& line : splitLines(probe.unexpectedErrors()))
        if (line.find("failed to change screen settings") == std::string::npos)
            unexpected += line + "\n";
    EXPECT_EQ(unexpected, "");
}
