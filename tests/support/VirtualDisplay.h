// An Xvfb server of one end-to-end test's own, so that tests injecting keys and pointer moves
// never share a pointer or a focus with each other.
#pragma once

#include <string>
#include <sys/types.h>

class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool ready() const { return !name_.empty(); }
    // ":N", for DISPLAY.
    const std::string& name() const { return name_; }

private:
    pid_t server_ = -1;
    std::string name_;
};
