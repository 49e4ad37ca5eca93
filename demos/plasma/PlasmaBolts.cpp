/*
 * Generates random jagged polylines and random rotation matrices to turn them with. A bolt starts
 * as one straight segment, and each pass inserts a displaced point into its segments, so four full
 * passes take it from 2 points to 3, 5, 9 and 17. The rotations leave the origin in place, so a
 * turned bolt keeps its first point at the centre while its far end swings over the unit sphere.
 * Adding or removing a random draw changes everything later taken from the same generator.
 */
#include "demos/plasma/PlasmaBolts.h"

#include "foundation/NamedColors.h"
#include "foundation/ZelRandom.h"
#include "scene/ZelLine.h"

#include <cmath>

void addBolts(ZelShapes& shapes, int count, double alpha, double width) {
    for (int i = 0; i < count; ++i) {
        ZelLine* line = new ZelLine;
        // The four passes use amplitudes 0.1, 0.12, 0.144 and 0.1728. Each is multiplied by the
        // length of the segment being split, so the offsets still tend to shrink as the segments
        // get shorter.
        makeBolt(line->points(), 0.1, 1.2, 4);
        line->color() = ZelColor(white.rgb(), alpha);
        line->width() = static_cast<float>(width);
        shapes.push_back(ReferenceCountPtr<ZelShape>(line));
    }
}

void makeBolt(std::vector<ZelVector>& points, double amplitude, double growth, int levels) {
    points.clear();
    points.push_back(vector0);
    points.push_back(vectorX);
    double a = amplitude;
    for (int level = 0; level < levels; ++level) {
        displaceMidpoints(points, a);
        a *= growth;
    }
}

void displaceMidpoints(std::vector<ZelVector>& points, double amplitude) {
    if (points.empty())
        return;
    const double scale = 1.0 / randomLCG.max();
    // Built separately because p and q refer into points while the loop runs.
    std::vector<ZelVector> refined;
    // n points become at most 2n - 1, so the vector never has to grow during the loop.
    refined.reserve(2 * points.size());
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const ZelVector& p = points[i];
        const ZelVector& q = points[i + 1];
        // Only the start of each segment is stored; its end is the start of the next, and the very
        // last point is added after the loop.
        refined.push_back(p);
        ZelVector d = q - p;
        const double length = d.length();
        // A short segment stays unsplit and takes no random numbers.
        if (length < 0.001)
            continue;
        const double t = randomLCG.rand() * scale;
        const ZelVector middle = p + d * t;
        // 1 in the middle of the segment, falling to 0 at its ends.
        const double weight = t <= 0.5 ? 2.0 * t : 2.0 * (1.0 - t);
        ZelVector u, v;
        orthogonalBasis(d, u, v);
        const double a = randomLCG.rand() * (2.0 / randomLCG.max()) - 1.0;
        const double b = randomLCG.rand() * (2.0 / randomLCG.max()) - 1.0;
        // With amplitude 0.1, length 1 and t = 0.25 the weight is 0.5, so a and b are scaled by
        // 0.05.
        refined.push_back(middle + (u * a + v * b) * (amplitude * weight * length));
    }
    refined.push_back(points.back());
    points.swap(refined);
}

void addJitterRotations(std::vector<ZelMatrix>& rotations, int count) {
    const double twoPi = 6.283185307179586;
    ZelRandomDouble<ZelRandomLFSRMix> zRandom(randomLFSRMix, -1.0, 1.0);
    ZelRandomDouble<ZelRandomLFSRMix> phiRandom(randomLFSRMix, 0.0, twoPi);
    ZelRandomDouble<ZelRandomLFSRMix> psiRandom(randomLFSRMix, 0.0, twoPi);
    const double radius = 1.0;
    for (int i = 0; i < count; ++i) {
        // Bands of equal height on a sphere have equal area, so a uniform z with a uniform angle
        // spreads the directions evenly; two uniform angles would crowd them at the poles.
        const double z = zRandom.rand();
        const double phi = phiRandom.rand();
        const double r = std::sqrt(1.0 - z * z) * radius;
        const ZelVector d(r * std::cos(phi), r * std::sin(phi), z);
        // A reference axis well away from d keeps the cross products long.
        const ZelVector reference = d.dominantAxis() == 2 ? vectorX : vectorZ;
        ZelVector u = cross(d, reference);
        ZelVector v = cross(u, d);
        u.normalize();
        v.normalize();
        const double psi = psiRandom.rand();
        const double s = std::sin(psi);
        const double c = std::cos(psi);
        // The second and third axes are v and u turned by psi in the plane across d. In this order
        // and with these signs the three axes are right-handed, which makes the matrix a rotation
        // and not a mirror image.
        rotations.push_back(matrixFromAxes(d, u * s + v * c, u * c - v * s));
    }
}
