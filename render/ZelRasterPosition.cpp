/*
 * Copies OpenGL's current raster position into four members, on request at construction or
 * whenever read() is called.
 */
#include "render/ZelRasterPosition.h"

#include <GL/gl.h>

ZelRasterPosition::ZelRasterPosition(bool readNow) {
    if (readNow)
        read();
}

void ZelRasterPosition::read() {
    GLdouble position[4];
    glGetDoublev(GL_CURRENT_RASTER_POSITION, position);
    x_ = position[0];
    y_ = position[1];
    z_ = position[2];
    w_ = position[3];
}
