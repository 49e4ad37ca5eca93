// The zelMcube program's window: five implicit surfaces polygonised by marching cubes into a
// display list, shown in an examiner window with the right-button scheme (plain rotates, Shift
// pans, Ctrl zooms). Keys 1 to 5 and the left button's "Function" menu pick the surface, Space
// turns the view slowly; the help text stays at the top left.
#pragma once

#include "app/GlutWindowExaminer.h"
#include "render/ZelDisplayList.h"
#include "render/ZelFontAscii.h"
#include "render/ZelTextOverlay.h"
#include "scene/Polygonizer.h"

#include <string>

// Printed on the console at start and shown in the window.
extern const std::string helpText;

class MarchingCubesDemoWindow : public GlutWindowExaminer {
public:
    MarchingCubesDemoWindow();

    void opened() override;
    void closed() override;
    void display() override;
    // One degree about (1, 1, 1) in the surface's own frame, before the current view.
    void tick() override;
    void keyboard(unsigned char key, int x, int y) override;
    void menu(int value) override;

private:
    // A failed run leaves the list empty; recording again reuses the list's name.
    void buildSurface(ZelSurfaceFunction f);

    ZelDisplayList list;
    ZelFontAscii font;
    ZelTextOverlay overlay;
};
