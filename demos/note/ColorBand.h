// The note program's background: a horizontal band across the whole width of the current
// coordinates (x from -1 to 1), fading from its centre colour on its centre line to its edge
// colour at both borders.
#pragma once

#include "foundation/ZelColor.h"

class ColorBand {
public:
    ColorBand(const ZelColor& edge, const ZelColor& centre);

    // Needs smooth shading for the fade.
    void draw() const;

    double& halfWidth() { return halfWidth_; }
    double& y() { return y_; }

private:
    ZelColor edge_;
    ZelColor centre_;
    double halfWidth_ = 1.0;
    double y_ = 0.0;
};
