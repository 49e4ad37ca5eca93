/*
 * Fills a vector with surface points, turning each pair of draws from one shared generator into a
 * height and an angle.
 */
#include "scene/SpherePoints.h"

#include <cmath>

void randomSpherePoints(std::vector<ZelVector>& points, int count, ZelRandomLFSRMix& generator,
                        double radius) {
    points.clear();
    if (count <= 0)
        return;
    points.reserve(static_cast<std::size_t>(count));
    ZelRandomDouble<ZelRandomLFSRMix> height(generator, -1.0, 1.0);
    ZelRandomDouble<ZelRandomLFSRMix> angle(generator, 0.0, 6.283185307179586);
    for (int i = 0; i < count; ++i) {
        // Separate statements fix the order of the two draws; as arguments of one call it would be
        // unspecified.
        const double z = height.rand();
        const double theta = angle.rand();
        // Scaling the circle of height z, not the finished point, keeps radius 1 exact.
        const double r = radius * std::sqrt(1.0 - z * z);
        points.emplace_back(r * std::cos(theta), r * std::sin(theta), radius * z);
    }
}
