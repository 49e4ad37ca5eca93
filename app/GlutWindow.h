// Application layer: the base of every window. Carries a window's creation parameters and
// run-time state, receives every GLUT event through virtual handlers with useful defaults
// (built-in keys, window commands, reshape, ticks) and offers the requests a program needs.
// Window objects are created with new; once opened, GlutMaster deletes them after closed().
#pragma once

#include "app/GlutMenu.h"
#include "app/GlutTimerValue.h"
#include "render/ZelViewport.h"

#include <string>

// Window commands shared by all programs; program menus use smaller values.
enum : int {
    MENU_CLOSE = 0xFF00,
    MENU_CAPTURE_RGB = 0xFF01,
    MENU_CAPTURE_STENCIL = 0xFF02,
    MENU_CAPTURE_DEPTH = 0xFF03,
};

// Keys of the base window: Tab toggles full screen, Esc closes.
constexpr unsigned char tabKey = 9;
constexpr unsigned char escapeKey = 27;

class GlutWindow {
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
    int getTick() const { return tickInterval_; }
    void setIdle(bool on);
    bool getIdle() const { return idleEnabled_; }
    void postRedisplay();
    void swapBuffers();
    bool shift() const { return shiftDown_; }
    bool ctrl() const { return ctrlDown_; }
    bool alt() const { return altDown_; }
    bool isFullScreen() const { return fullScreen_; }
    // Asked for before open: GLUT's game mode instead of a window, where there is one.
    void setGameMode(bool on) { gameMode_ = on; }
    bool gameMode() const { return gameMode_; }

    // Screenshots into the current directory: the counter as "%08d", then one more.
    std::string nextCaptureName();
    // Each draws the scene with preDisplay() and display(), without swapping the buffers, and
    // saves one buffer of the current viewport:
    // colour as name.png, depth and stencil as grey name.ppm. The file appears whole or not at
    // all and never replaces an existing one; a file that cannot be saved is named on the error
    // stream with the reason. The result says whether the file was written.
    bool captureRgb(const std::string& name);
    bool captureDepth(const std::string& name);
    bool captureStencil(const std::string& name);

    enum class CaptureKind { colour, stencil, depth };

    // What GlutMaster calls: the GLUT window's id, the events it hands on and the full-screen
    // change it carries out. Programs use the requests above instead.
    int windowId() const { return id_; }
    bool isOpen() const { return id_ != -1; }
    void setModifiers(bool shift, bool ctrl, bool alt);
    // A drag's motion: handed to motion() at once, or held for the next tick while a tick is set.
    void receiveMotion(int x, int y);
    // Makes the GLUT window show the full-screen state last asked for.
    void carryOutFullScreen();

protected:
    // Puts this window, before it is opened, on the GLUT window of another; opening it then
    // makes it the front object there.
    void shareWindowOf(const GlutWindow& other);

    ZelViewport viewport;
    GlutMenu leftButtonMenu;

private:
    // Arms the tick's timer when the window is open, has an interval and none is pending.
    void armTick();
    // preDisplay() and display(), then the buffer as its file holds it; empty when there is no
    // picture.
    std::string encodeCapture(CaptureKind kind);
    bool capture(CaptureKind kind, const std::string& name);
    // The keys' and commands' screenshot, under the next number that no file of either kind
    // holds yet.
    bool captureNumbered(CaptureKind kind);

    bool doubleBuffered_;
    int captureCounter_ = 0;
    bool idleEnabled_ = false;
    int tickInterval_ = 0;
    bool tickPending_ = false;
    int id_ = -1;
    bool shiftDown_ = false;
    bool ctrlDown_ = false;
    bool altDown_ = false;
    int x_;
    int y_;
    int width_;
    int height_;
    unsigned displayMode_;
    bool gameMode_ = false;
    std::string title_;
    bool motionPending_ = false;
    int motionX_ = 0;
    int motionY_ = 0;
    bool fullScreen_ = false;
    int savedX_ = 0;
    int savedY_ = 0;
    int savedWidth_ = 0;
    int savedHeight_ = 0;
};
