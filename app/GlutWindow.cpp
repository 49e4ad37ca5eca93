#include "app/GlutWindow.h"

#include "app/GlutMaster.h"

#include "foundation/ImageEncoders.h"
#include "foundation/TextHelpers.h"
#include "render/ZelFrameBuffer.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <fstream>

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
        captureRgb(nextCaptureName());
        break;
    case GLUT_KEY_F10:
        captureStencil(nextCaptureName());
        break;
    case GLUT_KEY_F11:
        captureDepth(nextCaptureName());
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
        captureRgb(nextCaptureName());
    else if (value == MENU_CAPTURE_STENCIL)
        captureStencil(nextCaptureName());
    else if (value == MENU_CAPTURE_DEPTH)
        captureDepth(nextCaptureName());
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
    savedX = x;
    savedY = y;
    savedWidth = width;
    savedHeight = height;
    fullScreen = true;
    GlutMaster::fullScreen(this);
}

void GlutWindow::leaveFullScreen() {
    if (!fullScreen)
        return;
    fullScreen = false;
    move(savedX, savedY);
    resize(savedWidth, savedHeight);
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

// A file that cannot be opened leaves the stream failed, and nothing is written.
bool writeGreyPpm(const std::string& path, int width, int height, const std::string& grey) {
    std::ofstream file(path, std::ios::out | std::ios::binary);
    std::string text;
    if (!writePpm(text, static_cast<unsigned>(width), static_cast<unsigned>(height), grey))
        return false;
    writeString(file, text);
    // Buffered bytes reach the file only on closing, so a full disk shows there.
    file.close();
    return !file.fail();
}

} // namespace

bool GlutWindow::captureRgb(const std::string& name) {
    display();
    ZelFrameBufferRGB frame;
    std::ofstream file(name + ".png", std::ios::out | std::ios::binary);
    frame.writePng(file);
    // An empty viewport gives no picture: the encoder refuses it and the file stays empty.
    const bool wrote = file.tellp() > 0;
    file.close();
    return wrote && !file.fail();
}

bool GlutWindow::captureDepth(const std::string& name) {
    display();
    ZelFrameBufferZ<unsigned int, GL_UNSIGNED_INT> frame;
    std::string grey;
    frame.toGrey(grey);
    return writeGreyPpm(name + ".ppm", frame.width(), frame.height(), grey);
}

bool GlutWindow::captureStencil(const std::string& name) {
    display();
    ZelFrameBufferStencil<unsigned char, GL_UNSIGNED_BYTE> frame;
    return writeGreyPpm(name + ".ppm", frame.width(), frame.height(), frame.buffer());
}
