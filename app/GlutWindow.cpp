#include "app/GlutWindow.h"

#include "app/GlutMaster.h"

#include "foundation/ImageEncoders.h"
#include "platform/AtomicFile.h"
#include "render/ZelFrameBuffer.h"

#include <GL/freeglut.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <sys/stat.h>

GlutWindow::GlutWindow(const std::string& title, int width, int height, int x, int y,
                       unsigned displayMode)
    : leftButtonMenu(GLUT_LEFT_BUTTON), doubleBuffered((displayMode & GLUT_DOUBLE) != 0), x(x),
      y(y), width(width), height(height), displayMode(displayMode), title(title) {}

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
    case 9:
        toggleFullScreen();
        break;
    case 27:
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
    width = newWidth;
    height = newHeight;
    viewport.resize(newWidth, newHeight);
    postRedisplay();
}

void GlutWindow::visibility(int) {}
void GlutWindow::preDisplay() {}

void GlutWindow::postDisplay() {
    if (doubleBuffered)
        swapBuffers();
}

void GlutWindow::tickTimer(unsigned char value) {
    if (value != TIMER_TICK)
        return;
    if (motionPending) {
        motion(motionX, motionY);
        motionPending = false;
    }
    tickPending = false;
    tick();
    GlutMaster::setTick(this, tickInterval);
}

void GlutWindow::open() {
    GlutMaster::openWindow(this);
}

void GlutWindow::close() {
    if (id != -1)
        GlutMaster::closeWindow(this);
}

void GlutWindow::move(int newX, int newY) {
    GlutMaster::positionWindow(this, newX, newY);
}

void GlutWindow::resize(int newWidth, int newHeight) {
    GlutMaster::reshapeWindow(this, newWidth, newHeight);
}

void GlutWindow::enterFullScreen() {
    if (fullScreen)
        return;
    fullScreen = true;
    GlutMaster::followFullScreen(this);
}

void GlutWindow::leaveFullScreen() {
    if (!fullScreen)
        return;
    fullScreen = false;
    GlutMaster::followFullScreen(this);
}

void GlutWindow::toggleFullScreen() {
    if (fullScreen)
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

void GlutWindow::setTimer(int milliseconds, unsigned char value) {
    GlutMaster::setTimer(this, milliseconds,
                         static_cast<unsigned>(id) | static_cast<unsigned>(value) << 24);
}

void GlutWindow::setTick(int milliseconds) {
    GlutMaster::setTick(this, milliseconds);
}

void GlutWindow::setIdle(bool on) {
    GlutMaster::setIdle(this, on);
}

void GlutWindow::postRedisplay() {
    GlutMaster::postRedisplay(this);
}

void GlutWindow::swapBuffers() {
    GlutMaster::swapBuffers(this);
}

std::string GlutWindow::nextCaptureName() {
    char name[16];
    std::snprintf(name, sizeof name, "%08d", captureCounter);
    ++captureCounter;
    return name;
}

namespace {

const char* captureExtension(GlutWindow::CaptureKind kind) {
    return kind == GlutWindow::CaptureKind::colour ? ".png" : ".ppm";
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

bool exists(const std::string& path) {
    struct stat status;
    return lstat(path.c_str(), &status) == 0;
}

} // namespace

std::string GlutWindow::encodeCapture(CaptureKind kind) {
    display();
    std::string bytes;
    switch (kind) {
    case CaptureKind::colour: {
        ZelFrameBufferRGB frame;
        std::ostringstream png;
        frame.writePng(png);
        bytes = png.str();
        break;
    }
    case CaptureKind::depth: {
        ZelFrameBufferZ<unsigned int, GL_UNSIGNED_INT> frame;
        std::string grey;
        frame.toGrey(grey);
        if (!writePpm(bytes, static_cast<unsigned>(frame.width()),
                      static_cast<unsigned>(frame.height()), grey))
            bytes.clear();
        break;
    }
    case CaptureKind::stencil: {
        ZelFrameBufferStencil<unsigned char, GL_UNSIGNED_BYTE> frame;
        if (!writePpm(bytes, static_cast<unsigned>(frame.width()),
                      static_cast<unsigned>(frame.height()), frame.buffer()))
            bytes.clear();
        break;
    }
    }
    return bytes;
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
        // A number that an earlier run gave to a file of either kind stays that file's.
        if (exists(name + ".png") || exists(name + ".ppm"))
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
