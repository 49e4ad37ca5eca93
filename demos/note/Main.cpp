// note: a typing recorder. What is typed while recording is kept with its timing and can be
// played back three times faster, or saved into a copy of the program that plays it when started.
#include "app/ApplicationMain.h"
#include "demos/note/NoteDemoWindow.h"

#include <iostream>

bool applicationMain(const std::vector<std::string>& arguments) {
    if (!arguments.empty())
        programPath = arguments[0];

    std::cout << std::endl
              << "note" << std::endl
              << std::endl
              << "A typing recorder of the Zel toolkit, a C++ toolkit for small" << std::endl
              << "interactive OpenGL programs on GLUT. Record, play and save with the" << std::endl
              << "menu on the left mouse button; Save writes a copy that plays itself." << std::endl
              << "How to build, update and try it: README.md at the toolkit's root." << std::endl
              << std::endl
              << "Usage: note" << std::endl
              << std::endl;

    static NoteDemoWindow* window = new NoteDemoWindow(400, 300, 10, 10);
    window->open();
    return true;
}
