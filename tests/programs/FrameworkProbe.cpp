// A window program that logs every handler call, one line each, so the end-to-end tests can
// follow the framework's event road. The first argument picks a scenario; see applicationMain.
#include "app/ApplicationMain.h"
#include "app/GlutWindow.h"
#include "tests/programs/ProbeLog.h"

#include <GL/freeglut.h>

namespace {

// Longer than the longest tick of the scenarios (200 ms).
constexpr int longerThanATick = 300;

class ProbeWindow : public GlutWindow {
public:
    ProbeWindow(const std::string& name, int x, int y, bool withMenu = false)
        : GlutWindow("probe " + name, 200, 150, x, y, GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH),
          name_(name), withMenu_(withMenu) {}
    ~ProbeWindow() override { probeLog("%s deleted", name_.c_str()); }

    // Puts this object on the GLUT window of another, in front of it.
    void stackOn(ProbeWindow& other) {
        shareWindowOf(other);
        below_ = &other;
    }
    bool closeInOpened = false;

    void opened() override {
        probeLog("%s opened", name_.c_str());
        if (withMenu_) {
            leftButtonMenu.clear();
            for (int value = 0; value < 4; ++value)
                leftButtonMenu.addEntry("Entry " + std::to_string(value), value);
            leftButtonMenu.addEntry("Close", MENU_CLOSE);
            leftButtonMenu.attach();
        }
        if (closeInOpened)
            close();
    }
    void closed() override { probeLog("%s closed", name_.c_str()); }
    void display() override {
        glClearColor(0.0f, 0.5f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void tick() override {
        probeLog("%s tick", name_.c_str());
        GlutWindow::tick();
    }
    void idle() override { ++idles_; }
    void timer(unsigned char value) override { probeLog("%s timer %d", name_.c_str(), value); }
    void tickTimer(unsigned char value) override {
        probeLog("%s tickTimer %d", name_.c_str(), value);
        GlutWindow::tickTimer(value);
    }
    void keyboard(unsigned char key, int x, int y) override {
        probeLog("%s keyboard %d", name_.c_str(), key);
        switch (key) {
        case 's': {
            ProbeWindow* front = new ProbeWindow("B", 0, 0);
            front->stackOn(*this);
            front->open();
            break;
        }
        case 't':
            setTimer(50, 7);
            break;
        case 'l': // due after any tick pending now, in every scenario
            setTimer(longerThanATick, 8);
            break;
        case 'k':
            setTick(getTick() ? 0 : 150);
            break;
        case 'i':
            setIdle(!getIdle());
            idles_ = 0;
            break;
        case 'r':
            probeLog("%s idles %d", name_.c_str(), idles_);
            break;
        case 'z':
            idles_ = 0;
            break;
        case 'p':
            probeLog("%s geometry %d %d %d %d", name_.c_str(), glutGet(GLUT_WINDOW_X),
                     glutGet(GLUT_WINDOW_Y), glutGet(GLUT_WINDOW_WIDTH),
                     glutGet(GLUT_WINDOW_HEIGHT));
            break;
        case 'f':
            probeLog("%s full screen %d", name_.c_str(), isFullScreen());
            break;
        case 'd':
            close();
            close();
            break;
        case 'c': // a menu tree, cleared and filled again
            rebuildMenu();
            break;
        case 'x': // closes the object behind too, before it could be opened again
            close();
            if (below_)
                below_->close();
            break;
        default:
            GlutWindow::keyboard(key, x, y);
        }
    }
    void mouse(int button, int state, int x, int y) override {
        probeLog("%s mouse %d %d %d %d shift=%d ctrl=%d alt=%d", name_.c_str(), button, state, x, y,
                 shift(), ctrl(), alt());
    }
    void motion(int x, int y) override {
        probeLog("%s motion %d %d shift=%d", name_.c_str(), x, y, shift());
    }
    void menu(int value) override {
        probeLog("%s menu %d", name_.c_str(), value);
        GlutWindow::menu(value);
    }
    void reshape(int width, int height) override {
        probeLog("%s reshape %d %d", name_.c_str(), width, height);
        GlutWindow::reshape(width, height);
    }

private:
    void rebuildMenu() {
        for (int sub = 0; sub < 2; ++sub)
            leftButtonMenu.newSubMenu()->addEntry("Sub", 10 + sub);
        GlutMenu& top = leftButtonMenu;
        top.clear(); // deletes the two fresh sub-menus again
        GlutMenu* first = top.newSubMenu();
        first->addEntry("One", 11);
        GlutMenu* second = top.newSubMenu();
        second->addEntry("Two", 12);
        top.addSubMenu("First", *first);
        top.addSubMenu("Second", *second);
        for (int value = 0; value < 3; ++value)
            top.addEntry("Entry " + std::to_string(value), value);
        const int id = top.glutId();
        probeLog("%s menu items %d", name_.c_str(), top.itemCount());
        top.clear();
        probeLog("%s menu items %d same %d", name_.c_str(), top.itemCount(), top.glutId() == id);
        top.addEntry("Again", 1);
        probeLog("%s menu items %d same %d", name_.c_str(), top.itemCount(), top.glutId() == id);
    }

    std::string name_;
    bool withMenu_;
    ProbeWindow* below_ = nullptr;
    int idles_ = 0;
};

} // namespace

// Scenarios: (none) one window with a 100 ms tick asked for before open; "drag" a 200 ms tick
// for motion coalescing; "close-in-opened";
// "idle" two windows with idle on; "menu" a left-button menu; "game" game mode asked for;
// "false" the hook declines; "empty" the hook opens nothing; "args" prints the arguments.
bool applicationMain(const std::vector<std::string>& arguments) {
    const std::string scenario = arguments.size() > 1 ? arguments[1] : "";
    std::string list;
    for (const std::string& argument : arguments)
        list += (list.empty() ? "" : " | ") + argument;
    probeLog("arguments %zu: %s", arguments.size(), list.c_str());
    if (scenario == "false")
        return false;
    if (scenario == "empty" || scenario == "args")
        return true;

    ProbeWindow* window = new ProbeWindow("A", 40, 30, scenario == "menu");
    if (scenario == "drag")
        window->setTick(200);
    else if (scenario.empty())
        window->setTick(100);
    if (scenario == "close-in-opened")
        window->closeInOpened = true;
    if (scenario == "game")
        window->setGameMode(true);
    // Requests on a window that is not open change nothing.
    window->move(500, 600);
    window->resize(10, 10);
    window->setTimer(0, 3);
    probeLog("cursor before open %d", window->getCursor());
    window->open();
    probeLog("open returned");
    if (scenario == "idle") {
        window->setIdle(true);
        ProbeWindow* second = new ProbeWindow("C", 300, 30);
        second->setIdle(true);
        second->open();
    }
    return true;
}
