#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

// After gtest: Xlib defines macros (None, Bool) that gtest uses as names.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <poll.h>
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

// How often a wait looks again.
void nextLook() {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

} // namespace

bool waitUntil(const std::function<bool()>& condition, double seconds) {
    const auto end = deadline(seconds);
    while (!condition()) {
        if (!timeLeft(end))
            return false;
        nextLook();
    }
    return true;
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

ProgramRun::~ProgramRun() {
    stop();
    if (observer_)
        XCloseDisplay(observer_);
}

void ProgramRun::stop() {
    if (running()) {
        kill(process_, SIGKILL);
        waitpid(process_, nullptr, 0);
        status_ = -2;
    }
}

unsigned long ProgramRun::waitForWindow(const std::string& title, double seconds) {
    const auto end = deadline(seconds);
    // The title is a regular expression to xdotool: match it literally and whole.
    const std::string pattern =
        "^" + std::regex_replace(title, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") + "$";
    while (timeLeft(end) && running()) {
        CommandResult found =
            runCommand({"xdotool", "search", "--onlyvisible", "--name", pattern}, display_.name());
        std::istringstream ids(found.output);
        unsigned long id = 0;
        if (ids >> id) {
            window_ = id;
            xdotool({"windowfocus", "--sync", std::to_string(window_)});
            return window_;
        }
        nextLook();
    }
    return 0;
}

void ProgramRun::xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> words{"xdotool"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // A program that ends on a key makes xdotool report a dead window: not a test failure.
    runCommand(words, display_.name());
}

void ProgramRun::key(const std::string& keys) {
    if (window_)
        xdotool({"windowfocus", "--sync", std::to_string(window_)});
    xdotool({"key", "--delay", "0", keys});
}

// The key stays down until keyUp; unlike key(), this does not set the focus first.
void ProgramRun::keyDown(const std::string& keys) {
    xdotool({"keydown", keys});
}

void ProgramRun::keyUp(const std::string& keys) {
    xdotool({"keyup", keys});
}

std::vector<std::string> ProgramRun::moveWords(int x, int y) const {
    return {"mousemove", "--window", std::to_string(window_), std::to_string(x), std::to_string(y)};
}

void ProgramRun::moveTo(int x, int y) {
    xdotool(moveWords(x, y));
}

void ProgramRun::buttonDown(int button) {
    xdotool({"mousedown", std::to_string(button)});
}

void ProgramRun::buttonUp(int button) {
    xdotool({"mouseup", std::to_string(button)});
}

void ProgramRun::click(int button, int x, int y) {
    std::vector<std::string> words = moveWords(x, y);
    words.insert(words.end(), {"click", std::to_string(button)});
    xdotool(words);
}

void ProgramRun::drag(int button, int fromX, int fromY, int toX, int toY, int steps) {
    // One xdotool run for the whole drag: press, the steps and the release at the end.
    std::vector<std::string> words = moveWords(fromX, fromY);
    words.insert(words.end(), {"mousedown", std::to_string(button)});
    for (int step = 1; step <= steps; ++step) {
        const std::vector<std::string> move =
            moveWords(fromX + (toX - fromX) * step / steps, fromY + (toY - fromY) * step / steps);
        words.insert(words.end(), move.begin(), move.end());
    }
    words.insert(words.end(), {"mouseup", std::to_string(button)});
    xdotool(words);
}

namespace {

// The windows looked at belong to another process and may go at any moment; Xlib's default
// handler would end the test at the first request about one that has gone.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

_XDisplay* ProgramRun::observer() {
    if (!observer_) {
        XSetErrorHandler(ignoreXError);
        observer_ = XOpenDisplay(display_.name().c_str());
    }
    return observer_;
}

int ProgramRun::shownMenus() {
    Display* connection = observer();
    if (!connection)
        return 0;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(connection, DefaultRootWindow(connection), &root, &parent, &children, &count))
        return 0;
    int menus = 0;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        // No window manager runs: only popup menus are override-redirect.
        if (XGetWindowAttributes(connection, children[i], &attributes) &&
            attributes.override_redirect && attributes.map_state == IsViewable)
            ++menus;
    }
    if (children)
        XFree(children);
    return menus;
}

bool ProgramRun::waitForMenus(int count, double seconds) {
    return waitUntil([&] { return shownMenus() == count; }, seconds);
}

int ProgramRun::framesFromNow(int enough, double seconds) {
    Display* connection = observer();
    int errorBase = 0;
    if (!connection || !window_ ||
        !XDamageQueryExtension(connection, &damageEventBase_, &errorBase)) {
        ADD_FAILURE() << "no window whose frames could be watched";
        return 0;
    }
    if (damagedWindow_ != window_) {
        if (damage_)
            XDamageDestroy(connection, damage_);
        damage_ = XDamageCreate(connection, window_, XDamageReportRawRectangles);
        damagedWindow_ = window_;
    }
    // What was drawn before now does not count.
    XSync(connection, False);
    XEvent event;
    while (XPending(connection))
        XNextEvent(connection, &event);
    const auto end = deadline(seconds);
    int frames = 0;
    while (running() && timeLeft(end)) {
        while (frames < enough && XPending(connection)) {
            XNextEvent(connection, &event);
            frames += event.type == damageEventBase_ + XDamageNotify;
        }
        if (frames >= enough)
            break;
        // Short sleeps, so that the program's end is noticed too.
        pollfd incoming{ConnectionNumber(connection), POLLIN, 0};
        poll(&incoming, 1, 20);
    }
    return frames;
}

bool ProgramRun::waitForFrames(int count, double seconds) {
    return framesFromNow(count, seconds) >= count;
}

int ProgramRun::framesUntilExit(double seconds) {
    const int frames = framesFromNow(std::numeric_limits<int>::max(), seconds);
    return running() ? -1 : frames;
}

bool ProgramRun::waitForStill(double quietSeconds, double seconds) {
    return waitUntil([&] { return running() && !waitForFrames(1, quietSeconds); }, seconds);
}

WindowGeometry ProgramRun::windowGeometry() {
    const CommandResult shown =
        runCommand({"xdotool", "getwindowgeometry", std::to_string(window_)}, display_.name());
    WindowGeometry geometry;
    const std::size_t position = shown.output.find("Position: ");
    const std::size_t size = shown.output.find("Geometry: ");
    if (position == std::string::npos || size == std::string::npos)
        return geometry;
    std::sscanf(shown.output.c_str() + position, "Position: %d,%d", &geometry.x, &geometry.y);
    std::sscanf(shown.output.c_str() + size, "Geometry: %dx%d", &geometry.width, &geometry.height);
    return geometry;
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

bool ProgramRun::asleep() const {
    const std::string stat = readFile("/proc/" + std::to_string(process_) + "/stat");
    // The state follows the command name, which stands in parentheses.
    const std::size_t name = stat.rfind(')');
    return name != std::string::npos && stat.compare(name, 4, ") S ") == 0;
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

void ProgramRun::suspend() {
    if (!running())
        return;
    kill(process_, SIGSTOP);
    // Once this returns, every thread of the program has stopped.
    int status = 0;
    if (waitpid(process_, &status, WUNTRACED) == process_ && !WIFSTOPPED(status))
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void ProgramRun::resume() {
    if (running())
        kill(process_, SIGCONT);
}

int ProgramRun::waitExit(double seconds) {
    waitUntil([this] { return !running(); }, seconds);
    if (running()) {
        stop();
        return -1;
    }
    return status_;
}

bool ProgramRun::waitForOutput(const std::string& text, double seconds) {
    return waitForOutputAfter(0, text, seconds);
}

bool ProgramRun::waitForOutputAfter(std::size_t position, const std::string& text, double seconds) {
    return waitUntil([&] { return output().find(text, position) != std::string::npos; }, seconds);
}

bool ProgramRun::waitForErrors(const std::string& text, double seconds) {
    return waitUntil([&] { return errors().find(text) != std::string::npos; }, seconds);
}

bool ProgramRun::waitForFile(const std::string& name, double seconds) {
    return waitUntil([&] { return fileExists(file(name)); }, seconds);
}

std::string ProgramRun::pressScreenshotKey() {
    char name[16];
    std::snprintf(name, sizeof name, "%08d.png", screenshots_++);
    key("F9");
    return name;
}

ImageFile ProgramRun::savedPicture(const std::string& name, double seconds) {
    ImageFile picture;
    if (!waitUntil([&] { return !(picture = readPng(file(name))).empty(); }, seconds))
        ADD_FAILURE() << "no screenshot " << name << " appeared";
    return picture;
}

ImageFile ProgramRun::screenshot(double seconds) {
    return savedPicture(pressScreenshotKey(), seconds);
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
