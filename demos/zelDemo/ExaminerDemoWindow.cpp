#include "demos/zelDemo/ExaminerDemoWindow.h"

#include "app/GlutShapes.h"
#include "foundation/NamedColors.h"
#include "foundation/TextHelpers.h"
#include "render/fonts/BuiltInFonts.h"

#include <GL/glut.h>

std::string helpText = "GlutMaster Examiner Demo.           \n"
                       "\n"
                       "Use mouse buttons to rotate, zoom and pan. \n"
                       "Keys 0 to 9 select different objects.      \n";

namespace {

// Keys "0" to "9"; every solid sits untransformed at the origin of its own frame.
std::unique_ptr<ZelShape> newSolid(unsigned char key) {
    switch (key) {
    case '0':
        return std::make_unique<GlutTeapot>(false, 1.0);
    case '1':
        return std::make_unique<GlutSphere>(false, 1.0, 15, 15);
    case '2':
        return std::make_unique<GlutCube>(false, 2.0);
    case '3':
        return std::make_unique<GlutCylinder>(false, 1.0, 1.0, 15, 10, 5);
    case '4':
        return std::make_unique<GlutCone>(false, 1.0, 1.0, 15, 10);
    case '5':
        return std::make_unique<GlutTorus>(false, 0.5, 1.0, 10, 16);
    case '6':
        return std::make_unique<GlutDodecahedron>(false);
    case '7':
        return std::make_unique<GlutOctahedron>(false);
    case '8':
        return std::make_unique<GlutTetrahedron>(false);
    default:
        return std::make_unique<GlutIcosahedron>(false);
    }
}

} // namespace

ExaminerDemoWindow::ExaminerDemoWindow(int width, int height, int x, int y)
    : GlutWindowExaminer("GlutMaster Examiner Demo", width, height, x, y,
                         GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL),
      overlay(&font, &viewport) {}

ExaminerDemoWindow::~ExaminerDemoWindow() = default;

void ExaminerDemoWindow::opened() {
    font.init(fontVgaSmall, sizeof fontVgaSmall);
    toWide(overlay.text(), helpText);
    glEnable(GL_DEPTH_TEST);
    // Turned in the solid's own frame, before the current view applies.
    viewMatrix = matrixRotate(vector1, 60.0) * viewMatrix;
    keyboard('1', 0, 0);
    setTick(16);
}

void ExaminerDemoWindow::closed() {
    // The font's lists go while this window's context is still current.
    font.init(nullptr);
}

void ExaminerDemoWindow::display() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (shape)
        shape->draw();
    overlay.draw();
}

void ExaminerDemoWindow::tick() {
    // The free turn waits while the user holds the view with a button.
    if (!anyButtonDown())
        viewMatrix = matrixRotate(vector1, 0.2) * viewMatrix;
    postRedisplay();
}

void ExaminerDemoWindow::keyboard(unsigned char key, int x, int y) {
    GlutWindowExaminer::keyboard(key, x, y);
    if (key >= '0' && key <= '9')
        shape = newSolid(key);
    // A key before opened has no solid to colour yet.
    if (shape) {
        shape->color() = red;
        shape->solid() = false;
    }
    postRedisplay();
}
