// Drives one program on a virtual display as a person would: waits for its window, sends keys,
// clicks and drags through xdotool, and collects its exit status and what it printed. The
// program runs in a folder of its own (its screenshots land there) with its own settings home.
#pragma once

#include "tests/support/ImageFile.h"
#include "tests/support/TestFiles.h"
#include "tests/support/VirtualDisplay.h"

#include <string>
#include <sys/types.h>
#include <vector>

struct CommandResult {
    int status = -1;
    std::string output;
};

// Runs a command to its end with DISPLAY set, returning its status and standard output.
CommandResult runCommand(const std::vector<std::string>& argv, const std::string& display);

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
    // Pointer actions in window coordinates of the window found last.
    void moveTo(int x, int y);
    void buttonDown(int button);
    void buttonUp(int button);
    void click(int button, int x, int y);
    void drag(int button, int fromX, int fromY, int toX, int toY, int steps = 8);
    // What a window manager's close button sends: WM_DELETE_WINDOW.
    void sendCloseRequest();

    // The exit status (128 + signal for a signal); -1 and the program killed when it does not end.
    int waitExit(double seconds = 10);
    bool running();
    // Processor time the program has used so far, all its threads together.
    double cpuSeconds() const;
    // Waits until the standard output contains text.
    bool waitForOutput(const std::string& text, double seconds = 10);
    bool waitForFile(const std::string& name, double seconds = 10);
    // Presses F9 and reads the picture the base window saves for it, once completely written:
    // 00000000.png first, then one number more for each call. Empty when none appears in time.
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

    const VirtualDisplay& display_;
    TempDir workDir_;
    pid_t process_ = -1;
    int status_ = -1;
    unsigned long window_ = 0;
    int screenshots_ = 0;
    int windowPictures_ = 0;
};

// Milliseconds of sleep, for pacing input the way a person would.
void pause(int milliseconds);
