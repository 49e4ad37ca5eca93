/*
 * Keeps a rectangle whose y counts upwards from the window's bottom. fetch(), set() and resize()
 * talk to the current OpenGL context; aligning and shrinking change only the members, so set()
 * must follow before OpenGL sees the result. The draw methods emit vertices from the size alone.
 */
#include "render/ZelViewport.h"

#include <GL/gl.h>

ZelViewport::ZelViewport(bool fetchNow) {
    if (fetchNow)
        fetch();
}

ZelViewport::ZelViewport(int x, int y, int width, int height)
    : x_(x), y_(y), width_(width), height_(height) {}

bool ZelViewport::operator!=(const ZelViewport& other) const {
    return x_ != other.x_ || y_ != other.y_ || width_ != other.width_ || height_ != other.height_;
}

bool ZelViewport::valid() const {
    return x_ >= 0 && y_ >= 0 && width_ > 0 && height_ > 0;
}

void ZelViewport::fetch() {
    GLint values[4];
    glGetIntegerv(GL_VIEWPORT, values);
    x_ = values[0];
    y_ = values[1];
    width_ = values[2];
    height_ = values[3];
}

void ZelViewport::set() const {
    glViewport(x_, y_, width_, height_);
}

void ZelViewport::resize(int width, int height) {
    width_ = width;
    height_ = height;
    set();
}

// The shifts are arithmetic: an odd negative difference rounds down, (-5) >> 1 == -3.
bool ZelViewport::alignHorizontal(const int& mode, const ZelViewport& within) {
    switch (mode) {
    case 0:
        x_ = within.x_;
        break;
    case 1:
        // Half the spare width goes left: 40 wide within x 10, width 100 gives 10 + 30 = 40.
        x_ = within.x_ + ((within.width_ - width_) >> 1);
        break;
    case 2:
        x_ = within.x_ + within.width_ - width_;
        break;
    default:
        break;
    }
    // False means a negative position or no area; the move is kept, not undone or clamped.
    return valid();
}

bool ZelViewport::alignVertical(const int& mode, const ZelViewport& within) {
    switch (mode) {
    case 0:
        // The top edge is y + height, so 20 high within 0 to 100 gives y = 80.
        y_ = within.y_ + within.height_ - height_;
        break;
    case 1:
        y_ = within.y_ + ((within.height_ - height_) >> 1);
        break;
    case 2:
        y_ = within.y_;
        break;
    default:
        break;
    }
    return valid();
}

bool ZelViewport::shrink(int margin) {
    x_ += margin;
    y_ += margin;
    // Nothing is clamped: margin 6 on a width of 10 leaves -2, which valid() reports while this
    // method still returns true.
    width_ -= 2 * margin;
    height_ -= 2 * margin;
    return true;
}

void ZelViewport::drawQuad() const {
    glBegin(GL_QUADS);
    glVertex2i(0, 0);
    glVertex2i(width_, 0);
    glVertex2i(width_, height_);
    glVertex2i(0, height_);
    glEnd();
}

// The far corners lie one pixel inside, so the loop framing a w x h area stays within it.
void ZelViewport::drawOutline() const {
    glBegin(GL_LINE_LOOP);
    glVertex2i(0, 0);
    glVertex2i(width_ - 1, 0);
    glVertex2i(width_ - 1, height_ - 1);
    glVertex2i(0, height_ - 1);
    glEnd();
}
