/*
 * Polls its target at each draw; a null or unfinished target sends nothing, and sending marks the
 * robot finished.
 */
#include "app/GlutRobot.h"

GlutRobot::GlutRobot(const ReferenceCountPtr<ZelShape>& target, GlutWindow* window, int value)
    : ZelShape(true), target_(target), window_(window), value_(value) {}

GlutRobot::~GlutRobot() = default;

void GlutRobot::draw() {
    if (!target_.get() || !target_->finished())
        return;
    window_->menu(value_);
    finished() = true;
}
