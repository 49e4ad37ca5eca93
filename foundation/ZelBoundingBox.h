// Foundation layer: axis-aligned bounding box that starts undefined and grows by points and
// other boxes; touching boxes count as intersecting.
#pragma once

#include "foundation/ZelVector.h"

#include <vector>

class ZelBoundingBox {
public:
    ZelBoundingBox() = default;

    bool& defined() { return defined_; }
    bool defined() const { return defined_; }
    // Only the flag is cleared; the corners keep their values until the next growth.
    void reset() { defined_ = false; }

    // The corners carry meaning only while the box is defined.
    const ZelVector& min() const { return min_; }
    const ZelVector& max() const { return max_; }

    ZelBoundingBox& operator+=(const std::vector<ZelVector>& points);
    ZelBoundingBox& operator+=(const ZelBoundingBox& other);
    bool intersects(const ZelBoundingBox& other) const;

private:
    bool defined_ = false;
    ZelVector min_;
    ZelVector max_;
};
