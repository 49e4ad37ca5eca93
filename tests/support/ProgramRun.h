// Drives one program on a virtual display as a person would: waits for its window, sends keys,
// clicks and drags through xdotool, and collects its exit status and what it printed. The
// program runs in a folder of its own (its screenshots land there) with its own settings home.
// Input is never paced by the clock: a test waits for what the program has done with it (a
// line it printed, a file, a menu it shows, a frame it drew).
#pragma once

#include "tests/support/ImageFile.h"
#include "tests/support/TestFiles.h"
#include "tests/support/VirtualDisplay.h"

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <sys/types.h>
#include <vector>

struct _XDisplay;

// Where the window system shows a window: position and size in screen pixels; -1 when unknown.
struct WindowGeometry {
    int x = -1;
    int y = -1;
    int width = -1;
    int height = -1;
    bool operator==(const WindowGeometry& other) const {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};

inline std::ostream& operator<<(std::ostream& out, const WindowGeometry& geometry) {
    return out << geometry.x << " " << geometry.y << " " << geometry.width << " "
               << geometry.height;
}

struct CommandResult {
    int status = -1;
    std::string output;
};

// Runs a command to its end with DISPLAY set, returning its status and standard output.
CommandResult runCommand(const std::vector<std::string>& argv, const std::string& display);

// Asks condition again every few milliseconds until it holds; false when it still does not after
// the given time.
bool waitUntil(const std::function<bool()>& condition, double seconds = 10);

class ProgramRun {
public:
    // program: a file name in the build's bin folder or a path. workingFolder: where the program
    // runs instead of its own folder (which still keeps its output and settings).
    ProgramRun(const VirtualDisplay& display, const std::string& program,
               const std::vector<std::string>& arguments = {},
               const std::string& workingFolder = "");
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    bool started() const { return process_ > 0; }
    // The window found last; 0 before one is found.
    unsigned long window() const { return window_; }
    const std::string& workDir() const { return workDir_.path(); }
    std::string file(const std::string& name) const { return workDir_.file(name); }

    // The visible window with exactly this title; 0 when none appears in time.
    unsigned long waitForWindow(const std::string& title, double seconds = 10);
    // Key names as xdotool takes them ("Escape", "q", "F9", "shift+Tab"), sent to the focused
    // window; the window found last gets the focus first.
    void key(const std::string& keys);
    // Holds a key (a modifier such as "shift" or "alt") until keyUp.
    void keyDown(const std::string& keys);
    void keyUp(const std::string& keys);
    // Pointer actions in window coordinates of the window found last. The X server keeps their
    // order, so a drag's steps follow each other without waiting; how many of them a window
    // that holds motion back until its tick hands on is the toolkit's business.
    void moveTo(int x, int y);
    void buttonDown(int button);
    void buttonUp(int button);
    void click(int button, int x, int y);
    void drag(int button, int fromX, int fromY, int toX, int toY, int steps = 8);
    // The popup menus (freeglut's override-redirect windows) shown now, a sub-menu counting as
    // one more; and waiting until that many show.
    int shownMenus();
    bool waitForMenus(int count, double seconds = 10);
    // Waits until the window found last has drawn this many new frames (each buffer swap shows
    // as a change of its contents). Two frames after some input prove that the program has
    // handled it: only the first can have been drawn before the input was read.
    bool waitForFrames(int count, double seconds = 10);
    // Waits until the window has drawn no frame for quietSeconds on end. An animation that
    // never rests keeps it waiting; one that rests is seen to, however slow the machine.
    bool waitForStill(double quietSeconds, double seconds = 10);
    // The frames the window draws from now until the program ends; -1 when it does not end.
    int framesUntilExit(double seconds = 10);
    // The window found last, as the window system has it now.
    WindowGeometry windowGeometry();
    // What a window manager's close button sends: WM_DELETE_WINDOW.
    void sendCloseRequest();

    // Stops the program until resume: input sent meanwhile reaches it all at once, as it does
    // on a machine too busy to run the program between the events.
    void suspend();
    void resume();

    // The exit status (128 + signal for a signal); -1 and the program killed when it does not end.
    int waitExit(double seconds = 10);
    bool running();
    // Ends the program if it still runs.
    void stop();
    // Whether the program's main thread sleeps (waits for events) rather than runs.
    bool asleep() const;
    // Processor time the program has used so far, all its threads together (for benchmarks).
    double cpuSeconds() const;
    // Waits until the standard output contains text; the second form only counts text printed
    // after the first position bytes of the output.
    bool waitForOutput(const std::string& text, double seconds = 10);
    bool waitForOutputAfter(std::size_t position, const std::string& text, double seconds = 10);
    bool waitForErrors(const std::string& text, double seconds = 10);
    // Files appear whole (written under another name first), so being there is being complete.
    bool waitForFile(const std::string& name, double seconds = 10);
    // Presses F9 and returns the name of the picture the base window saves for it:
    // 00000000.png first, then one number more for each press.
    std::string pressScreenshotKey();
    // The picture saved under this name, once it is there; empty, and a test failure, when none
    // appears in time.
    ImageFile savedPicture(const std::string& name, double seconds = 10);
    // Both: F9, and the picture it saves.
    ImageFile screenshot(double seconds = 10);
    // The window found last as it shows on the screen, taken from outside with ImageMagick's
    // import, for windows that take no F9. Empty when it cannot be taken.
    ImageFile windowPicture();

    std::string output() const;
    std::string errors() const;
    // Standard error without the warnings Mesa prints on a machine without a GPU.
    std::string unexpectedErrors() const;

private:
    void xdotool(const std::vector<std::string>& arguments);
    std::vector<std::string> moveWords(int x, int y) const;
    // A connection of the test's own to the display, for looking at windows and their frames.
    _XDisplay* observer();
    // The frames the window found last draws from now on, counted until there are enough, the
    // program ends or the time is up.
    int framesFromNow(int enough, double seconds);

    _XDisplay* observer_ = nullptr;
    unsigned long damage_ = 0;
    unsigned long damagedWindow_ = 0;
    int damageEventBase_ = 0;

    const VirtualDisplay& display_;
    TempDir workDir_;
    pid_t process_ = -1;
    int status_ = -1;
    unsigned long window_ = 0;
    int screenshots_ = 0;
    int windowPictures_ = 0;
};
