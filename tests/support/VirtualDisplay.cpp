/*
 * Starts an Xvfb process and learns from it, through a pipe, which display number it chose. The
 * name is set only once a number has arrived, and the destructor ends and reaps the server.
 */
#include "tests/support/VirtualDisplay.h"

#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

VirtualDisplay::VirtualDisplay() {
    int channel[2];
    if (pipe(channel) != 0)
        return;
    server_ = fork();
    if (server_ == 0) {
        // The read end may itself be descriptor 3; dup2 replaces it then.
        if (channel[0] != 3)
            close(channel[0]);
        dup2(channel[1], 3);
        if (channel[1] != 3)
            close(channel[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten",
               "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    // With the parent's copy of the write end closed, a server that exits early makes read return
    // 0, which ends the loop without the full wait.
    close(channel[1]);
    // Xvfb writes its display number once it accepts connections.
    std::string number;
    pollfd waiting{channel[0], POLLIN, 0};
    while (poll(&waiting, 1, 15000) > 0) {
        char c;
        if (read(channel[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    close(channel[0]);
    if (!number.empty())
        name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    if (server_ > 0) {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }
}
