// The zelMcube program's entry: prints the help text and opens the marching cubes window; the
// command line is not read.
#include "app/ApplicationMain.h"
#include "demos/zelMcube/MarchingCubesDemoWindow.h"

#include <iostream>

bool applicationMain(const std::vector<std::string>&) {
    std::cout << helpText << std::endl << std::endl;
    (new MarchingCubesDemoWindow())->open();
    return true;
}
