// Rendering layer: a shape that fills the current viewport with a translucent colour and can
// outline it (fades, and the box behind every text overlay).
#pragma once

#include "foundation/ZelColor.h"
#include "scene/ZelShape.h"

class ZelFadeViewport : public ZelShape {
public:
    // Black with alpha 0 and no border: draws nothing until changed.
    ZelFadeViewport();
    ~ZelFadeViewport() override;

    bool& border() { return hasBorder_; }
    ZelColor& borderColor() { return borderColor_; }

    // The fill colour is color(), issued whatever the inherit-colour flag says. Ignores the
    // visible flag and the transformation; leaves the blend function set.
    void draw() override;

private:
    bool hasBorder_ = false;
    ZelColor borderColor_;
};
