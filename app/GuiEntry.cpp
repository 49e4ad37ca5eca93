// Application layer: the entry of GUI programs. GLUT gets one empty program name and the hook
// an empty argument list; the command line is not read.
#include "app/ApplicationMain.h"
#include "app/GlutMaster.h"
#include "platform/WinMain.h"

int WinMain(HINSTANCE, HINSTANCE, char*, int) {
    GlutMaster::init();
    if (applicationMain(std::vector<std::string>()))
        GlutMaster::mainLoop();
    return 0;
}
