// Platform layer: the process entry of GUI programs. Hands over to WinMain as the Windows
// runtime would, without reading the command line.
#include "platform/WinMain.h"

int main() {
    static char emptyCommandLine[] = "";
    return WinMain(nullptr, nullptr, emptyCommandLine, 1);
}
