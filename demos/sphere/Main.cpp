// The sphere program's entry: prints its one line of help and opens the window; the command line
// is not read.
#include "app/ApplicationMain.h"
#include "demos/sphere/SphereDemoWindow.h"

#include <iostream>

bool applicationMain(const std::vector<std::string>&) {
    std::cout << "Space key to randomise" << std::endl << std::endl;
    SphereDemoWindow* window = new SphereDemoWindow(400, 400, 20, 20);
    window->open();
    return true;
}
