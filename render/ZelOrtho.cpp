/*
 * Turns a window size into symmetric box bounds and replaces the projection matrix with them.
 */
#include "render/ZelOrtho.h"

#include <GL/gl.h>

void ZelOrtho::set() const {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(left_, right_, bottom_, top_, near_, far_);
    glMatrixMode(GL_MODELVIEW);
}

void ZelOrtho::fit(int width, int height) {
    double a = 1.0;
    double b = 1.0;
    // A zero side keeps the square box; 800 x 400 gives a = 2, so x spans -2 to 2.
    if (width != 0 && height != 0) {
        if (width > height)
            a = static_cast<double>(width) / static_cast<double>(height);
        else
            b = static_cast<double>(height) / static_cast<double>(width);
    }
    left_ = -a;
    right_ = a;
    bottom_ = -b;
    top_ = b;
    set();
}
