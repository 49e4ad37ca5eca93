// For the benchmark commands: a picture of the kind the programs show, shaded areas with sharp
// edges between them, drawn over the whole of a width x height viewport.
#pragma once

#include <GL/gl.h>

inline void drawShadedTriangles(int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(0.1f, 0.1f, 0.2f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 1, 0, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < 200; ++i) {
        const double x = (i * 37 % 100) / 100.0, y = (i * 53 % 97) / 97.0;
        glColor3d(x, y, 1 - x);
        glVertex2d(x, y);
        glColor3d(y, 1 - y, x);
        glVertex2d(x + 0.15, y + 0.02);
        glColor3d(1 - x, x * y, y);
        glVertex2d(x + 0.05, y + 0.2);
    }
    glEnd();
}
