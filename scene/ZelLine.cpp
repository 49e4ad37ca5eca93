/*
 * Draws the stored points in OpenGL immediate mode under the line's own transformation and colour,
 * the solid flag choosing between a connected strip and separate points.
 */
#include "scene/ZelLine.h"

#include <GL/gl.h>

ZelLine::ZelLine() : ZelShape(true) {}

ZelLine::~ZelLine() {}

void ZelLine::draw() {
    // These groups cover the lighting switch, the line width and the current colour, so
    // glPopAttrib gives them back to the next shape.
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
    glPushMatrix();
    transformation().glMultMatrix();
    glDisable(GL_LIGHTING);
    applyColor();
    if (solid()) {
        glLineWidth(width_);
        glBegin(GL_LINE_STRIP);
    } else {
        glPointSize(width_);
        glBegin(GL_POINTS);
    }
    for (const ZelVector& point : points_) {
        glVertex3d(point.x(), point.y(), point.z());
    }
    glEnd();
    glPopMatrix();
    glPopAttrib();
}

std::string ZelLine::description() {
    return "Line.";
}
