// The plasma program's window: an examiner window showing a glass globe of flickering bolts inside
// a turning star field. The scene is built once when the window opens; every frame throws the bolts
// into new orientations. Esc and "q" fade out to black, then close.
#pragma once

#include "app/GlutWindowExaminer.h"
#include "foundation/ZelMatrix.h"
#include "render/ZelFadeViewport.h"
#include "scene/ZelShapes.h"

#include <vector>

class PlasmaDemoWindow : public GlutWindowExaminer {
public:
    PlasmaDemoWindow(int width, int height, int x, int y);
    ~PlasmaDemoWindow() override;

    void opened() override;
    void closed() override;
    void display() override;
    void keyboard(unsigned char key, int x, int y) override;

private:
    // Everything drawn, in drawing order.
    ZelShapes scene;
    // The bolt lines again, shared with scene, to find them every frame.
    ZelShapes bolts;
    std::vector<ZelMatrix> jitter;
    // Owned by scene; null before opened and after closed.
    ZelFadeViewport* fade = nullptr;
};

// Appends the rod, the electrode, the globe's colour cycle and the additively blended globe.
void addGlobe(ZelShapes& scene);
