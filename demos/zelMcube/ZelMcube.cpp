// zelMcube: five implicit surfaces polygonised by marching cubes into a display list, shown in an
// examiner window (right button rotates, Shift pans, Ctrl zooms; Space turns the view slowly).
#include "app/ApplicationMain.h"
#include "app/GlutWindowExaminer.h"
#include "foundation/NamedColors.h"
#include "foundation/TextHelpers.h"
#include "render/LitSceneState.h"
#include "render/OpenGlInfo.h"
#include "render/ZelDisplayList.h"
#include "render/ZelFontAscii.h"
#include "render/ZelLight.h"
#include "render/ZelLightModel.h"
#include "render/ZelMaterial.h"
#include "render/ZelTextOverlay.h"
#include "render/fonts/BuiltInFonts.h"
#include "scene/Polygonizer.h"

#include <GL/glut.h>

#include <iostream>

// The padding lines up the columns only in a fixed-width font.
std::string helpText = "ZEL Marching Cubes Demo\n"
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
const ZelSurfaceFunction surfaces[5] = {implicitSphere, implicitHeart, implicitKlein, implicitSss,
                                        implicitWave};
// Must keep the order of surfaces, since a menu entry's value is the index into both arrays.
const char* const surfaceLabels[5] = {"Sphere", "Heart", "Klein", "Sss", "Wave"};

// The surface is polygonised only when it is picked; redraws and timer ticks reuse the recorded
// list under a changed view matrix.
class MarchingCubesDemoWindow : public GlutWindowExaminer {
public:
    MarchingCubesDemoWindow()
        : GlutWindowExaminer("ZEL Marching Cubes Demo", 400, 400, 10, 10,
                             GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL),
          overlay(&font, &viewport) {
        // Has to agree with the help text, where the left button opens the menu and the right one
        // rotates.
        mouseMode() = 1;
    }

    void opened() override {
        font.init(fontVgaSmall, sizeof fontVgaSmall);
        overlay.border() = true;
        toWide(overlay.text(), helpText);

        GlutMenu* sub = leftButtonMenu.newSubMenu();
        for (int value = 0; value < 5; ++value)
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
        // Hands the settings to OpenGL, so the local object may end with this function.
        light.set();
        presetMaterial05.set();
        ZelLightModel model;
        // With no global ambient light, the ambient part comes from the light's own 0.2 alone.
        model.setAmbient(0, 0, 0, 0);
        model.setLocalViewer(false);
        // Lights back faces with the reversed normal, so the inner side of a surface cut open by
        // the box is shaded too.
        model.setTwoSide(true);
        // Chosen before the enable below: OpenGL starts with ambient and diffuse both tracking,
        // and enabling first would overwrite the preset's ambient part with the current colour.
        glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
        glEnable(GL_COLOR_MATERIAL);
        glShadeModel(GL_SMOOTH);

        // No timer is started here, so the view rests until Space is pressed.
        buildSurface(implicitSphere);
        std::cout << openGlInfo() << std::endl;
    }

    void closed() override {
        font.init(nullptr);
        list.clear();
    }

    void display() override {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        list.draw();
        overlay.draw();
    }

    // One degree about (1, 1, 1) in the surface's own frame, before the current view.
    void tick() override {
        // At 16 milliseconds a tick, a full turn takes 360 ticks, about 5.8 seconds.
        viewMatrix = matrixRotate(vector1, 1.0) * viewMatrix;
        postRedisplay();
    }

    void keyboard(unsigned char key, int x, int y) override {
        GlutWindowExaminer::keyboard(key, x, y);
        // A nonzero tick means the view is turning, so Space stops it; otherwise it starts. Key 3
        // gives index 2, implicitKlein.
        if (key == ' ')
            setTick(getTick() != 0 ? 0 : 16);
        else if (key >= '1' && key <= '5')
            buildSurface(surfaces[key - '1']);
        postRedisplay();
    }

    void menu(int value) override {
        GlutWindowExaminer::menu(value);
        // The base class sees every value first; the range test keeps MENU_CLOSE and the like from
        // indexing the array.
        if (value >= 0 && value < 5)
            buildSurface(surfaces[value]);
        postRedisplay();
    }

private:
    // A failed run leaves the list empty; recording again reuses the list's name.
    void buildSurface(ZelSurfaceFunction f) {
        list.newList(GL_COMPILE);
        // The box is 2 wide with 30 cells along each axis, so a cell measures about 0.067. With a
        // null function the list is still closed, but empty.
        if (f)
            polygonizeSurface(f, -1, -1, -1, 1, 1, 1, 30, 30, 30);
        list.endList();
    }

    ZelDisplayList list;
    ZelFontAscii font;
    ZelTextOverlay overlay;
};

} // namespace

// The window is made with new because a local one would be destroyed when this function returns.
bool applicationMain(const std::vector<std::string>&) {
    std::cout << helpText << std::endl << std::endl;
    (new MarchingCubesDemoWindow())->open();
    return true;
}
