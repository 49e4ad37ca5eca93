// The fractal program's window: a Menger sponge of 400 lit yellow cubes on a dark blue
// background in an examiner window, built once when the window opens.
#pragma once

#include "app/GlutWindowExaminer.h"
#include "scene/ZelShapes.h"

class FractalDemoWindow : public GlutWindowExaminer {
public:
    FractalDemoWindow(int width, int height, int x, int y);
    ~FractalDemoWindow() override;

    void opened() override;
    void closed() override;
    void display() override;

private:
    ZelShapes shapes;
};
