/*
 * Draws the container's members between a push and a pop of the OpenGL attributes that blending
 * changes.
 */
#include "scene/ZelBlend.h"

ZelBlend::ZelBlend(GLenum source, GLenum destination)
    : source_(source), destination_(destination) {}

ZelBlend::~ZelBlend() {}

void ZelBlend::draw() {
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(source_, destination_);
    ZelShapes::draw();
    glDisable(GL_BLEND);
    glPopAttrib();
}
