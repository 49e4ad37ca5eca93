// The fractal program's sponge builder: the cubes of a Menger sponge as a flat
// list of coloured GLUT cubes.
#pragma once

#include "foundation/ZelColor.h"
#include "foundation/ZelVector.h"
#include "scene/ZelShapes.h"

// Appends the 20^level cubes of a sponge filling the box from min to max;
// nothing for a level below 1. Cells run x outermost, z innermost.
void mengerSponge(ZelShapes& shapes, int level, const ZelVector& min, const ZelVector& max,
                  const ZelColor& color);
