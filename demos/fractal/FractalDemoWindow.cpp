#include "demos/fractal/FractalDemoWindow.h"

#include "demos/fractal/MengerSponge.h"
#include "foundation/NamedColors.h"
#include "render/LitSceneState.h"
#include "render/ZelLight.h"
#include "render/ZelMaterial.h"

#include <GL/freeglut.h>

FractalDemoWindow::FractalDemoWindow(int width, int height, int x, int y)
    : GlutWindowExaminer("ZEL Fractal Demo", width, height, x, y, GLUT_DOUBLE | GLUT_DEPTH) {}

FractalDemoWindow::~FractalDemoWindow() = default;

void FractalDemoWindow::opened() {
    enableLitSceneState();
    dodgerBlue4.glClearColor();

    // Set under the identity, so the light stays fixed relative to the viewer.
    ZelLight light(GL_LIGHT0, false);
    light.ambient() = ZelColor(0.1, 0.1, 0.1, 1.0);
    light.specular() = ZelColor(0.5, 0.5, 0.5, 0.0);
    light.position() = ZelVector(0.2, 0.5, 5.0);
    light.enabled() = true;
    light.set();

    presetMaterial13.set();

    // Each cube's colour becomes its diffuse reflectance; the rest stays the preset's.
    applyLitSceneModel(0, GL_DIFFUSE);

    mengerSponge(shapes, 2, -vector1, vector1, yellow);
}

void FractalDemoWindow::closed() {
    shapes.clear();
}

void FractalDemoWindow::display() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    shapes.draw();
}
