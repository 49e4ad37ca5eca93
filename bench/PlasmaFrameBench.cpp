// Times one frame of the plasma program at its window size: the bolts' jitter, the scene with its
// star field, globe and fade, and the buffer swap, as the 20 ms tick draws it. Prints the process
// CPU time per frame (the renderer's threads included) and the wall time per frame. Run it on an X
// display, under the software renderer: GALLIUM_DRIVER=llvmpipe.
#include "app/GlutMaster.h"
#include "bench/BenchFigures.h"
#include "demos/plasma/PlasmaDemoWindow.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool sceneReady = false;

class TimedPlasmaWindow : public PlasmaDemoWindow {
public:
    TimedPlasmaWindow() : PlasmaDemoWindow(400, 400, 20, 20) {}
    void opened() override {
        PlasmaDemoWindow::opened();
        sceneReady = true;
    }
    void frame() {
        preDisplay();
        display();
        postDisplay();
        glFinish();
    }
};

} // namespace

int main(int argc, char** argv) {
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "plasma_frame_bench: needs an X display (DISPLAY), e.g. Xvfb\n");
        return 2;
    }
    const int frames = argc > 1 ? std::atoi(argv[1]) : 500;
    GlutMaster::init(argc, argv);
    TimedPlasmaWindow* window = new TimedPlasmaWindow;
    window->open();
    while (!sceneReady)
        glutMainLoopEvent();
    for (int i = 0; i < 20; ++i) {
        glutMainLoopEvent();
        window->frame();
    }

    const double cpuStart = processCpuMs();
    const double wallStart = nowMs();
    for (int i = 0; i < frames; ++i)
        window->frame();
    const double cpu = (processCpuMs() - cpuStart) / frames;
    const double wall = (nowMs() - wallStart) / frames;

    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::printf("plasma frame, 400 x 400, %d frames, %s\n", frames, renderer ? renderer : "?");
    std::printf("CPU time per frame: %.3f ms (%.0f%% of the 20 ms tick)\n", cpu, cpu / 20.0 * 100);
    std::printf("wall time per frame: %.3f ms\n", wall);
    return 0;
}
