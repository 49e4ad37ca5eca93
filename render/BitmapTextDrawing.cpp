/*
 * Asks OpenGL whether a list is open and moves the raster position with a bitmap chosen by the
 * answer.
 */
#include "render/BitmapTextDrawing.h"

#include <GL/gl.h>

bool recordingDisplayList() {
    GLint list = 0;
    glGetIntegerv(GL_LIST_INDEX, &list);
    // Display list names start at 1, so 0 means that none is open.
    return list != 0;
}

void moveRasterPosition(float x, float y, bool recording) {
    if (!recording) {
        glBitmap(0, 0, 0, 0, x, y, nullptr);
        return;
    }
    // Clear bits draw nothing.
    static const GLubyte blank[4] = {};
    glBitmap(1, 1, 0, 0, x, y, blank);
}
