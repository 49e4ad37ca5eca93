/*
 * Routes freeglut's events to window objects. The registry maps each GLUT window id to a list of
 * objects, and the front object gets the events: a callback looks it up through the current GLUT
 * window, while a timer carries the id inside its value. Opening and closing are only queued by
 * the public calls and carried out later from 0 ms timers, so a handler may ask for either while
 * it is still running. Both queues stand still while a popup menu is shown and are restarted when
 * it goes. Full-screen changes are followed by a repeated timer, with one record per GLUT window.
 */
#include "app/GlutMaster.h"

#include "app/GlutTimerValue.h"
#include "app/GlutWindow.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cstdlib>

// No list in here is ever empty: openWindow creates it with one object, and closeCallback erases
// the entry together with its last object. The other code relies on this when it calls front()
// without a check.
std::map<int, std::list<GlutWindow*>> GlutMaster::registry_;
std::list<GlutWindow*> GlutMaster::openQueue_;
std::list<GlutWindow*> GlutMaster::closeQueue_;
int GlutMaster::idleCount_ = 0;
bool GlutMaster::initialized_ = false;
int GlutMaster::menusInUse_ = 0;
std::map<int, GlutMaster::FullScreenChange> GlutMaster::fullScreenChanges_;

namespace {

// How often a full-screen change is checked while it takes effect, and for how long at most.
constexpr unsigned fullScreenCheckMilliseconds = 5;
// The first check comes after 5 ms, so 400 checks without success give up after about 2 seconds.
constexpr int fullScreenCheckLimit = 400;

} // namespace

// Only the first call reaches glutInit, because freeglut ends the program when it is initialised
// twice. A program that wants its GLUT options read must therefore call this before it creates a
// window, since createWindow calls init() itself.
void GlutMaster::init(int& argc, char** argv) {
    if (initialized_)
        return;
    glutInit(&argc, argv);
    initialized_ = true;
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
    if (registry_.empty())
        return;
    init();
    glutMainLoop();
}

bool GlutMaster::isOpen(const GlutWindow* window) {
    return window && window->isOpen();
}

// GLUT ties these callbacks to the current window, so the new window must still be current here.
// openWindow calls this once per GLUT window, when its id is first registered; objects that later
// share the id use the same callbacks.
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

int GlutMaster::createWindow(const std::string& title, int width, int height, int x, int y,
                             unsigned displayMode, bool& gameMode) {
    init();
    // The display mode applies to windows created afterwards, so it must be set before either way
    // of creating one.
    glutInitDisplayMode(displayMode);
    if (gameMode) {
        const int id = glutEnterGameMode();
        if (id > 0)
            return id;
        // Without a video-mode extension (a virtual display) game mode cannot be had.
        gameMode = false;
    }
    glutInitWindowSize(width, height);
    glutInitWindowPosition(x, y);
    return glutCreateWindow(title.c_str());
}

// An object opened on a GLUT window that already has one covers it. With the list [A], opening B
// calls A's closed() and leaves [B, A]; when B is closed, closeCallback queues A to be opened
// again. Opening the object that is already in front only queues another opened().
void GlutMaster::openWindow(GlutWindow* window) {
    if (!isOpen(window))
        return;
    const int id = window->windowId();
    auto entry = registry_.find(id);
    if (entry == registry_.end()) {
        registry_[id].push_back(window);
        registerCallbacks();
    } else if (entry->second.front() != window) {
        glutSetWindow(id);
        entry->second.front()->closed();
        // An object that was covered moves to the front instead of being listed twice, which would
        // leave a dangling pointer after its deletion.
        entry->second.remove(window);
        entry->second.push_front(window);
    }
    openQueue_.push_back(window);
    glutTimerFunc(0, openCallback, 0);
}

// The window is deleted later by closeCallback, so it must have been created with new, and it
// stays usable until the current handler has returned.
void GlutMaster::closeWindow(GlutWindow* window) {
    if (!window)
        return;
    // A second request for a window already waiting must not close or delete it twice.
    if (std::find(closeQueue_.begin(), closeQueue_.end(), window) != closeQueue_.end())
        return;
    closeQueue_.push_back(window);
    glutTimerFunc(0, closeCallback, 0);
}

// glutGetWindow gives 0 when there is no current window, and window ids start at 1, so the lookup
// then yields null and the calling callback drops its event.
GlutWindow* GlutMaster::currentWindow() {
    auto entry = registry_.find(glutGetWindow());
    return entry == registry_.end() ? nullptr : entry->second.front();
}

// GLUT's window calls act on the current window, so this and the similar wrappers below select the
// window first. They do not restore the previous one.
void GlutMaster::positionWindow(GlutWindow* window, int x, int y) {
    if (!isOpen(window))
        return;
    glutSetWindow(window->windowId());
    glutPositionWindow(x, y);
}

void GlutMaster::reshapeWindow(GlutWindow* window, int width, int height) {
    if (!isOpen(window))
        return;
    glutSetWindow(window->windowId());
    glutReshapeWindow(width, height);
}

void GlutMaster::setCursor(GlutWindow* window, int cursor) {
    if (!isOpen(window))
        return;
    glutSetWindow(window->windowId());
    glutSetCursor(cursor);
}

void GlutMaster::postRedisplay(GlutWindow* window) {
    if (!isOpen(window))
        return;
    glutSetWindow(window->windowId());
    glutPostRedisplay();
}

void GlutMaster::swapBuffers(GlutWindow* window) {
    if (!isOpen(window))
        return;
    glutSetWindow(window->windowId());
    glutSwapBuffers();
}

void GlutMaster::fullScreen(GlutWindow* window) {
    if (!isOpen(window))
        return;
    glutSetWindow(window->windowId());
    // Without a window manager freeglut leaves the window at minus its old position.
    glutPositionWindow(0, 0);
    glutFullScreen();
}

void GlutMaster::followFullScreen(GlutWindow* window) {
    if (!isOpen(window))
        return;
    // A pending record means freeglut is still busy with an earlier change. Nothing is lost by
    // returning, because fullScreenCallback calls this method again when that change is done.
    const int id = window->windowId();
    if (fullScreenChanges_.count(id) != 0)
        return;
    glutSetWindow(id);
    // Between changes freeglut's own record is what the window shows.
    if (window->isFullScreen() == (glutGet(GLUT_FULL_SCREEN) != 0))
        return;
    window->carryOutFullScreen();
    // The target is copied because the window's own state may change again before freeglut has
    // finished.
    fullScreenChanges_[id] = FullScreenChange{window->isFullScreen()};
    glutTimerFunc(fullScreenCheckMilliseconds, fullScreenCallback, id);
}

// A result of 0 may also mean that the window is null or not open.
int GlutMaster::get(GlutWindow* window, GLenum state) {
    if (!isOpen(window))
        return 0;
    glutSetWindow(window->windowId());
    return glutGet(state);
}

// GLUT passes a timer one int and no window, so value must already hold the window id in the
// GlutTimerValue packing that timerCallback takes apart. The delay must not be negative, as the
// cast would make it huge.
void GlutMaster::setTimer(GlutWindow* window, int milliseconds, unsigned value) {
    if (!isOpen(window))
        return;
    glutTimerFunc(static_cast<unsigned>(milliseconds), timerCallback, static_cast<int>(value));
}

// With two windows the count goes 1, 2 and the callback stays installed; when one stops it falls
// to 1 and nothing changes, and at 0 the callback is removed. Calls with true and false must
// balance for this to hold.
void GlutMaster::countIdleWindow(bool added) {
    if (added) {
        if (++idleCount_ > 0)
            glutIdleFunc(idleCallback);
    } else if (--idleCount_ < 1) {
        glutIdleFunc(nullptr);
    }
}

// GLUT gives the modifiers only during key and mouse-button events, so the motion, entry and
// display callbacks do not call this. It runs before the handler, which then sees the modifiers of
// its own event.
void GlutMaster::updateModifiers(GlutWindow* window) {
    if (!window)
        return;
    window->setModifiers((glutGetModifiers() & GLUT_ACTIVE_SHIFT) != 0,
                         (glutGetModifiers() & GLUT_ACTIVE_CTRL) != 0,
                         (glutGetModifiers() & GLUT_ACTIVE_ALT) != 0);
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
    if (GlutWindow* window = currentWindow())
        window->receiveMotion(x, y);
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

// GlutMenu gives this one callback to every menu, so the value alone must tell the window which
// entry was chosen.
void GlutMaster::menuCallback(int value) {
    if (GlutWindow* window = currentWindow())
        window->menu(value);
}

// GLUT timers cannot be cancelled. One that fires after its window has gone finds no registry
// entry and is dropped; otherwise it goes to whichever object is in front by now.
void GlutMaster::timerCallback(int value) {
    const unsigned packed = static_cast<unsigned>(value);
    const int id = GlutTimerValue::windowId(packed);
    const unsigned char windowValue = GlutTimerValue::value(packed);
    auto entry = registry_.find(id);
    if (entry == registry_.end())
        return;
    glutSetWindow(id);
    GlutWindow* window = entry->second.front();
    window->tickTimer(windowValue);
    window->timer(windowValue);
}

void GlutMaster::idleCallback() {
    if (idleCount_ == 0)
        return;
    // Handlers may open or close windows during this loop: inserting into a std::map keeps its
    // iterators valid, and erasing waits for closeCallback.
    for (auto& [id, windows] : registry_) {
        GlutWindow* window = windows.front();
        if (window->getIdle()) {
            glutSetWindow(id);
            window->idle();
        }
    }
}

void GlutMaster::openCallback(int) {
    // Programs build their menus in opened: wait until no menu is shown.
    if (menusInUse_ > 0)
        return;
    while (!openQueue_.empty()) {
        GlutWindow* window = openQueue_.front();
        glutSetWindow(window->windowId());
        window->opened();
        // Starts a tick asked for before the window was open; nothing when one is pending.
        window->setTick(window->getTick());
        // Windows that opened() itself asks for are queued at the back, so the front is still this
        // window, and the loop goes on to serve the new ones.
        openQueue_.pop_front();
    }
}

void GlutMaster::closeCallback(int) {
    // closed and the menus' destructors change menus: wait until no menu is shown.
    if (menusInUse_ > 0)
        return;
    while (!closeQueue_.empty()) {
        GlutWindow* window = closeQueue_.front();
        // The id and the game mode are needed after the delete, so they are read now.
        const int id = window->windowId();
        const bool wasGameMode = window->gameMode();
        glutSetWindow(id);
        // The window is still queued while closed() runs, so a closeWindow call from there is
        // ignored as a duplicate.
        window->closed();
        // A deleted window must not keep GLUT's idle callback installed.
        window->setIdle(false);
        closeQueue_.pop_front();
        auto entry = registry_.find(id);
        const bool wasFront = entry != registry_.end() && entry->second.front() == window;
        delete window;
        // From here on the pointer is only compared, never followed.
        if (entry != registry_.end()) {
            std::list<GlutWindow*>& windows = entry->second;
            if (windows.size() == 1) {
                registry_.erase(entry);
                if (wasGameMode)
                    glutLeaveGameMode();
                else
                    glutDestroyWindow(id);
            } else if (wasFront) {
                windows.pop_front();
                // The uncovered object had closed() called when it was covered, so it gets
                // opened() again.
                openQueue_.push_back(windows.front());
                glutTimerFunc(0, openCallback, 0);
            } else {
                windows.remove(window);
            }
        }
        // A window closed before its opened() ran must not be reached through the open queue after
        // its deletion.
        openQueue_.remove(window);
        glutTimerFunc(0, exitCallback, 0);
    }
}

// glutMainLoop does not return, so the process has to end from here. A window registered before
// this timer fires keeps it running.
void GlutMaster::exitCallback(int) {
    if (registry_.empty())
        std::exit(1);
}

void GlutMaster::menuStatusCallback(int status, int, int) {
    if (status == GLUT_MENU_IN_USE) {
        ++menusInUse_;
        return;
    }
    // The check keeps an unmatched "not in use" report from taking the count below zero.
    if (menusInUse_ > 0)
        --menusInUse_;
    if (menusInUse_ > 0)
        return;
    // What waited for the menu goes on from the next timer dispatch, outside freeglut's menu code.
    if (!openQueue_.empty())
        glutTimerFunc(0, openCallback, 0);
    if (!closeQueue_.empty())
        glutTimerFunc(0, closeCallback, 0);
}

// A typical run: the first check sees the old state and counts 1, the second sees the target and
// notes it, the third sees it again and finishes. If the target state is lost in between, the note
// is cleared and counting goes on.
void GlutMaster::fullScreenCallback(int id) {
    auto change = fullScreenChanges_.find(id);
    if (change == fullScreenChanges_.end())
        return;
    auto entry = registry_.find(id);
    // The window was closed during the change, so only its record is left to remove.
    if (entry == registry_.end()) {
        fullScreenChanges_.erase(change);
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
    // The record must go first, since followFullScreen returns at once while one exists.
    fullScreenChanges_.erase(change);
    // Tabs that came meanwhile only changed the wish: follow it now.
    followFullScreen(entry->second.front());
}
