// The rand program's entry: one window of generator histograms; the command line is not read.
#include "app/ApplicationMain.h"
#include "demos/rand/RandomNumbersDemoWindow.h"

bool applicationMain(const std::vector<std::string>&) {
    RandomNumbersDemoWindow* window = new RandomNumbersDemoWindow();
    window->open();
    return true;
}
