/*
 * Measures the text, aligns a padded box inside a copy of the rectangle reduced by the margin,
 * then paints back to front: fade box, shadow, text. Working on copies leaves the caller's
 * rectangle unchanged. Lighting and depth test are off meanwhile and restored at the end.
 */
#include "render/ZelTextOverlay.h"

#include "render/ZelTextOutput.h"

#include <GL/gl.h>

ZelTextOverlay::ZelTextOverlay(ZelFont* font, ZelViewport* viewport)
    : ZelShape(true), font_(font), viewport_(viewport), shadowColor_(0.0, 0.0, 0.0, 1.0) {
    color() = ZelColor(1.0, 1.0, 1.0, 1.0);
    fadeBox_.color() = ZelColor(0.0, 0.0, 0.0, 0.3);
    fadeBox_.border() = true;
    fadeBox_.borderColor() = ZelColor(0.0, 0.0, 0.0, 1.0);
}

ZelTextOverlay::~ZelTextOverlay() = default;

void ZelTextOverlay::draw() {
    if (text_.empty() || !font_ || !viewport_)
        return;
    ZelViewport within = *viewport_;
    within.shrink(margin_);
    int textWidth, textHeight;
    font_->size(textWidth, textHeight, text_);
    ZelViewport box = *viewport_;
    box.width() = textWidth;
    box.height() = textHeight;
    // A negative margin grows the box: 100 x 20 text with padding 4 becomes 108 x 28.
    box.shrink(-padding_);
    box.alignHorizontal(horizontalAlignment_, within);
    box.alignVertical(verticalAlignment_, within);

    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);

    glPushAttrib(GL_VIEWPORT_BIT);
    box.set();
    fadeBox_.draw();
    glPopAttrib();

    // The box less the padding is the text rectangle.
    box.shrink(padding_);
    if (shadow_) {
        box.x() += 1;
        // Window y runs upwards, so this moves the shadow down.
        box.y() -= 1;
        // Must precede the ZelTextOutput, whose glRasterPos2i latches the current colour.
        shadowColor_.glColor();
        {
            ZelTextOutput output(*font_, box);
            output.print(text_);
        }
        box.x() -= 1;
        box.y() += 1;
    }
    applyColor();
    {
        ZelTextOutput output(*font_, box);
        output.print(text_);
    }
    glPopAttrib();
}
