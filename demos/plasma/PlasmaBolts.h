// The plasma program's lightning: fractal bolts refined by random midpoint displacement, and the
// random rotations that throw them about each frame. Everything is drawn from the shared generators
// randomLCG (bolts) and randomLFSRMix (rotations), so the draw order fixes the result.
#pragma once

#include "foundation/ZelMatrix.h"
#include "foundation/ZelVector.h"
#include "scene/ZelShapes.h"

#include <vector>

// Appends count white bolt lines of the given alpha and line width to shapes.
void addBolts(ZelShapes& shapes, int count, double alpha, double width);

// Replaces points by one bolt from (0, 0, 0) to (1, 0, 0): levels refinement passes whose amplitude
// starts at amplitude and is multiplied by growth after each pass.
void makeBolt(std::vector<ZelVector>& points, double amplitude, double growth, int levels);

// One refinement pass: every segment of at least 0.001 gets one new point at a random place along
// it, pushed off it sideways by at most amplitude times its length, least near its ends.
void displaceMidpoints(std::vector<ZelVector>& points, double amplitude);

// Appends count rotations taking the X axis onto directions spread uniformly over the sphere, each
// turned by a random angle about that direction.
void addJitterRotations(std::vector<ZelMatrix>& rotations, int count);
