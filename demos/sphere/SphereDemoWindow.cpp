#include "demos/sphere/SphereDemoWindow.h"

#include "foundation/NamedColors.h"
#include "foundation/ZelRandom.h"
#include "render/LitSceneState.h"
#include "render/ZelLight.h"
#include "render/ZelMaterial.h"
#include "scene/SpherePoints.h"

#include <GL/glut.h>

SphereDemoWindow::SphereDemoWindow(int width, int height, int x, int y)
    : GlutWindowExaminer("Random Points on Sphere", width, height, x, y, GLUT_DOUBLE | GLUT_DEPTH),
      sphere(true, 1.0, 15, 15) {}

SphereDemoWindow::~SphereDemoWindow() = default;

void SphereDemoWindow::opened() {
    enableLitSceneState();
    black.glClearColor();

    // Set under the identity, so the light stays fixed relative to the viewer.
    ZelLight light(GL_LIGHT0, false);
    light.ambient() = ZelColor(0.1, 0.1, 0.1, 1.0);
    light.specular() = ZelColor(0.5, 0.5, 0.5, 0.0);
    light.position() = ZelVector(1.5, 4.0, 8.0);
    light.enabled() = true;
    light.set();

    presetMaterial04.set();

    // Each ball's colour becomes its diffuse reflectance; the rest stays the preset's.
    applyLitSceneModel(0, GL_DIFFUSE);

    sphere.color() = orange;

    // Tessellated once here, not at each of the points in every frame.
    GlutSphere dot(true, 1.0, 15, 15);
    dot.inheritColor() = true;
    dot.transformation() = matrixScale(0.025);
    dotList.newList(GL_COMPILE);
    dot.draw();
    dotList.endList();

    count = 500;
    randomSpherePoints(points, count, randomLFSRMix);

    viewMatrix = matrixScale(0.9);
}

void SphereDemoWindow::closed() {
    dotList.clear();
    points.clear();
}

void SphereDemoWindow::display() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    sphere.draw();
    white.glColor();
    // Each dot is centred on the surface; the depth test hides those on the far side.
    for (const ZelVector& point : points) {
        glPushMatrix();
        glTranslated(point.x(), point.y(), point.z());
        dotList.draw();
        glPopMatrix();
    }
}

void SphereDemoWindow::keyboard(unsigned char key, int x, int y) {
    if (key == ' ') {
        opened();
        postRedisplay();
        return;
    }
    GlutWindowExaminer::keyboard(key, x, y);
}
