/*
 * Draws a pixel-aligned overlay on top of whatever the viewport shows. It swaps both matrices for
 * a pixel projection, turns off the tests that could hide the quad, draws the fill and then the
 * border, and puts matrices and enables back.
 */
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
    // One unit is one pixel, which the border strips rely on.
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
        // Without blending the border is opaque, whatever its alpha.
        glDisable(GL_BLEND);
        borderColor_.glColor();
        // Four strips one pixel wide: rectangles on pixel boundaries cover exactly their pixels,
        // where a line loop leaves its corner pixels to the rasteriser's rounding.
        const int width = viewport.width();
        const int height = viewport.height();
        glRecti(0, 0, width, 1);
        glRecti(0, height - 1, width, height);
        // The side strips stop one pixel short at both ends, where the horizontal strips already
        // cover the corners.
        glRecti(0, 1, 1, height - 1);
        glRecti(width - 1, 1, width, height - 1);
    }
    glPopAttrib();

    // The projection matrix is still selected here, so it is popped first.
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}
