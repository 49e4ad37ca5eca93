// Application layer: a shape that draws nothing. Kept in a container right
// after the shape it watches, it hands a command value to a window's menu
// handler once that shape has finished.
#pragma once

#include "app/GlutWindow.h"
#include "scene/ReferenceCountPtr.h"
#include "scene/ZelShape.h"

class GlutRobot : public ZelShape {
public:
    // The window is not owned and must outlive the robot.
    GlutRobot(const ReferenceCountPtr<ZelShape>& target, GlutWindow* window, int value);
    ~GlutRobot() override;

    // Sends the value at every draw while the target is finished; the container's
    // purge removes the robot after its first send.
    void draw() override;

private:
    ReferenceCountPtr<ZelShape> target_;
    GlutWindow* window_;
    int value_;
};
