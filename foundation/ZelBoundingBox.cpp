// Foundation layer: growth and overlap of bounding boxes.
#include "foundation/ZelBoundingBox.h"

ZelBoundingBox& ZelBoundingBox::operator+=(const std::vector<ZelVector>& points) {
    if (points.empty()) {
        return *this;
    }
    std::size_t start = 0;
    if (!isDefined) {
        maximum = points[0];
        minimum = points[0];
        isDefined = true;
        start = 1;
    }
    for (std::size_t i = start; i < points.size(); ++i) {
        minimum.componentMin(points[i]);
        maximum.componentMax(points[i]);
    }
    return *this;
}

ZelBoundingBox& ZelBoundingBox::operator+=(const ZelBoundingBox& other) {
    if (!other.isDefined) {
        return *this;
    }
    if (!isDefined) {
        minimum = other.minimum;
        maximum = other.maximum;
        isDefined = true;
    } else {
        minimum.componentMin(other.minimum);
        maximum.componentMax(other.maximum);
    }
    return *this;
}

bool ZelBoundingBox::intersects(const ZelBoundingBox& other) const {
    if (!isDefined || !other.isDefined) {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        if (!(minimum[i] <= other.maximum[i])) {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (!(maximum[i] >= other.minimum[i])) {
            return false;
        }
    }
    return true;
}
