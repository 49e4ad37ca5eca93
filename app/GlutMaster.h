// Application layer: the one place where the toolkit meets GLUT. Maps GLUT window ids to the
// window objects living on them, turns GLUT callbacks into handler calls on the front object,
// defers opened/closed/deletion to 0 ms timers, hands timers and idle events on to the windows,
// and ends the process when the last window has gone.
#pragma once

#include <GL/gl.h>

#include <list>
#include <map>
#include <string>

class GlutWindow;

class GlutMaster {
public:
    GlutMaster() = delete;

    static void init(int& argc, char** argv);
    static void init();
    // Returns at once when no window is registered; otherwise never returns.
    static void mainLoop();

    // Makes a GLUT window (or enters game mode, falling back to a window where there is none:
    // gameMode is cleared then) and returns its id; the new window is current.
    static int createWindow(const std::string& title, int width, int height, int x, int y,
                            unsigned displayMode, bool& gameMode);
    // Registers an open window as the front object of its GLUT window and queues opened().
    static void openWindow(GlutWindow* window);
    static void closeWindow(GlutWindow* window);
    static GlutWindow* currentWindow();

    static void positionWindow(GlutWindow* window, int x, int y);
    static void reshapeWindow(GlutWindow* window, int width, int height);
    static void setCursor(GlutWindow* window, int cursor);
    static void postRedisplay(GlutWindow* window);
    static void swapBuffers(GlutWindow* window);
    static void fullScreen(GlutWindow* window);
    // Brings the GLUT window to the window's full-screen state, one change at a time: freeglut
    // merges requests that arrive before it has carried out the last one.
    static void followFullScreen(GlutWindow* window);
    static int get(GlutWindow* window, GLenum state);
    static void setTimer(GlutWindow* window, int milliseconds, unsigned value);
    // One window more (or one fewer) wants idle events: GLUT's idle callback is installed
    // exactly while some window does.
    static void countIdleWindow(bool added);
    static void updateModifiers(GlutWindow* window);

    static void displayCallback();
    static void keyboardCallback(unsigned char key, int x, int y);
    static void keyboardUpCallback(unsigned char key, int x, int y);
    static void specialCallback(int key, int x, int y);
    static void specialUpCallback(int key, int x, int y);
    static void mouseCallback(int button, int state, int x, int y);
    static void motionCallback(int x, int y);
    static void passiveMotionCallback(int x, int y);
    static void entryCallback(int state);
    static void reshapeCallback(int width, int height);
    static void visibilityCallback(int state);
    static void menuCallback(int value);
    static void timerCallback(int value);
    static void idleCallback();
    static void openCallback(int);
    static void closeCallback(int);
    static void exitCallback(int);
    static void menuStatusCallback(int status, int x, int y);
    static void fullScreenCallback(int id);

private:
    static bool isOpen(const GlutWindow* window);
    static void registerCallbacks();

    static std::map<int, std::list<GlutWindow*>> registry_;
    static std::list<GlutWindow*> openQueue_;
    static std::list<GlutWindow*> closeQueue_;
    static int idleCount_;
    static bool initialized_;
    // Popup menus shown now: freeglut ends the process when a menu changes meanwhile.
    static int menusInUse_;
    // A full-screen change that freeglut has not carried out completely yet.
    struct FullScreenChange {
        bool target;
        bool reported = false;
        int checks = 0;
    };
    static std::map<int, FullScreenChange> fullScreenChanges_;
};
