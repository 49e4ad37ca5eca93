#include "demos/fractal/MengerSponge.h"

#include "app/GlutShapes.h"
#include "scene/ReferenceCountPtr.h"

void mengerSponge(ZelShapes& shapes, int level, const ZelVector& min, const ZelVector& max,
                  const ZelColor& color) {
    if (level < 1)
        return;
    const ZelVector step = (max - min) * 0.3333333333333333;
    ZelVector lo = min;
    ZelVector hi = min + step;
    // The corners advance by adding the step, as the cells are laid out one after
    // another.
    for (int ix = 0; ix < 3; ++ix) {
        lo.y() = min.y();
        hi.y() = min.y() + step.y();
        for (int iy = 0; iy < 3; ++iy) {
            lo.z() = min.z();
            hi.z() = min.z() + step.z();
            for (int iz = 0; iz < 3; ++iz) {
                // The centre cell and the six face centres have two or three middle
                // indices.
                const int middles = (ix == 1) + (iy == 1) + (iz == 1);
                if (middles <= 1) {
                    if (level == 1) {
                        GlutCube* cube = new GlutCube(true, 2.0);
                        cube->set(lo, hi);
                        cube->color() = color;
                        shapes.push_back(ReferenceCountPtr<ZelShape>(cube));
                    } else {
                        mengerSponge(shapes, level - 1, lo, hi, color);
                    }
                }
                lo.z() += step.z();
                hi.z() += step.z();
            }
            lo.y() += step.y();
            hi.y() += step.y();
        }
        lo.x() += step.x();
        hi.x() += step.x();
    }
}
