/*
 * Runs a program on a virtual display and drives it from outside, as a user would. The constructor
 * forks the program with its output going to files in a work folder; waitForWindow then finds the
 * window that the mouse, close and picture methods refer to, so it must come before them. Input
 * goes through xdotool, run as a separate command each time. Waiting is done by polling up to a
 * deadline, and the exit status is collected once and kept in status_.
 */
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

// After gtest: Xlib defines macros (None, Bool) that gtest uses as names.
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <regex>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#ifndef ZEL_BIN_DIR
#define ZEL_BIN_DIR "."
#endif

namespace {

using Clock = std::chrono::steady_clock;

// The pointers refer to the strings in words, which must stay alive and unchanged until the exec
// call. The null at the end is how exec finds the end of the list.
std::vector<char*> toArgv(std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    return argv;
}

bool timeLeft(Clock::time_point end) {
    return Clock::now() < end;
}

// Taken from the steady clock, so a change of the system time does not shorten or stretch a wait.
Clock::time_point deadline(double seconds) {
    return Clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
}

} // namespace

void pause(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// Runs a command to its end and returns its standard output and exit status; its error output is
// dropped. A command that cannot be started gives status 127 and no output.
CommandResult runCommand(const std::vector<std::string>& argv, const std::string& display) {
    CommandResult result;
    int channel[2];
    if (pipe(channel) != 0)
        return result;
    std::vector<std::string> words = argv;
    pid_t child = fork();
    if (child == 0) {
        dup2(channel[1], 1);
        int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 2);
        close(channel[0]);
        close(channel[1]);
        setenv("DISPLAY", display.c_str(), 1);
        std::vector<char*> args = toArgv(words);
        execvp(args[0], args.data());
        // _exit skips the exit handlers and stream buffers copied from the test process, which
        // exit would run and flush a second time.
        _exit(127);
    }
    // The read below sees the end of the output only when every write end is closed, this
    // process's own included.
    close(channel[1]);
    char buffer[4096];
    ssize_t count;
    // Read to the end before waiting: a child that fills the pipe would block, and waitpid would
    // never return.
    while ((count = read(channel[0], buffer, sizeof buffer)) > 0)
        result.output.append(buffer, static_cast<size_t>(count));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // -1 stands for a command ended by a signal.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Starts the program and returns at once, without waiting for its window. With no display or no
// work folder nothing is started.
ProgramRun::ProgramRun(const VirtualDisplay& display, const std::string& program,
                       const std::vector<std::string>& arguments, const std::string& workingFolder)
    : display_(display) {
    if (!display.ready() || workDir_.path().empty())
        return;
    std::vector<std::string> words;
    // A bare name is taken from the build's folder, a name with a slash as it stands. execv does
    // not search PATH, and a relative path counts from the run folder, because chdir comes first.
    words.push_back(program.find('/') == std::string::npos
                        ? std::string(ZEL_BIN_DIR) + "/" + program
                        : program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    const std::string outPath = workDir_.file("stdout.txt");
    const std::string errPath = workDir_.file("stderr.txt");
    const std::string configHome = workDir_.file("config");
    const std::string runFolder = workingFolder.empty() ? workDir_.path() : workingFolder;
    process_ = fork();
    if (process_ == 0) {
        // 126 marks a run folder that could not be entered, 127 a program that could not be
        // started.
        if (chdir(runFolder.c_str()) != 0)
            _exit(126);
        int input = open("/dev/null", O_RDONLY);
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(input, 0);
        dup2(out, 1);
        dup2(err, 2);
        setenv("DISPLAY", display.name().c_str(), 1);
        // Makes Mesa draw with its software renderer, so pictures do not depend on the graphics
        // card.
        setenv("GALLIUM_DRIVER", "llvmpipe", 1);
        // Programs that follow this variable keep their settings in the work folder, away from the
        // user's own.
        setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
        std::vector<char*> args = toArgv(words);
        execv(args[0], args.data());
        _exit(127);
    }
}

// Waiting after the kill leaves no zombie, and the program is gone before the members, its work
// folder among them, are destroyed.
ProgramRun::~ProgramRun() {
    if (running()) {
        kill(process_, SIGKILL);
        waitpid(process_, nullptr, 0);
    }
}

// Returns the window's id and makes it the target of later input, or returns 0 when the time runs
// out or the program ends first. A title "Demo (1)" is searched for as "^Demo \(1\)$".
unsigned long ProgramRun::waitForWindow(const std::string& title, double seconds) {
    const auto end = deadline(seconds);
    // The title is a regular expression to xdotool: match it literally and whole.
    const std::string pattern =
        "^" + std::regex_replace(title, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") + "$";
    // Checking the process as well means a program that crashes at start does not use up the whole
    // wait.
    while (timeLeft(end) && running()) {
        CommandResult found =
            runCommand({"xdotool", "search", "--onlyvisible", "--name", pattern}, display_.name());
        std::istringstream ids(found.output);
        unsigned long id = 0;
        // With no match the output is empty and nothing is read; with several the first id counts.
        if (ids >> id) {
            window_ = id;
            // --sync waits until the focus has really moved, so keys sent next reach this window.
            xdotool({"windowfocus", "--sync", std::to_string(window_)});
            return window_;
        }
        pause(50);
    }
    return 0;
}

void ProgramRun::xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> words{"xdotool"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // A program that ends on a key makes xdotool report a dead window: not a test failure.
    runCommand(words, display_.name());
}

// The key command names no window and goes to whichever has the focus, hence the new focus request
// before each press.
void ProgramRun::key(const std::string& keys) {
    if (window_)
        xdotool({"windowfocus", "--sync", std::to_string(window_)});
    xdotool({"key", "--delay", "30", keys});
}

// The key stays down until keyUp; unlike key(), this does not set the focus first.
void ProgramRun::keyDown(const std::string& keys) {
    xdotool({"keydown", keys});
}

void ProgramRun::keyUp(const std::string& keys) {
    xdotool({"keyup", keys});
}

// Coordinates count from the window's top-left corner, not the screen's.
void ProgramRun::moveTo(int x, int y) {
    xdotool(
        {"mousemove", "--window", std::to_string(window_), std::to_string(x), std::to_string(y)});
}

void ProgramRun::buttonDown(int button) {
    xdotool({"mousedown", std::to_string(button)});
}

void ProgramRun::buttonUp(int button) {
    xdotool({"mouseup", std::to_string(button)});
}

void ProgramRun::click(int button, int x, int y) {
    moveTo(x, y);
    // Gives the program time to handle the move before the button goes down.
    pause(30);
    xdotool({"click", std::to_string(button)});
}

// Presses at the start, moves in equal parts and releases at the end. From 0 to 100 in 4 steps the
// pointer stops at 25, 50 and 75; the last part is made together with the release. With 1 step
// there are no stops between.
void ProgramRun::drag(int button, int fromX, int fromY, int toX, int toY, int steps) {
    moveTo(fromX, fromY);
    pause(30);
    buttonDown(button);
    for (int step = 1; step < steps; ++step) {
        pause(30);
        moveTo(fromX + (toX - fromX) * step / steps, fromY + (toY - fromY) * step / steps);
    }
    pause(30);
    // The last move and the release in one go, as a quick hand does them.
    xdotool({"mousemove", "--window", std::to_string(window_), std::to_string(toX),
             std::to_string(toY), "mouseup", std::to_string(button)});
}

// Sends the message a window manager sends when its close button is used, so the program itself
// decides what to do, unlike with a kill. It uses a short connection of its own to the display.
void ProgramRun::sendCloseRequest() {
    Display* connection = XOpenDisplay(display_.name().c_str());
    if (!connection)
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    event.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
    // The data is read as 32-bit items, which Xlib passes in the long array.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(connection, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(connection, window_, False, NoEventMask, &event);
    XFlush(connection);
    XCloseDisplay(connection);
}

// Also collects the exit status: the system hands it out only once, so it is stored in status_,
// and any value there other than -1 means the program has ended.
bool ProgramRun::running() {
    if (process_ <= 0 || status_ != -1)
        return false;
    int status = 0;
    if (waitpid(process_, &status, WNOHANG) == process_) {
        // A death by signal is told apart as 128 plus its number: a segmentation fault, signal 11,
        // gives 139.
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return false;
    }
    return true;
}

// Processor time used so far, in user and system mode. With 100 ticks a second, 150 user and 50
// system ticks give 2.0.
double ProgramRun::cpuSeconds() const {
    std::istringstream stat(readFile("/proc/" + std::to_string(process_) + "/stat"));
    std::string field;
    // utime and stime are fields 14 and 15; the command name in field 2 holds no blanks here.
    for (int i = 1; i < 14 && stat >> field; ++i) {
    }
    // Both stay 0 when the process is gone and its stat file cannot be read.
    double user = 0, system = 0;
    stat >> user >> system;
    return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Returns the exit status, or -1 after killing a program that outlasts the wait.
int ProgramRun::waitExit(double seconds) {
    const auto end = deadline(seconds);
    while (running() && timeLeft(end))
        pause(20);
    if (running()) {
        kill(process_, SIGKILL);
        waitpid(process_, nullptr, 0);
        // Marks the process as collected, so running() and the destructor leave its number alone;
        // a later call returns this -2.
        status_ = -2;
        return -1;
    }
    return status_;
}

bool ProgramRun::waitForOutput(const std::string& text, double seconds) {
    const auto end = deadline(seconds);
    while (timeLeft(end)) {
        if (output().find(text) != std::string::npos)
            return true;
        pause(20);
    }
    // One last look finds text that arrived during the final pause.
    return output().find(text) != std::string::npos;
}

bool ProgramRun::waitForFile(const std::string& name, double seconds) {
    const auto end = deadline(seconds);
    while (timeLeft(end) && !fileExists(file(name)))
        pause(20);
    pause(50); // let the writer finish the file it has just created
    return fileExists(file(name));
}

// Presses F9 and waits for the picture the program writes. The name comes from a counter, 3 giving
// 00000003.png, so it must keep step with the program's own numbering; the counter advances even
// when no picture appears.
ImageFile ProgramRun::screenshot(double seconds) {
    char name[16];
    std::snprintf(name, sizeof name, "%08d.png", screenshots_++);
    key("F9");
    const auto end = deadline(seconds);
    do {
        // A file that is still being written does not read as a picture yet.
        ImageFile picture = readPng(file(name));
        if (!picture.empty())
            return picture;
        pause(20);
    } while (timeLeft(end));
    ADD_FAILURE() << "no screenshot " << name << " appeared";
    return ImageFile();
}

// Takes the picture from outside, without the program's help. Each call uses a new file name, so a
// failed capture gives an empty image, not an earlier picture.
ImageFile ProgramRun::windowPicture() {
    const std::string path = workDir_.file("window-" + std::to_string(windowPictures_++) + ".png");
    // By its Debian path: another import may come first on PATH.
    runCommand({"/usr/bin/import", "-window", std::to_string(window_), path}, display_.name());
    return readPng(path);
}

std::string ProgramRun::output() const {
    return readFile(workDir_.file("stdout.txt"));
}

std::string ProgramRun::errors() const {
    return readFile(workDir_.file("stderr.txt"));
}

// Drops blank lines and those starting with a listed graphics library prefix. regex_match must
// cover the whole line, which is why the pattern ends in .*.
std::string ProgramRun::unexpectedErrors() const {
    static const std::regex harmless(
        R"(^(MESA|Mesa|libEGL|libGL|glx|pci id for fd|MESA-LOADER).*)");
    std::istringstream lines(errors());
    std::string line, unexpected;
    while (std::getline(lines, line))
        if (!line.empty() && !std::regex_match(line, harmless))
            unexpected += line + "\n";
    return unexpected;
}
