// The fractal program's entry: one sponge window; the command line is not read.
#include "app/ApplicationMain.h"
#include "demos/fractal/FractalDemoWindow.h"

bool applicationMain(const std::vector<std::string>&) {
    FractalDemoWindow* window = new FractalDemoWindow(400, 400, 20, 20);
    window->open();
    return true;
}
