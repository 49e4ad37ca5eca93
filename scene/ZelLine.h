// Scene layer: a polyline (solid) or point cloud (not solid) of points, drawn unlit with a line
// width or point size. A line draws whatever its visible flag holds, and the point size it sets
// stays in effect afterwards.
#pragma once

#include "foundation/ZelVector.h"
#include "scene/ZelShape.h"

#include <vector>

class ZelLine : public ZelShape {
public:
    ZelLine();
    ~ZelLine() override;

    void draw() override;
    // "Line."
    std::string description() override;

    std::vector<ZelVector>& points() { return points_; }
    float& width() { return width_; }

private:
    std::vector<ZelVector> points_;
    float width_ = 1.0f;
};
