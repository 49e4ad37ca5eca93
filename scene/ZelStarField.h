// Scene layer: a background of white stars on a sphere of radius 3, in shells of points that each
// turn about the Y axis at their own speed. Its constructor draws the star positions from the
// shared generator randomLFSRMix, so they depend on every draw made before it.
#pragma once

#include "scene/ZelShapes.h"

class ZelStarField : public ZelShapes {
public:
    // Each shell is a looping rotation interpolator followed by its line of points; shell k turns
    // once every 60 * 0.7^k seconds.
    ZelStarField(int starsPerShell, int shells);
    ~ZelStarField() override;
};
