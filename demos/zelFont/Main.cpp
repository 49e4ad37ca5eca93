// The zelFont program's entry: one font demo window; the command line is not read.
#include "app/ApplicationMain.h"
#include "demos/zelFont/FontDemoWindow.h"

bool applicationMain(const std::vector<std::string>&) {
    FontDemoWindow* window = new FontDemoWindow(300, 300, 10, 10);
    window->open();
    return true;
}
