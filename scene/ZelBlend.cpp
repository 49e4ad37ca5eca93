#include "scene/ZelBlend.h"

ZelBlend::ZelBlend(GLenum source, GLenum destination)
    : sourceFactor(source), destinationFactor(destination) {}

ZelBlend::~ZelBlend() {}

void ZelBlend::draw() {
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(sourceFactor, destinationFactor);
    ZelShapes::draw();
    glDisable(GL_BLEND);
    glPopAttrib();
}
