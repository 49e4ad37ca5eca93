#include "app/GlutWindow.h"

#include "app/GlutMaster.h"

#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"
#include "render/ZelFrameBuffer.h"

#include <GL/freeglut.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>

GlutWindow::GlutWindow(const std::string& title, int width, int height, int x, int y,
                       unsigned displayMode)
    : leftButtonMenu(GLUT_LEFT_BUTTON), doubleBuffered_((displayMode & GLUT_DOUBLE) != 0), x_(x),
      y_(y), width_(width), height_(height), displayMode_(displayMode), title_(title) {}

GlutWindow::~GlutWindow() = default;

void GlutWindow::opened() {}
void GlutWindow::closed() {}
void GlutWindow::display() {}
void GlutWindow::tick() {
    postRedisplay();
}
void GlutWindow::idle() {
    postRedisplay();
}
void GlutWindow::timer(unsigned char) {}

void GlutWindow::keyboard(unsigned char key, int, int) {
    switch (key) {
    case tabKey:
        toggleFullScreen();
        break;
    case escapeKey:
    case 'Q':
    case 'q':
        close();
        break;
    default:
        break;
    }
}

void GlutWindow::keyboardUp(unsigned char, int, int) {}
void GlutWindow::special(int key, int, int) {
    switch (key) {
    case GLUT_KEY_F9:
        captureNumbered(CaptureKind::colour);
        break;
    case GLUT_KEY_F10:
        captureNumbered(CaptureKind::stencil);
        break;
    case GLUT_KEY_F11:
        captureNumbered(CaptureKind::depth);
        break;
    default:
        break;
    }
}

void GlutWindow::specialUp(int, int, int) {}
void GlutWindow::mouse(int, int, int, int) {}
void GlutWindow::motion(int, int) {}
void GlutWindow::passiveMotion(int, int) {}
void GlutWindow::entry(int) {}

void GlutWindow::menu(int value) {
    if (value == MENU_CLOSE)
        close();
    else if (value == MENU_CAPTURE_RGB)
        captureNumbered(CaptureKind::colour);
    else if (value == MENU_CAPTURE_STENCIL)
        captureNumbered(CaptureKind::stencil);
    else if (value == MENU_CAPTURE_DEPTH)
        captureNumbered(CaptureKind::depth);
}

void GlutWindow::reshape(int newWidth, int newHeight) {
    width_ = newWidth;
    height_ = newHeight;
    viewport.resize(newWidth, newHeight);
    postRedisplay();
}

void GlutWindow::visibility(int) {}
void GlutWindow::preDisplay() {}

void GlutWindow::postDisplay() {
    if (doubleBuffered_)
        swapBuffers();
}

void GlutWindow::tickTimer(unsigned char value) {
    if (value != TIMER_TICK)
        return;
    // Drags held back by receiveMotion() arrive here as one motion() call ahead of the tick, so
    // tick() works with the latest position: moves to 10, 20 and 30 between two ticks give a
    // single call with 30.
    if (motionPending_) {
        motion(motionX_, motionY_);
        motionPending_ = false;
    }
    // Cleared before tick() because the timer has fired: a setTick() inside tick() can then arm
    // the next one at once, and the armTick() below finds it pending and adds no second.
    tickPending_ = false;
    tick();
    // The interval stored now: 0 ends the chain, a new one takes effect from here.
    armTick();
}

void GlutWindow::open() {
    if (!isOpen())
        id_ = GlutMaster::createWindow(title_, width_, height_, x_, y_, displayMode_, gameMode_);
    GlutMaster::openWindow(this);
}

void GlutWindow::close() {
    if (isOpen())
        GlutMaster::closeWindow(this);
}

// Takes over the other window's id instead of creating a window; once this one is open the call
// does nothing.
void GlutWindow::shareWindowOf(const GlutWindow& other) {
    if (!isOpen())
        id_ = other.id_;
}

void GlutWindow::move(int newX, int newY) {
    if (!isOpen())
        return;
    GlutMaster::positionWindow(this, newX, newY);
    x_ = newX;
    y_ = newY;
}

void GlutWindow::resize(int newWidth, int newHeight) {
    if (!isOpen())
        return;
    GlutMaster::reshapeWindow(this, newWidth, newHeight);
    width_ = newWidth;
    height_ = newHeight;
}

void GlutWindow::enterFullScreen() {
    if (fullScreen_)
        return;
    fullScreen_ = true;
    GlutMaster::followFullScreen(this);
}

void GlutWindow::leaveFullScreen() {
    if (!fullScreen_)
        return;
    fullScreen_ = false;
    GlutMaster::followFullScreen(this);
}

void GlutWindow::carryOutFullScreen() {
    if (fullScreen_) {
        // The geometry shown when the change is carried out, not when it was asked for.
        savedX_ = x_;
        savedY_ = y_;
        savedWidth_ = width_;
        savedHeight_ = height_;
        GlutMaster::fullScreen(this);
    } else {
        move(savedX_, savedY_);
        resize(savedWidth_, savedHeight_);
    }
}

void GlutWindow::toggleFullScreen() {
    if (fullScreen_)
        leaveFullScreen();
    else
        enterFullScreen();
}

void GlutWindow::setCursor(int cursor) {
    GlutMaster::setCursor(this, cursor);
}

int GlutWindow::getCursor() {
    return GlutMaster::get(this, GLUT_WINDOW_CURSOR);
}

// Window 3 with value 255 travels as 0xFF000003.
void GlutWindow::setTimer(int milliseconds, unsigned char value) {
    GlutMaster::setTimer(this, milliseconds, GlutTimerValue::pack(id_, value));
}

// A timer already running is not recalled. Going from 20 to 50 while one is pending lets that one
// fire on the old schedule, and 50 counts from there; after a change to 0 one last tick() still
// comes.
void GlutWindow::setTick(int milliseconds) {
    tickInterval_ = milliseconds;
    armTick();
}

// Keeps at most one tick timer outstanding, since a second would start a parallel chain and double
// the rate.
void GlutWindow::armTick() {
    if (!isOpen() || tickInterval_ == 0 || tickPending_)
        return;
    setTimer(tickInterval_, TIMER_TICK);
    tickPending_ = true;
}

void GlutWindow::setIdle(bool on) {
    // GlutMaster hears of changes only, so switching idle on twice counts the window once.
    if (on != idleEnabled_)
        GlutMaster::countIdleWindow(on);
    idleEnabled_ = on;
}

void GlutWindow::setModifiers(bool shift, bool ctrl, bool alt) {
    shiftDown_ = shift;
    ctrlDown_ = ctrl;
    altDown_ = alt;
}

void GlutWindow::receiveMotion(int x, int y) {
    // Without a tick nothing would deliver a held position later, so it is passed on at once.
    if (tickInterval_ == 0) {
        motion(x, y);
        return;
    }
    motionPending_ = true;
    motionX_ = x;
    motionY_ = y;
}

void GlutWindow::postRedisplay() {
    GlutMaster::postRedisplay(this);
}

void GlutWindow::swapBuffers() {
    GlutMaster::swapBuffers(this);
}

std::string GlutWindow::nextCaptureName() {
    char name[16];
    // Counter 7 gives 00000007. Sixteen bytes hold even the longest 32-bit number with its sign
    // and the final zero.
    std::snprintf(name, sizeof name, "%08d", captureCounter_);
    ++captureCounter_;
    return name;
}

namespace {

// Colour pictures are PNG files, depth and stencil grey PPM files.
const char* const colourCaptureExtension = ".png";
const char* const greyCaptureExtension = ".ppm";
const char* const captureExtensions[] = {colourCaptureExtension, greyCaptureExtension};

const char* captureExtension(GlutWindow::CaptureKind kind) {
    return kind == GlutWindow::CaptureKind::colour ? colourCaptureExtension : greyCaptureExtension;
}

// A number that an earlier run gave to a file of either kind stays that file's.
bool captureNumberTaken(const std::string& name) {
    for (const char* extension : captureExtensions) {
        if (pathExists(name + extension))
            return true;
    }
    return false;
}

// error 0 stands for a picture without pixels.
void reportUnsavedCapture(const std::string& path, int error) {
    std::cerr << "cannot save screenshot " << path << ": "
              << (error ? std::strerror(error) : "the window shows no pixels") << std::endl;
}

// Whole or not at all, and never over an existing file (error EEXIST then).
bool saveCaptureFile(const std::string& path, const std::string& bytes, int& error) {
    // An empty viewport gives no picture: the encoders refuse it.
    if (bytes.empty()) {
        error = 0;
        return false;
    }
    AtomicFileOptions options;
    options.existing = ExistingFile::keep;
    return writeFileAtomically(path, bytes, options, error);
}

} // namespace

std::string GlutWindow::encodeCapture(CaptureKind kind) {
    // preDisplay too: the picture then shows the view the window has now, not the one of the
    // last frame it drew, which on a busy machine may lie several events back.
    preDisplay();
    display();
    // Each frame buffer encodes itself as its file holds it, and writes nothing when it refuses.
    std::ostringstream file;
    switch (kind) {
    case CaptureKind::colour:
        ZelFrameBufferRGB().writePng(file);
        break;
    case CaptureKind::depth:
        ZelFrameBufferZ<unsigned int, GL_UNSIGNED_INT>().writePpm(file);
        break;
    case CaptureKind::stencil:
        ZelFrameBufferStencil<unsigned char, GL_UNSIGNED_BYTE>().writePpm(file);
        break;
    }
    return file.str();
}

bool GlutWindow::capture(CaptureKind kind, const std::string& name) {
    const std::string path = name + captureExtension(kind);
    int error = 0;
    if (saveCaptureFile(path, encodeCapture(kind), error))
        return true;
    reportUnsavedCapture(path, error);
    return false;
}

bool GlutWindow::captureNumbered(CaptureKind kind) {
    const std::string bytes = encodeCapture(kind);
    for (;;) {
        const std::string name = nextCaptureName();
        if (captureNumberTaken(name))
            continue;
        const std::string path = name + captureExtension(kind);
        int error = 0;
        if (saveCaptureFile(path, bytes, error))
            return true;
        // EEXIST: taken between the look and the write, so on to the next number.
        if (error != EEXIST) {
            reportUnsavedCapture(path, error);
            return false;
        }
    }
}

bool GlutWindow::captureRgb(const std::string& name) {
    return capture(CaptureKind::colour, name);
}

bool GlutWindow::captureDepth(const std::string& name) {
    return capture(CaptureKind::depth, name);
}

bool GlutWindow::captureStencil(const std::string& name) {
    return capture(CaptureKind::stencil, name);
}
