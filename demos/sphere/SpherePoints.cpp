/*
 * Fills a vector with random points on the unit sphere, one height and one angle for each.
 */
#include "demos/sphere/SpherePoints.h"

#include <cmath>

void randomSpherePoints(std::vector<ZelVector>& points, int count, ZelRandomLFSRMix& generator) {
    points.clear();
    if (count <= 0)
        return;
    points.reserve(static_cast<std::size_t>(count));
    ZelRandomDouble<ZelRandomLFSRMix> height(generator, -1.0, 1.0);
    ZelRandomDouble<ZelRandomLFSRMix> angle(generator, 0.0, 6.283185307179586);
    for (int i = 0; i < count; ++i) {
        // Slices of equal height have equal area on a sphere, so even heights spread the points
        // evenly; z = 0.6 gives r = 0.8.
        const double z = height.rand();
        const double theta = angle.rand();
        const double r = std::sqrt(1.0 - z * z);
        points.emplace_back(r * std::cos(theta), r * std::sin(theta), z);
    }
}
