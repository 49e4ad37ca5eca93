/*
 * Records the chosen surface once in a display list and replays it at every redraw, so the
 * polygoniser runs only when a surface is picked. Keys and menu entries index the same table and
 * both end in buildSurface. The timer changes only the view matrix and leaves the list alone. The
 * font, menu, lighting and first surface are all set up in opened.
 */
#include "demos/zelMcube/MarchingCubesDemoWindow.h"

#include "foundation/NamedColors.h"
#include "foundation/TextHelpers.h"
#include "render/LitSceneState.h"
#include "render/OpenGlInfo.h"
#include "render/ZelLight.h"
#include "render/ZelMaterial.h"
#include "render/fonts/BuiltInFonts.h"

#include <GL/glut.h>

#include <iostream>

// The extern declaration in the header lets other files use this string; a const at namespace
// scope would otherwise be local to this file.
const std::string helpText = "ZEL Marching Cubes Demo\n"
                             "\n"
                             "        Left  Button    Menu\n"
                             "        Right Button    Rotate\n"
                             "Shift + Right Button    Pan\n"
                             "Ctrl  + Right Button    Zoom\n"
                             "\n"
                             "               Space    Toggle animation\n"
                             "           1,2,3,4,5    Set isosurface";

namespace {

// Keys "1" to "5" and menu values 0 to 4 pick the same surfaces.
constexpr int surfaceCount = 5;
const ZelSurfaceFunction surfaces[surfaceCount] = {implicitSphere, implicitHeart, implicitKlein,
                                                   implicitSss, implicitWave};
// Same order as surfaces: the index is the only link between a label and its function.
const char* const surfaceLabels[surfaceCount] = {"Sphere", "Heart", "Klein", "Sss", "Wave"};
// Cells of the polygoniser along each axis of the box from (-1, -1, -1) to (1, 1, 1).
constexpr int cellsPerAxis = 30;
// At one degree a tick, a full turn takes 360 ticks, about 5.8 seconds.
constexpr int turnTickMilliseconds = 16;

} // namespace

MarchingCubesDemoWindow::MarchingCubesDemoWindow()
    : GlutWindowExaminer("ZEL Marching Cubes Demo", 400, 400, 10, 10,
                         GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL),
      overlay(&font, &viewport) {
    // Leaves the left button to the menu attached in opened.
    mouseMode() = rightButtonScheme;
}

void MarchingCubesDemoWindow::opened() {
    font.init(fontVgaSmall, sizeof fontVgaSmall);
    overlay.border() = true;
    toWide(overlay.text(), helpText);

    GlutMenu* sub = leftButtonMenu.newSubMenu();
    for (int value = 0; value < surfaceCount; ++value)
        sub->addEntry(surfaceLabels[value], value);
    leftButtonMenu.addSubMenu("Function", *sub);
    leftButtonMenu.addEntry("Close", MENU_CLOSE);
    leftButtonMenu.attach();

    enableLitSceneState();
    steelBlue4.glClearColor();

    // Set under the identity: the light stays put relative to the viewer.
    ZelLight light(GL_LIGHT0);
    light.ambient() = ZelColor(0.2, 0.2, 0.2, 1);
    light.specular() = ZelColor(0.5, 0.5, 0.5, 0);
    light.position() = ZelVector(1.5, 1.5, 5.0);
    light.enabled() = true;
    light.set();
    presetMaterial05.set();
    // Follows the preset, whose diffuse part gives way to the current colour.
    applyLitSceneModel(0, GL_DIFFUSE);

    buildSurface(implicitSphere);
    std::cout << openGlInfo() << std::endl;
}

void MarchingCubesDemoWindow::closed() {
    font.init(nullptr);
    list.clear();
}

void MarchingCubesDemoWindow::display() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    list.draw();
    overlay.draw();
}

void MarchingCubesDemoWindow::tick() {
    viewMatrix = matrixRotate(vector1, 1.0) * viewMatrix;
    postRedisplay();
}

void MarchingCubesDemoWindow::keyboard(unsigned char key, int x, int y) {
    GlutWindowExaminer::keyboard(key, x, y);
    // The base class has already seen the key. Space switches between no timer and the turning;
    // key 3 gives index 2, implicitKlein.
    if (key == ' ')
        setTick(getTick() != 0 ? 0 : turnTickMilliseconds);
    else if (key >= '1' && key < '1' + surfaceCount)
        buildSurface(surfaces[key - '1']);
    postRedisplay();
}

void MarchingCubesDemoWindow::menu(int value) {
    GlutWindowExaminer::menu(value);
    // Other values, such as MENU_CLOSE, are left to the base class.
    if (value >= 0 && value < surfaceCount)
        buildSurface(surfaces[value]);
    postRedisplay();
}

void MarchingCubesDemoWindow::buildSurface(ZelSurfaceFunction f) {
    list.newList(GL_COMPILE);
    // A null function still records an empty list, which replaces the previous surface.
    if (f)
        polygonizeSurface(f, -1, -1, -1, 1, 1, 1, cellsPerAxis, cellsPerAxis, cellsPerAxis);
    list.endList();
}
