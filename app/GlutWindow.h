// Application layer: the base of every window. Carries a window's creation parameters and
// run-time state, receives every GLUT event through virtual handlers with useful defaults
// (built-in keys, window commands, reshape, ticks) and offers the requests a program needs.
// Window objects are created with new; once opened, GlutMaster deletes them after closed().
#pragma once

#include "app/GlutMenu.h"
#include "render/ZelViewport.h"

#include <string>

// Window commands shared by all programs; program menus use smaller values.
enum : int {
    MENU_CLOSE = 0xFF00,
    MENU_CAPTURE_RGB = 0xFF01,
    MENU_CAPTURE_STENCIL = 0xFF02,
    MENU_CAPTURE_DEPTH = 0xFF03,
};

// Timer value of the window tick; a program's own timers use 0 to 254.
constexpr unsigned char TIMER_TICK = 255;

class GlutWindow {
    friend class GlutMaster;

public:
    GlutWindow(const std::string& title, int width, int height, int x, int y, unsigned displayMode);
    virtual ~GlutWindow();
    GlutWindow(const GlutWindow&) = delete;
    GlutWindow& operator=(const GlutWindow&) = delete;

    virtual void opened();
    virtual void closed();
    virtual void display();
    virtual void tick();
    virtual void idle();
    virtual void timer(unsigned char value);
    virtual void keyboard(unsigned char key, int x, int y);
    virtual void keyboardUp(unsigned char key, int x, int y);
    virtual void special(int key, int x, int y);
    virtual void specialUp(int key, int x, int y);
    virtual void mouse(int button, int state, int x, int y);
    virtual void motion(int x, int y);
    virtual void passiveMotion(int x, int y);
    virtual void entry(int state);
    virtual void menu(int value);
    virtual void reshape(int width, int height);
    virtual void visibility(int state);
    virtual void preDisplay();
    virtual void postDisplay();
    virtual void tickTimer(unsigned char value);

    void open();
    void close();
    void move(int x, int y);
    void resize(int width, int height);
    void enterFullScreen();
    void leaveFullScreen();
    void toggleFullScreen();
    void setCursor(int cursor);
    int getCursor();
    void setTimer(int milliseconds, unsigned char value);
    void setTick(int milliseconds);
    int getTick() const { return tickInterval; }
    void setIdle(bool on);
    bool getIdle() const { return idleEnabled; }
    void postRedisplay();
    void swapBuffers();
    bool shift() const { return shiftDown; }
    bool ctrl() const { return ctrlDown; }
    bool alt() const { return altDown; }

    // Screenshots into the current directory: the counter as "%08d", then one more.
    std::string nextCaptureName();
    // Each draws the scene with display() alone and saves one buffer of the current viewport:
    // colour as name.png, depth and stencil as grey name.ppm. The file appears whole or not at
    // all and never replaces an existing one; a file that cannot be saved is named on the error
    // stream with the reason. The result says whether the file was written.
    bool captureRgb(const std::string& name);
    bool captureDepth(const std::string& name);
    bool captureStencil(const std::string& name);

    enum class CaptureKind { colour, stencil, depth };

protected:
    ZelViewport viewport;
    GlutMenu leftButtonMenu;
    bool doubleBuffered;
    int captureCounter = 0;
    bool idleEnabled = false;
    int tickInterval = 0;
    bool tickPending = false;
    int id = -1;
    bool shiftDown = false;
    bool ctrlDown = false;
    bool altDown = false;
    int x;
    int y;
    int width;
    int height;
    unsigned displayMode;
    // Set before open to ask for GLUT's game mode; falls back to a window where there is none.
    bool gameMode = false;
    std::string title;
    bool motionPending = false;
    int motionX = 0;
    int motionY = 0;
    bool fullScreen = false;
    int savedX = 0;
    int savedY = 0;
    int savedWidth = 0;
    int savedHeight = 0;

private:
    // display() alone, then the buffer as its file holds it; empty when there is no picture.
    std::string encodeCapture(CaptureKind kind);
    bool capture(CaptureKind kind, const std::string& name);
    // The keys' and commands' screenshot, under the next number that no file of either kind
    // holds yet.
    bool captureNumbered(CaptureKind kind);
};
