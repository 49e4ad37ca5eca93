// The GLUT solids' geometry without drawing: volumes, the sphere's inside test,
// bounding boxes, placement from points, POV-Ray text; and the robot that fires
// once its target has finished.
#include "app/GlutShapes.h"
#include "app/GlutRobot.h"
#include "foundation/ZelMatrix.h"
#include "scene/ZelShapes.h"
#include "tests/support/VectorExpectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <vector>

namespace {

// An undefined box ends only this helper, so its corners are not compared, but the calling test
// goes on.
void expectBox(ZelShape& shape, const ZelVector& min, const ZelVector& max) {
    ZelBoundingBox box;
    shape.boundingBox(box);
    ASSERT_TRUE(box.defined());
    expectNear(box.min(), min);
    expectNear(box.max(), max);
}

// Checks the return value of povray() against the expected one and splits the text at line feeds.
// Text that was never written gives an empty vector, which is how the tests see that a shape
// without POV-Ray form leaves the stream untouched.
std::vector<std::string> povrayLines(ZelShape& shape, bool expected = true) {
    std::ostringstream os;
    EXPECT_EQ(shape.povray(os), expected);
    std::vector<std::string> lines;
    std::istringstream in(os.str());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The local frame's axis images and origin of a transformation.
ZelVector axisImage(const ZelMatrix& m, int axis) {
    // The image of a local axis lies in three consecutive elements, starting at 0, 4 or 8; the
    // translation follows from element 12.
    return ZelVector(m[4 * axis], m[4 * axis + 1], m[4 * axis + 2]);
}

} // namespace

// The expected values are 4/3 pi 2³ for the sphere, pi 1² 3 for the cylinder, a third of that for
// the cone and 2³ for the cube. Had the scale by 5 counted, the sphere would be 125 times larger.
TEST(GlutShapesTest, VolumesUseTheShapesOwnUnitsAndIgnoreTheTransformation) {
    GlutSphere sphere(true, 2.0, 8, 8);
    GlutCylinder cylinder(true, 1.0, 3.0, 8, 1, 1);
    GlutCone cone(true, 1.0, 3.0, 8, 1);
    GlutCube cube(true, 2.0);
    sphere.transformation() = matrixScale(5.0);
    EXPECT_DOUBLE_EQ(sphere.volume(), 33.510321638291124);
    EXPECT_DOUBLE_EQ(cylinder.volume(), 9.42477796076938);
    EXPECT_DOUBLE_EQ(cone.volume(), 3.141592653589793);
    EXPECT_DOUBLE_EQ(cube.volume(), 8.0);

    // For these solids volume 0 goes together with an undefined box, a failed inside test even at
    // the origin, and a refused POV-Ray export.
    std::vector<std::unique_ptr<ZelShape>> withoutVolume;
    withoutVolume.emplace_back(new GlutTorus(true, 0.2, 0.5, 8, 8));
    withoutVolume.emplace_back(new GlutDodecahedron(true));
    withoutVolume.emplace_back(new GlutOctahedron(false));
    withoutVolume.emplace_back(new GlutTetrahedron(true));
    withoutVolume.emplace_back(new GlutIcosahedron(true));
    withoutVolume.emplace_back(new GlutTeapot(true, 1.0));
    for (auto& shape : withoutVolume) {
        EXPECT_EQ(shape->volume(), 0.0);
        ZelBoundingBox box;
        shape->boundingBox(box);
        EXPECT_FALSE(box.defined());
        EXPECT_FALSE(shape->inside(vector0));
        EXPECT_TRUE(povrayLines(*shape, false).empty());
    }
    // Only the sphere knows what is inside it.
    EXPECT_FALSE(cube.inside(vector0));
    // The point lies on the axis, a third of the way up, so the answer is false although the solid
    // surrounds it.
    EXPECT_FALSE(cylinder.inside(ZelVector(0, 0, 1)));
}

TEST(GlutShapesTest, InsideTheSphereIsStrictAndFollowsTheTransformation) {
    GlutSphere sphere(true, 1.0, 8, 8);
    EXPECT_FALSE(sphere.inside(ZelVector(1.0, 0.0, 0.0)));
    EXPECT_FALSE(sphere.inside(ZelVector(0.0, -1.0, 0.0)));
    EXPECT_TRUE(sphere.inside(ZelVector(0.0, 0.0, 0.999)));

    // The left factor acts first: the unit sphere grows to radius 2 and then moves to x = 10,
    // covering 8 to 12. In the other order its centre would land at 20 and 11.5 would be outside.
    sphere.transformation() = matrixScale(2.0) * matrixTranslate(ZelVector(10, 0, 0));
    EXPECT_TRUE(sphere.inside(ZelVector(11.5, 0.0, 0.0)));
    EXPECT_FALSE(sphere.inside(ZelVector(1.5, 0.0, 0.0)));

    // The first set() also has to discard the scale and shift from above, or the centre c would
    // not be inside. The constant in the volume check is 4/3 pi.
    for (double r : {1e-6, 0.5, 1000.0}) {
        const ZelVector c(3.0, -4.0, 5.0);
        sphere.set(c, r);
        EXPECT_TRUE(sphere.inside(c)) << r;
        EXPECT_FALSE(sphere.inside(c + ZelVector(0, 0, r * 1.01))) << r;
        EXPECT_DOUBLE_EQ(sphere.volume(), r * r * r * 4.1887902047863905);
    }
}

TEST(GlutShapesTest, BoundingBoxesBoxTheTransformedCorners) {
    GlutSphere sphere(true, 1.0, 8, 8);
    // The corners of the cube around the sphere are turned, not the sphere's surface: (1, 1) moves
    // to (0, 1.414), so the box grows to the square root of 2 although a turned sphere looks the
    // same.
    sphere.transformation() = matrixRotate(vectorZ, 45.0);
    const double d = std::sqrt(2.0);
    expectBox(sphere, ZelVector(-d, -d, -1), ZelVector(d, d, 1));

    GlutCube cube(true, 2.0);
    cube.transformation() = matrixTranslate(ZelVector(1, 2, 3));
    expectBox(cube, ZelVector(0, 1, 2), ZelVector(2, 3, 4));

    GlutCylinder cylinder(true, 0.5, 2.0, 8, 1, 1);
    // Unlike the sphere and the cube, the cylinder is not centred: it stands on z = 0 and rises to
    // its height. The cone below does the same.
    expectBox(cylinder, ZelVector(-0.5, -0.5, 0), ZelVector(0.5, 0.5, 2));

    GlutCone cone(true, 1.0, 3.0, 8, 1);
    // Mirroring z turns the range 0 to 3 into 0 to -3, so minimum and maximum must be sorted again
    // after the transformation.
    cone.transformation() = matrixScale(ZelVector(1, 1, -1));
    expectBox(cone, ZelVector(-1, -1, -3), ZelVector(1, 1, 0));
}

TEST(GlutShapesTest, SphereSetReplacesTheTransformation) {
    GlutSphere sphere(true, 1.0, 8, 8);
    sphere.transformation() = matrixRotate(vectorX, 30.0) * matrixScale(3.0);
    // The radius becomes the sphere's own size and never enters the matrix, which is therefore a
    // pure translation and can be compared exactly.
    sphere.set(ZelVector(1, 2, 3), 0.5);
    const ZelMatrix expected = matrixTranslate(ZelVector(1, 2, 3));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(sphere.transformation()[i], expected[i]) << i;
    expectBox(sphere, ZelVector(0.5, 1.5, 2.5), ZelVector(1.5, 2.5, 3.5));
}

TEST(GlutShapesTest, CylinderSetRunsTheAxisFromStartToEnd) {
    struct Case {
        ZelVector start, end;
    };
    // Along z, along x, oblique, and straight down, where the local z axis has to be reversed.
    const Case cases[] = {
        {ZelVector(1, 2, 3), ZelVector(1, 2, 5)},
        {ZelVector(0, 0, 0), ZelVector(4, 0, 0)},
        {ZelVector(-1, 1, 0), ZelVector(2, -3, 7)},
        {ZelVector(0, 0, 1), ZelVector(0, 0, -1)},
    };
    for (const Case& c : cases) {
        GlutCylinder cylinder(true, 9.0, 9.0, 8, 1, 1);
        cylinder.set(c.start, c.end, 0.25);
        // The length is stored as the cylinder's own height, not as a scale in the matrix, so the
        // local point (0, 0, height) must land on the end. The oblique case spans (3, -4, 7), a
        // height of about 8.602 and a volume of about 1.689.
        const double height = (c.end - c.start).length();
        EXPECT_DOUBLE_EQ(cylinder.volume(), 0.25 * 0.25 * height * 3.141592653589793);
        const ZelMatrix& m = cylinder.transformation();
        expectNear(m * ZelVector(0, 0, 0), c.start);
        expectNear(m * ZelVector(0, 0, height), c.end);
        // The local x and y axes stay unit length and perpendicular to the axis.
        const ZelVector u = axisImage(m, 0), v = axisImage(m, 1), w = axisImage(m, 2);
        EXPECT_NEAR(u.length(), 1.0, 1e-12);
        EXPECT_NEAR(v.length(), 1.0, 1e-12);
        EXPECT_NEAR(u.dot(w), 0.0, 1e-12);
        EXPECT_NEAR(v.dot(w), 0.0, 1e-12);
        EXPECT_NEAR(u.dot(v), 0.0, 1e-12);
    }
}

TEST(GlutShapesTest, CylinderSetTakesTheYAxisAsReferenceOnlyAboveZPointEight) {
    struct Case {
        ZelVector end;
        bool referenceY;
    };
    // Makes (side, 0, 0.81) a unit vector, so normalising keeps z at about 0.81, just past the
    // threshold, while (3, 0, 4) sits exactly on it and still takes the z axis.
    const double side = std::sqrt(1.0 - 0.81 * 0.81);
    const Case cases[] = {
        // (3, 0, 4) normalises to exactly (0.6, 0, 0.8).
        {ZelVector(3, 0, 4), false},      {ZelVector(3, 0, -4), false},
        {ZelVector(side, 0, 0.81), true}, {ZelVector(side, 0, -0.81), true},
        {ZelVector(0, 0, 2), true},
    };
    for (const Case& c : cases) {
        GlutCylinder cylinder(false, 1.0, 1.0, 8, 1, 1);
        cylinder.set(vector0, c.end, 1.0);
        ZelVector d = c.end;
        d.normalize();
        // u = cross(d, reference), normalised.
        ZelVector u = c.referenceY ? ZelVector(-d.z(), 0, d.x()) : ZelVector(d.y(), -d.x(), 0);
        // The cross product is shorter than 1 unless direction and reference are perpendicular:
        // (0.6, 0, 0.8) with the z axis gives (0, -0.6, 0), normalised to (0, -1, 0). For a
        // direction along z that product would be zero, which is why steep cylinders need the y
        // axis.
        u.normalize();
        expectNear(axisImage(cylinder.transformation(), 0), u);
        expectNear(axisImage(cylinder.transformation(), 1), cross(d, u));
    }
}

TEST(GlutShapesTest, CylinderSetWithoutLengthStaysUsable) {
    GlutCylinder cylinder(true, 1.0, 1.0, 8, 1, 1);
    cylinder.set(ZelVector(1, 2, 3), ZelVector(1, 2, 3), 0.5);
    EXPECT_EQ(cylinder.volume(), 0.0);
    // Start and end coincide, so there is no direction to normalise; a division by the zero length
    // would show up here as NaN or infinity.
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(std::isfinite(cylinder.transformation()[i])) << i;
    // The box is flat in z but keeps the full radius around the start point in x and y.
    expectBox(cylinder, ZelVector(0.5, 1.5, 3), ZelVector(1.5, 2.5, 3));
}

TEST(GlutShapesTest, CubeSetFitsTheBoxInEitherCornerOrder) {
    GlutCube a(true, 2.0), b(true, 2.0);
    a.set(ZelVector(0, 0, 0), ZelVector(1, 1, 1));
    b.set(ZelVector(1, 1, 1), ZelVector(0, 0, 0));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(a.transformation()[i], b.transformation()[i]) << i;
    // A unit box needs scale 1 and its centre at 0.5, found from element 12 on.
    EXPECT_EQ(a.transformation()[0], 1.0);
    EXPECT_EQ(a.transformation()[12], 0.5);
    EXPECT_EQ(a.transformation()[14], 0.5);

    GlutCube cube(true, 2.0);
    cube.set(ZelVector(2, -4, 6), ZelVector(0, 0, 0));
    // The size becomes 1: the box comes from the transformation alone.
    EXPECT_EQ(cube.volume(), 1.0);
    // The unit cube is stretched by 2, 4 and 6 and centred on (1, -2, 3). The volume above stays 1
    // because it ignores that stretch, although the box itself measures 48.
    expectBox(cube, ZelVector(0, -4, 0), ZelVector(2, 0, 6));
}

TEST(GlutShapesTest, PovrayTextHasFourLinesOfPrimitivePigmentMatrixAndBrace) {
    GlutCube cube(true, 2.0);
    cube.color() = ZelColor(1.0, 0.5, 0.0, 1.0);
    cube.transformation() = matrixTranslate(ZelVector(1, 2, 3));
    std::ostringstream matrixText;
    // The matrix's own writer supplies the expected third line, so this test fixes where the
    // matrix stands and that it takes one line, not how its numbers are formatted.
    cube.transformation().povray(matrixText);
    const auto cubeLines = povrayLines(cube);
    ASSERT_EQ(cubeLines.size(), 4u);
    // The corners are half the size of 2 on either side of the origin; the placement appears only
    // in the matrix line. The pigment line leaves out the fourth colour component.
    EXPECT_EQ(cubeLines[0], "box { < 1,1,1 >, < -1,-1,-1 >");
    EXPECT_EQ(cubeLines[1], "pigment { color rgb < 1,0.5,0 >}");
    EXPECT_EQ(cubeLines[2], matrixText.str());
    EXPECT_EQ(cubeLines[3], "}");

    GlutCylinder cylinder(true, 0.5, 2.0, 8, 1, 1);
    EXPECT_EQ(povrayLines(cylinder)[0], "cylinder { < 0,0,0 >, < 0,0,2 >, 0.5");
    GlutSphere sphere(false, 0.75, 8, 8);
    const auto sphereLines = povrayLines(sphere);
    ASSERT_EQ(sphereLines.size(), 4u);
    EXPECT_EQ(sphereLines[0], "sphere { < 0,0,0 >, 0.75");
    EXPECT_EQ(sphereLines[1], "pigment { color rgb < 0,0,0 >}");

    GlutCone cone(true, 1.0, 1.0, 8, 1);
    // The cone has a volume and a bounding box, yet povray() returns false for it and writes
    // nothing.
    EXPECT_TRUE(povrayLines(cone, false).empty());
}

namespace {

// Stands in for the window a robot reports to and records each menu value in order, so the tests
// can check both what was sent and how often.
class MenuCounter : public GlutWindow {
public:
    MenuCounter() : GlutWindow("robot target", 100, 100, 0, 0, 0) {}
    void menu(int value) override { values.push_back(value); }
    std::vector<int> values;
};

} // namespace

TEST(GlutShapesTest, RobotFiresWhenItsTargetHasFinished) {
    MenuCounter window;
    ReferenceCountPtr<ZelShape> target(new GlutCube(true, 1.0));
    GlutRobot robot(target, &window, 0x77);
    robot.draw();
    EXPECT_TRUE(window.values.empty());
    EXPECT_FALSE(robot.finished());

    target->finished() = true;
    // Drawing is what makes the robot look at its target: once that has finished, it sends its
    // value to the window and marks itself finished. It does not consult its own flag, so a
    // further draw sends again.
    robot.draw();
    EXPECT_EQ(window.values, std::vector<int>{0x77});
    EXPECT_TRUE(robot.finished());
    // Without a purge it keeps sending.
    robot.draw();
    EXPECT_EQ(window.values.size(), 2u);
}

TEST(GlutShapesTest, RobotInAPurgedContainerFiresOnceAndReleasesItsTarget) {
    MenuCounter window;
    ZelShapes scene;
    ReferenceCountPtr<ZelShape> target(new GlutSphere(true, 1.0, 4, 4));
    scene.push_back(target);
    scene.push_back(ReferenceCountPtr<ZelShape>(new GlutRobot(target, &window, MENU_CLOSE)));
    // One reference each for the local pointer, the container and the robot.
    EXPECT_EQ(target.count(), 3);
    for (int pass = 0; pass < 3; ++pass) {
        // In pass 0 nothing is finished and the purge keeps both shapes. In pass 1 the flag is set
        // before drawing, so the robot fires and finishes before the purge. By pass 2 the robot is
        // gone, and no second value arrives.
        if (pass == 1)
            target->finished() = true;
        // The robot makes no OpenGL call; the sphere would need a context, so it is
        // skipped.
        for (auto& shape : scene)
            if (shape.get() != target.get())
                shape->draw();
        scene.purge();
    }
    EXPECT_EQ(window.values, std::vector<int>{MENU_CLOSE});
    EXPECT_TRUE(scene.empty());
    // Only the local pointer is left: purging the container also destroyed the robot, which gave
    // up its own reference to the target.
    EXPECT_EQ(target.count(), 1);
}
