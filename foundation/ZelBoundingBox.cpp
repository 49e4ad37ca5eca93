// Foundation layer: growth and overlap of bounding boxes.
#include "foundation/ZelBoundingBox.h"

ZelBoundingBox& ZelBoundingBox::operator+=(const std::vector<ZelVector>& points) {
    if (points.empty()) {
        return *this;
    }
    std::size_t start = 0;
    // The first point replaces both corners, since those of an undefined box may be left over from
    // before a reset and must not take part in the minimum and maximum.
    if (!defined_) {
        max_ = points[0];
        min_ = points[0];
        defined_ = true;
        start = 1;
    }
    for (std::size_t i = start; i < points.size(); ++i) {
        min_.componentMin(points[i]);
        max_.componentMax(points[i]);
    }
    return *this;
}

ZelBoundingBox& ZelBoundingBox::operator+=(const ZelBoundingBox& other) {
    if (!other.defined_) {
        return *this;
    }
    // Leftover corners are overwritten here as well, not merged.
    if (!defined_) {
        min_ = other.min_;
        max_ = other.max_;
        defined_ = true;
    } else {
        min_.componentMin(other.min_);
        max_.componentMax(other.max_);
    }
    return *this;
}

bool ZelBoundingBox::intersects(const ZelBoundingBox& other) const {
    if (!defined_ || !other.defined_) {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        // Both loops test the negated comparison, so a NaN corner counts as no overlap. Equal
        // corners pass, which makes touching boxes intersect.
        if (!(min_[i] <= other.max_[i])) {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (!(max_[i] >= other.min_[i])) {
            return false;
        }
    }
    return true;
}
