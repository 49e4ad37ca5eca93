#include "app/GlutRobot.h"

GlutRobot::GlutRobot(const ReferenceCountPtr<ZelShape>& target, GlutWindow* window, int value)
    : ZelShape(true), target(target), window(window), value(value) {}

GlutRobot::~GlutRobot() = default;

void GlutRobot::draw() {
    if (!target.get() || !target->finished())
        return;
    window->menu(value);
    finished() = true;
}
