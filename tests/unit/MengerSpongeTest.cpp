// The fractal program's sponge builder: how many cubes, where they sit, and
// which cells it leaves out.
#include "demos/fractal/MengerSponge.h"
#include "app/GlutShapes.h"
#include "tests/support/VectorExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The box of one cube as midpoint and size, the form in which the expected grid positions are
// easiest to write.
struct Cell {
    ZelVector centre;
    ZelVector extent;
};

// The extent is max minus min with its sign kept, so a box with exchanged corners would show as a
// negative size.
Cell cellOf(ZelShape& shape) {
    ZelBoundingBox box;
    shape.boundingBox(box);
    return {(box.min() + box.max()) * 0.5, box.max() - box.min()};
}

} // namespace

// Level 1 is the smallest sponge; level 0 does not stand for one undivided cube.
TEST(MengerSpongeTest, LevelsBelowOneAddNothing) {
    ZelShapes shapes;
    mengerSponge(shapes, 0, -vector1, vector1, ZelColor());
    mengerSponge(shapes, -3, -vector1, vector1, ZelColor());
    EXPECT_TRUE(shapes.empty());
}

TEST(MengerSpongeTest, LevelOneLeavesOutTheCentreAndTheFaceCentres) {
    ZelShapes shapes;
    const ZelColor color(1.0, 1.0, 0.0, 1.0);
    // Sides of 3, 6 and 9 give cells of 1 by 2 by 3, so a mix-up of axes changes the result.
    mengerSponge(shapes, 1, ZelVector(0, 0, 0), ZelVector(3, 6, 9), color);
    ASSERT_EQ(shapes.size(), 20u);
    int index = 0;
    for (int ix = 0; ix < 3; ++ix)
        for (int iy = 0; iy < 3; ++iy)
            for (int iz = 0; iz < 3; ++iz) {
                // Two middle coordinates mark a face centre and three the centre of the box: 27 -
                // 6 - 1 leaves 20. The index advances only for kept cells, which fixes the order
                // too: x outermost, z innermost.
                if ((ix == 1) + (iy == 1) + (iz == 1) > 1)
                    continue;
                SCOPED_TRACE(index);
                GlutCube& cube = dynamic_cast<GlutCube&>(*shapes[index++]);
                EXPECT_TRUE(cube.solid());
                EXPECT_FALSE(cube.color().rgb() != color.rgb());
                // The volume stays 1 although the cell measures 1 * 2 * 3.
                EXPECT_EQ(cube.volume(), 1.0);
                const Cell cell = cellOf(cube);
                expectNear(cell.centre, ZelVector(ix + 0.5, 2 * iy + 1.0, 3 * iz + 1.5));
                expectNear(cell.extent, ZelVector(1, 2, 3));
            }
}

TEST(MengerSpongeTest, TheDemosSpongeHas400CubesOfAnEdgeOfTwoNinths) {
    ZelShapes shapes;
    mengerSponge(shapes, 2, -vector1, vector1, ZelColor(1.0, 1.0, 0.0, 1.0));
    // Each level replaces a cube by 20, so two levels give 20 * 20, and each divides the edge by
    // three: 2 / 3 / 3.
    ASSERT_EQ(shapes.size(), 400u);
    const Cell first = cellOf(*shapes.front());
    const Cell last = cellOf(*shapes.back());
    const double edge = 2.0 / 9.0;
    expectNear(first.extent, ZelVector(edge, edge, edge));
    // The first cube touches the low corner of the box and the last one the high corner, so
    // together they show that the sponge spans all of it.
    expectNear(first.centre - first.extent * 0.5, -vector1);
    expectNear(last.centre + last.extent * 0.5, vector1);
    // Nothing in the big holes through the middle of each pair of faces.
    for (auto& shape : shapes) {
        const Cell cell = cellOf(*shape);
        // Counts the axes on which the cube lies in the middle third; two or more would put it in
        // a big hole. Centres are multiples of 2/9, so the nearest to the limit of 1/3 are 2/9 and
        // 4/9, and rounding cannot tip the comparison.
        const int middles = (std::fabs(cell.centre.x()) < 1.0 / 3.0) +
                            (std::fabs(cell.centre.y()) < 1.0 / 3.0) +
                            (std::fabs(cell.centre.z()) < 1.0 / 3.0);
        EXPECT_LE(middles, 1);
    }
}

TEST(MengerSpongeTest, ExchangedCornersFillTheSameBox) {
    ZelShapes forward, backward;
    mengerSponge(forward, 1, ZelVector(-1, 0, 2), ZelVector(2, 3, 5), ZelColor());
    mengerSponge(backward, 1, ZelVector(2, 3, 5), ZelVector(-1, 0, 2), ZelColor());
    // Must hold before the loop, which indexes backward from 19 down.
    ASSERT_EQ(backward.size(), 20u);
    // The same cells, visited from the other end.
    for (size_t i = 0; i < 20; ++i) {
        // The pattern of holes is symmetric, so cube i from one corner is cube 19 - i from the
        // other. The first forward cube is centred at (-0.5, 0.5, 2.5), where the last backward
        // one must be.
        const Cell a = cellOf(*forward[i]);
        const Cell b = cellOf(*backward[19 - i]);
        expectNear(a.centre, b.centre);
        expectNear(a.extent, b.extent);
    }
}
