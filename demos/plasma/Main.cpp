// The plasma program's entry: one plasma globe window; the command line is not read.
#include "app/ApplicationMain.h"
#include "demos/plasma/PlasmaDemoWindow.h"

bool applicationMain(const std::vector<std::string>&) {
    PlasmaDemoWindow* window = new PlasmaDemoWindow(400, 400, 20, 20);
    window->open();
    return true;
}
