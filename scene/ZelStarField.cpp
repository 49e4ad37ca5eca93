/*
 * Fills the container with pairs of a rotation and a star line, so that drawing the container also
 * advances the rotation. Each interpolator writes into the matrix of the line made beside it, so
 * the two must stay alive together; the container holds both.
 */
#include "scene/ZelStarField.h"

#include "foundation/NamedColors.h"
#include "foundation/ZelRandom.h"
#include "scene/SpherePoints.h"
#include "scene/ZelInterpolator.h"
#include "scene/ZelLine.h"

ZelStarField::ZelStarField(int starsPerShell, int shells) {
    const double radius = 3.0;
    double period = 60.0;
    for (int shell = 0; shell < shells; ++shell) {
        ZelLine* stars = new ZelLine;
        stars->solid() = false;
        stars->color() = white;
        randomSpherePoints(stars->points(), starsPerShell, randomLFSRMix, radius);
        ZelInterpolatorRotation* spin = new ZelInterpolatorRotation(stars->transformation());
        spin->axis() = vectorY;
        spin->start(period, true);
        // Goes in before its stars, so the matrix is turned before they are drawn with it.
        push_back(ReferenceCountPtr<ZelShape>(spin));
        push_back(ReferenceCountPtr<ZelShape>(stars));
        // The first three shells take 60, 42 and 29.4 seconds per turn.
        period *= 0.7;
    }
}

ZelStarField::~ZelStarField() = default;
