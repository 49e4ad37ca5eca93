// glyphbrowse: the GNU Unicode font as a scrolling code chart, six anthems in their own scripts
// from the "Sample" menu, or a UTF-16 text file named on the command line.
#include "app/ApplicationMain.h"
#include "demos/glyphbrowse/UnicodeFontDemoWindow.h"

#include <GL/glut.h>

#include <iostream>

bool applicationMain(const std::vector<std::string>& arguments) {
    std::cout << std::endl
              << "glyphbrowse" << std::endl
              << std::endl
              << "GNU Unicode Font Demo." << std::endl
              << "A demonstration program of the Zel toolkit for small OpenGL programs."
              << std::endl
              << "Its glyphs are those of GNU Unifont, compiled into the program from the"
              << std::endl
              << "font file of the Debian package unifont when it is built." << std::endl
              << "See README.md beside the sources for the keys and the sample texts." << std::endl
              << std::endl
              << "Usage: glyphbrowse [uft8demotext.txt]" << std::endl
              << std::endl
              << "Instructions:" << std::endl
              << "\tArrow up/down" << std::endl
              << "\tPage  up/down - scroll through the font" << std::endl
              << "\tLeft Mouse    - menu" << std::endl
              << "\tTAB           - toggle full screen" << std::endl
              << "\tESC           - exit" << std::endl
              << std::endl;

    // A second call reuses the window of the first.
    static UnicodeFontDemoWindow* window = nullptr;
    if (!window)
        window = new UnicodeFontDemoWindow("GNU Unicode Font Demo", 560, 320, 10, 10,
                                           GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    if (arguments.size() >= 2)
        window->loadText(arguments[1]);
    window->open();
    return true;
}
