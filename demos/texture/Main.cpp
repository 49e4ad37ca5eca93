// The texture program's entry: one spinning textured cube; the command line is not read.
#include "app/ApplicationMain.h"
#include "demos/texture/TexturingDemoWindow.h"

#include <GL/freeglut.h>

bool applicationMain(const std::vector<std::string>&) {
    // Made once per process; every call opens it again.
    static TexturingDemoWindow* window =
        new TexturingDemoWindow(450, 450, 10, 10, GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    window->open();
    return true;
}
