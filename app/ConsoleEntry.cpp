// Application layer: the process entry of console programs. GLUT takes its own options out of
// the command line; the rest, program path first, goes to the program's hook.
#include "app/ApplicationMain.h"
#include "app/GlutMaster.h"

int main(int argc, char** argv, char**) {
    GlutMaster::init(argc, argv);
    bool runLoop;
    {
        const std::vector<std::string> arguments(argv, argv + argc);
        runLoop = applicationMain(arguments);
    }
    if (runLoop)
        GlutMaster::mainLoop();
    return 0;
}
