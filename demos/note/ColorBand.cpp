/*
 * Draws the band as two quads that meet on the centre line, each vertex taking the colour set last
 * before it.
 */
#include "demos/note/ColorBand.h"

#include <GL/gl.h>

ColorBand::ColorBand(const ZelColor& edge, const ZelColor& centre) : edge_(edge), centre_(centre) {}

void ColorBand::draw() const {
    const double low = y_ - halfWidth_;
    const double high = y_ + halfWidth_;
    glBegin(GL_QUADS);
    edge_.glColor();
    glVertex2d(1.0, low);
    glVertex2d(-1.0, low);
    centre_.glColor();
    glVertex2d(-1.0, y_);
    glVertex2d(1.0, y_);

    // The centre colour is still current here, so the upper quad starts with it.
    glVertex2d(1.0, y_);
    glVertex2d(-1.0, y_);
    edge_.glColor();
    glVertex2d(-1.0, high);
    glVertex2d(1.0, high);
    glEnd();
}
