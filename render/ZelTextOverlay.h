// Rendering layer: a shape that draws a block of wide text in a translucent, bordered box with
// a drop shadow, aligned inside a window rectangle, in window pixels.
#pragma once

#include "foundation/ZelColor.h"
#include "render/ZelFadeViewport.h"
#include "render/ZelFont.h"
#include "render/ZelViewport.h"
#include "scene/ZelShape.h"

#include <string>

class ZelTextOverlay : public ZelShape {
public:
    // Font and rectangle are not owned; the rectangle is read at every draw.
    ZelTextOverlay(ZelFont* font, ZelViewport* viewport);
    ~ZelTextOverlay() override;

    std::wstring& text() { return text_; }
    bool& shadow() { return shadow_; }
    ZelColor& shadowColor() { return shadowColor_; }
    bool& border() { return fadeBox_.border(); }
    ZelColor& borderColor() { return fadeBox_.borderColor(); }
    ZelColor& fadeColor() { return fadeBox_.color(); }
    // 0 left, 1 centre, 2 right.
    int& horizontalAlignment() { return horizontalAlignment_; }
    // 0 top, 1 centre, 2 bottom.
    int& verticalAlignment() { return verticalAlignment_; }
    // From the rectangle's edges to the box.
    int& margin() { return margin_; }
    // From the box's edges to the text.
    int& padding() { return padding_; }

    // The text takes color(); ignores the visible flag and the transformation.
    void draw() override;

private:
    ZelFont* font_;
    ZelViewport* viewport_;
    std::wstring text_;
    ZelFadeViewport fadeBox_;
    bool shadow_ = true;
    ZelColor shadowColor_;
    int horizontalAlignment_ = 0;
    int verticalAlignment_ = 0;
    int margin_ = 4;
    int padding_ = 4;
};
