// Scene layer: uniformly random points on a sphere about the origin, drawn from a three-register
// generator, so that a fixed seed gives the same point sets in every run.
#pragma once

#include "foundation/ZelRandom.h"
#include "foundation/ZelVector.h"

#include <vector>

// Replaces points by count new ones (none when count is not positive). Each point takes two
// consecutive draws: its height z over [-1, 1] first, then its angle about the z axis over
// [0, 2 pi]. Equal heights cut bands of equal area, so the points are uniform on the surface.
void randomSpherePoints(std::vector<ZelVector>& points, int count, ZelRandomLFSRMix& generator,
                        double radius = 1.0);
