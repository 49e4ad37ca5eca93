#include "render/ZelFadeViewport.h"

#include "render/ZelViewport.h"

#include <GL/gl.h>
#include <GL/glu.h>

ZelFadeViewport::ZelFadeViewport() : ZelShape(true), borderColor_(0.0, 0.0, 0.0, 1.0) {
    color() = ZelColor(0.0, 0.0, 0.0, 0.0);
}

ZelFadeViewport::~ZelFadeViewport() = default;

void ZelFadeViewport::draw() {
    ZelViewport viewport(true);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(0, viewport.width(), 0, viewport.height());

    glPushAttrib(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    if (color().alpha() != 0) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        color().glColor();
        viewport.drawQuad();
    }
    if (hasBorder_) {
        glDisable(GL_BLEND);
        borderColor_.glColor();
        // Through the pixel centres, so that the loop lights the edge pixels on every rasteriser.
        glTranslated(0.5, 0.5, 0);
        viewport.drawOutline();
    }
    glPopAttrib();

    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}
