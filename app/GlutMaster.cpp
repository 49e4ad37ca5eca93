#include "app/GlutMaster.h"

#include "app/GlutWindow.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cstdlib>

std::map<int, std::list<GlutWindow*>> GlutMaster::registry;
std::list<GlutWindow*> GlutMaster::openQueue;
std::list<GlutWindow*> GlutMaster::closeQueue;
int GlutMaster::idleCount = 0;
bool GlutMaster::initialized = false;
int GlutMaster::menusInUse = 0;
std::map<int, GlutMaster::FullScreenChange> GlutMaster::fullScreenChanges;

namespace {

// How often a full-screen change is checked while it takes effect, and for how long at most.
constexpr unsigned fullScreenCheckMilliseconds = 5;
constexpr int fullScreenCheckLimit = 400;

} // namespace

void GlutMaster::init(int& argc, char** argv) {
    if (initialized)
        return;
    glutInit(&argc, argv);
    initialized = true;
    // A close button ends the process at once with status 0; no closed handler runs.
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_EXIT);
    glutMenuStatusFunc(menuStatusCallback);
}

void GlutMaster::init() {
    static char emptyName[] = "";
    static char* argv[] = {emptyName, nullptr};
    int argc = 1;
    init(argc, argv);
}

void GlutMaster::mainLoop() {
    if (registry.empty())
        return;
    init();
    glutMainLoop();
}

bool GlutMaster::isOpen(const GlutWindow* window) {
    return window && window->id != -1;
}

void GlutMaster::registerCallbacks() {
    glutDisplayFunc(displayCallback);
    glutKeyboardFunc(keyboardCallback);
    glutKeyboardUpFunc(keyboardUpCallback);
    glutSpecialFunc(specialCallback);
    glutSpecialUpFunc(specialUpCallback);
    glutMotionFunc(motionCallback);
    glutMouseFunc(mouseCallback);
    glutPassiveMotionFunc(passiveMotionCallback);
    glutEntryFunc(entryCallback);
    glutReshapeFunc(reshapeCallback);
    glutVisibilityFunc(visibilityCallback);
}

void GlutMaster::openWindow(GlutWindow* window) {
    if (!window)
        return;
    if (window->id == -1) {
        init();
        glutInitDisplayMode(window->displayMode);
        if (window->gameMode) {
            window->id = glutEnterGameMode();
            // Without a video-mode extension (a virtual display) game mode cannot be had.
            if (window->id <= 0) {
                window->gameMode = false;
                window->id = -1;
            }
        }
        if (window->id == -1) {
            glutInitWindowSize(window->width, window->height);
            glutInitWindowPosition(window->x, window->y);
            window->id = glutCreateWindow(window->title.c_str());
        }
    }
    auto entry = registry.find(window->id);
    if (entry == registry.end()) {
        registry[window->id].push_back(window);
        registerCallbacks();
    } else if (entry->second.front() != window) {
        glutSetWindow(window->id);
        entry->second.front()->closed();
        entry->second.remove(window);
        entry->second.push_front(window);
    }
    openQueue.push_back(window);
    glutTimerFunc(0, openCallback, 0);
}

void GlutMaster::closeWindow(GlutWindow* window) {
    if (!window)
        return;
    // A second request for a window already waiting must not close or delete it twice.
    if (std::find(closeQueue.begin(), closeQueue.end(), window) != closeQueue.end())
        return;
    closeQueue.push_back(window);
    glutTimerFunc(0, closeCallback, 0);
}

GlutWindow* GlutMaster::currentWindow() {
    auto entry = registry.find(glutGetWindow());
    return entry == registry.end() ? nullptr : entry->second.front();
}

void GlutMaster::positionWindow(GlutWindow* window, int x, int y) {
    if (!isOpen(window))
        return;
    glutSetWindow(window->id);
    glutPositionWindow(x, y);
    window->x = x;
    window->y = y;
}

void GlutMaster::reshapeWindow(GlutWindow* window, int width, int height) {
    if (!isOpen(window))
        return;
    glutSetWindow(window->id);
    glutReshapeWindow(width, height);
    window->width = width;
    window->height = height;
}

void GlutMaster::setCursor(GlutWindow* window, int cursor) {
    if (!isOpen(window))
        return;
    glutSetWindow(window->id);
    glutSetCursor(cursor);
}

void GlutMaster::postRedisplay(GlutWindow* window) {
    if (!isOpen(window))
        return;
    glutSetWindow(window->id);
    glutPostRedisplay();
}

void GlutMaster::swapBuffers(GlutWindow* window) {
    if (!isOpen(window))
        return;
    glutSetWindow(window->id);
    glutSwapBuffers();
}

void GlutMaster::fullScreen(GlutWindow* window) {
    if (!isOpen(window))
        return;
    glutSetWindow(window->id);
    // Without a window manager freeglut leaves the window at minus its old position.
    glutPositionWindow(0, 0);
    glutFullScreen();
}

void GlutMaster::followFullScreen(GlutWindow* window) {
    if (!isOpen(window) || fullScreenChanges.count(window->id) != 0)
        return;
    glutSetWindow(window->id);
    // Between changes freeglut's own record is what the window shows.
    if (window->fullScreen == (glutGet(GLUT_FULL_SCREEN) != 0))
        return;
    if (window->fullScreen) {
        window->savedX = window->x;
        window->savedY = window->y;
        window->savedWidth = window->width;
        window->savedHeight = window->height;
        fullScreen(window);
    } else {
        positionWindow(window, window->savedX, window->savedY);
        reshapeWindow(window, window->savedWidth, window->savedHeight);
    }
    fullScreenChanges[window->id] = FullScreenChange{window->fullScreen};
    glutTimerFunc(fullScreenCheckMilliseconds, fullScreenCallback, window->id);
}

int GlutMaster::get(GlutWindow* window, GLenum state) {
    if (!isOpen(window))
        return 0;
    glutSetWindow(window->id);
    return glutGet(state);
}

void GlutMaster::setTimer(GlutWindow* window, int milliseconds, unsigned value) {
    if (!isOpen(window))
        return;
    glutTimerFunc(static_cast<unsigned>(milliseconds), timerCallback, static_cast<int>(value));
}

void GlutMaster::setTick(GlutWindow* window, int milliseconds) {
    if (!window)
        return;
    window->tickInterval = milliseconds;
    if (isOpen(window) && milliseconds != 0 && !window->tickPending) {
        glutSetWindow(window->id);
        window->setTimer(milliseconds, TIMER_TICK);
        window->tickPending = true;
    }
}

void GlutMaster::setIdle(GlutWindow* window, bool on) {
    if (!window)
        return;
    if (!window->idleEnabled && on) {
        if (++idleCount > 0)
            glutIdleFunc(idleCallback);
    } else if (window->idleEnabled && !on) {
        if (--idleCount < 1)
            glutIdleFunc(nullptr);
    }
    window->idleEnabled = on;
}

void GlutMaster::updateModifiers(GlutWindow* window) {
    if (!window)
        return;
    window->shiftDown = (glutGetModifiers() & GLUT_ACTIVE_SHIFT) != 0;
    window->ctrlDown = (glutGetModifiers() & GLUT_ACTIVE_CTRL) != 0;
    window->altDown = (glutGetModifiers() & GLUT_ACTIVE_ALT) != 0;
}

void GlutMaster::displayCallback() {
    if (GlutWindow* window = currentWindow()) {
        window->preDisplay();
        window->display();
        window->postDisplay();
    }
}

void GlutMaster::keyboardCallback(unsigned char key, int x, int y) {
    if (GlutWindow* window = currentWindow()) {
        updateModifiers(window);
        window->keyboard(key, x, y);
    }
}

void GlutMaster::keyboardUpCallback(unsigned char key, int x, int y) {
    if (GlutWindow* window = currentWindow()) {
        updateModifiers(window);
        window->keyboardUp(key, x, y);
    }
}

void GlutMaster::specialCallback(int key, int x, int y) {
    if (GlutWindow* window = currentWindow()) {
        updateModifiers(window);
        window->special(key, x, y);
    }
}

void GlutMaster::specialUpCallback(int key, int x, int y) {
    if (GlutWindow* window = currentWindow()) {
        updateModifiers(window);
        window->specialUp(key, x, y);
    }
}

void GlutMaster::mouseCallback(int button, int state, int x, int y) {
    if (GlutWindow* window = currentWindow()) {
        updateModifiers(window);
        window->mouse(button, state, x, y);
    }
}

void GlutMaster::motionCallback(int x, int y) {
    GlutWindow* window = currentWindow();
    if (!window)
        return;
    if (window->tickInterval != 0) {
        window->motionPending = true;
        window->motionX = x;
        window->motionY = y;
    } else {
        window->motion(x, y);
    }
}

void GlutMaster::passiveMotionCallback(int x, int y) {
    if (GlutWindow* window = currentWindow())
        window->passiveMotion(x, y);
}

void GlutMaster::entryCallback(int state) {
    if (GlutWindow* window = currentWindow())
        window->entry(state);
}

void GlutMaster::reshapeCallback(int width, int height) {
    if (GlutWindow* window = currentWindow())
        window->reshape(width, height);
}

void GlutMaster::visibilityCallback(int state) {
    if (GlutWindow* window = currentWindow())
        window->visibility(state);
}

void GlutMaster::menuCallback(int value) {
    if (GlutWindow* window = currentWindow())
        window->menu(value);
}

void GlutMaster::timerCallback(int value) {
    const unsigned packed = static_cast<unsigned>(value);
    const int id = static_cast<int>(packed & 0xFFFFFFu);
    const unsigned char windowValue = static_cast<unsigned char>(packed >> 24);
    auto entry = registry.find(id);
    if (entry == registry.end())
        return;
    glutSetWindow(id);
    GlutWindow* window = entry->second.front();
    window->tickTimer(windowValue);
    window->timer(windowValue);
}

void GlutMaster::idleCallback() {
    if (idleCount == 0)
        return;
    for (auto& [id, windows] : registry) {
        GlutWindow* window = windows.front();
        if (window->getIdle()) {
            glutSetWindow(id);
            window->idle();
        }
    }
}

void GlutMaster::openCallback(int) {
    // Programs build their menus in opened: wait until no menu is shown.
    if (menusInUse > 0)
        return;
    while (!openQueue.empty()) {
        GlutWindow* window = openQueue.front();
        glutSetWindow(window->id);
        window->opened();
        setTick(window, window->tickInterval);
        openQueue.pop_front();
    }
}

void GlutMaster::closeCallback(int) {
    // closed and the menus' destructors change menus: wait until no menu is shown.
    if (menusInUse > 0)
        return;
    while (!closeQueue.empty()) {
        GlutWindow* window = closeQueue.front();
        const int id = window->id;
        const bool wasGameMode = window->gameMode;
        glutSetWindow(id);
        window->closed();
        // A deleted window must not keep GLUT's idle callback installed.
        setIdle(window, false);
        closeQueue.pop_front();
        auto entry = registry.find(id);
        const bool wasFront = entry != registry.end() && entry->second.front() == window;
        delete window;
        // From here on the pointer is only compared, never followed.
        if (entry != registry.end()) {
            std::list<GlutWindow*>& windows = entry->second;
            if (windows.size() == 1) {
                registry.erase(entry);
                if (wasGameMode)
                    glutLeaveGameMode();
                else
                    glutDestroyWindow(id);
            } else if (wasFront) {
                windows.pop_front();
                openQueue.push_back(windows.front());
                glutTimerFunc(0, openCallback, 0);
            } else {
                windows.remove(window);
            }
        }
        openQueue.remove(window);
        glutTimerFunc(0, exitCallback, 0);
    }
}

void GlutMaster::exitCallback(int) {
    if (registry.empty())
        std::exit(1);
}

void GlutMaster::menuStatusCallback(int status, int, int) {
    if (status == GLUT_MENU_IN_USE) {
        ++menusInUse;
        return;
    }
    if (menusInUse > 0)
        --menusInUse;
    if (menusInUse > 0)
        return;
    // What waited for the menu goes on from the next timer dispatch, outside freeglut's menu code.
    if (!openQueue.empty())
        glutTimerFunc(0, openCallback, 0);
    if (!closeQueue.empty())
        glutTimerFunc(0, closeCallback, 0);
}

void GlutMaster::fullScreenCallback(int id) {
    auto change = fullScreenChanges.find(id);
    if (change == fullScreenChanges.end())
        return;
    auto entry = registry.find(id);
    if (entry == registry.end()) {
        fullScreenChanges.erase(change);
        return;
    }
    glutSetWindow(id);
    FullScreenChange& state = change->second;
    const bool reported = (glutGet(GLUT_FULL_SCREEN) != 0) == state.target;
    // freeglut carries a change out in the work step of the main-loop pass after the request,
    // and leaving asks for one more resize in the pass after that. Timers run before the work
    // of a pass, so the change is complete one check after freeglut first reports it.
    const bool waiting = reported ? !state.reported : ++state.checks < fullScreenCheckLimit;
    if (waiting) {
        state.reported = reported;
        glutTimerFunc(fullScreenCheckMilliseconds, fullScreenCallback, id);
        return;
    }
    fullScreenChanges.erase(change);
    // Tabs that came meanwhile only changed the wish: follow it now.
    followFullScreen(entry->second.front());
}
