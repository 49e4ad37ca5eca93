#include "scene/ZelStarField.h"

#include "foundation/NamedColors.h"
#include "foundation/ZelRandom.h"
#include "scene/ZelInterpolator.h"
#include "scene/ZelLine.h"

#include <cmath>

ZelStarField::ZelStarField(int starsPerShell, int shells) {
    const double radius = 3.0;
    double period = 60.0;
    ZelRandomDouble<ZelRandomLFSRMix> zRandom(randomLFSRMix, -1.0, 1.0);
    ZelRandomDouble<ZelRandomLFSRMix> angleRandom(randomLFSRMix, 0.0, 6.283185307179586);
    for (int shell = 0; shell < shells; ++shell) {
        ZelLine* stars = new ZelLine;
        stars->solid() = false;
        stars->color() = white;
        for (int i = 0; i < starsPerShell; ++i) {
            // z drawn uniformly spreads the points uniformly over the sphere.
            const double z = zRandom.rand();
            const double angle = angleRandom.rand();
            const double s = std::sqrt(1.0 - z * z);
            stars->points().push_back(
                ZelVector(radius * s * std::cos(angle), radius * s * std::sin(angle), radius * z));
        }
        ZelInterpolatorRotation* spin = new ZelInterpolatorRotation(stars->transformation());
        spin->axis() = vectorY;
        spin->start(period, true);
        push_back(ReferenceCountPtr<ZelShape>(spin));
        push_back(ReferenceCountPtr<ZelShape>(stars));
        period *= 0.7;
    }
}

ZelStarField::~ZelStarField() = default;
