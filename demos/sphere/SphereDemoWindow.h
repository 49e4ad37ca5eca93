// The sphere program's window: 500 random points on the unit sphere, shown as small white balls
// on a lit orange ball in an examiner window. Space draws the next set from the shared generator
// and resets the view.
#pragma once

#include "app/GlutShapes.h"
#include "app/GlutWindowExaminer.h"
#include "foundation/ZelVector.h"
#include "render/ZelDisplayList.h"

#include <vector>

class SphereDemoWindow : public GlutWindowExaminer {
public:
    SphereDemoWindow(int width, int height, int x, int y);
    ~SphereDemoWindow() override;

    // Builds the scene; Space calls it again for the next point set.
    void opened() override;
    void closed() override;
    void display() override;
    void keyboard(unsigned char key, int x, int y) override;

private:
    // One small ball in the current colour, drawn at every point.
    ZelDisplayList dotList;
    GlutSphere sphere;
    std::vector<ZelVector> points;
    int count = 0;
};
