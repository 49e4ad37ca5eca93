#include "foundation/ZelVector.h"
#include "tests/support/VectorExpectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <sstream>

namespace {

std::string povrayText(const ZelVector& v) {
    std::ostringstream os;
    v.povray(os);
    return os.str();
}

} // namespace

TEST(ZelVector, DefaultIsZeroAndComponentsAreConsecutive) {
    ZelVector v;
    expectVector(v, 0, 0, 0);
    v[0] = 1;
    v.y() = 2;
    v[2] = 3;
    expectVector(v, 1, 2, 3);
    // The three doubles lie side by side without padding, so the address of the first can serve as
    // an array of three.
    EXPECT_EQ(&v[1], &v[0] + 1);
    EXPECT_EQ(&v.z(), &v.x() + 2);
    EXPECT_EQ(sizeof(ZelVector), 3 * sizeof(double));
}

TEST(ZelVector, Constants) {
    expectVector(vectorX, 1, 0, 0);
    expectVector(vectorY, 0, 1, 0);
    expectVector(vectorZ, 0, 0, 1);
    expectVector(vector0, 0, 0, 0);
    expectVector(vector1, 1, 1, 1);
}

TEST(ZelVector, Arithmetic) {
    const ZelVector a(1, 2, 3);
    const ZelVector b(4, -5, 6);
    expectVector(a + b, 5, -3, 9);
    expectVector(a - b, -3, 7, -3);
    expectVector(-a, -1, -2, -3);
    expectVector(a * 2.0, 2, 4, 6);
    expectVector(2.0 * a, 2, 4, 6);
    EXPECT_EQ(a.dot(b), 4 - 10 + 18);
    EXPECT_EQ(a.lengthSquared(), 14);
    EXPECT_EQ(ZelVector(3, 4, 0).length(), 5);
}

TEST(ZelVector, DivisionMultipliesByTheReciprocal) {
    // 5 / 3 and 5 * (1.0 / 3) differ in the last bit; the reciprocal form is the rule.
    const ZelVector v = ZelVector(5, 1, 7) / 3.0;
    EXPECT_EQ(v.x(), 5 * (1.0 / 3.0));
    EXPECT_EQ(v.z(), 7 * (1.0 / 3.0));
    EXPECT_NE(v.x(), 5 / 3.0);
    EXPECT_NE(v.z(), 7 / 3.0);
    // The reciprocal is infinite, so nonzero components become infinities with their own sign, and
    // 0 times infinity is NaN.
    const ZelVector infinite = ZelVector(1, -1, 0) / 0.0;
    EXPECT_EQ(infinite.x(), INFINITY);
    EXPECT_EQ(infinite.y(), -INFINITY);
    EXPECT_TRUE(std::isnan(infinite.z()));
}

TEST(ZelVector, CrossProductFollowsTheRightHandRule) {
    expectVector(cross(vectorX, vectorY), 0, 0, 1);
    expectVector(cross(vectorY, vectorX), 0, 0, -1);
    expectVector(cross(vectorY, vectorZ), 1, 0, 0);
    expectVector(cross(ZelVector(1, 2, 3), ZelVector(4, 5, 6)), -3, 6, -3);
}

TEST(ZelVector, Normalize) {
    ZelVector zero;
    // A zero vector stays zero instead of turning into NaN.
    zero.normalize();
    expectVector(zero, 0, 0, 0);
    ZelVector down(0, -2, 0);
    down.normalize();
    expectVector(down, 0, -1, 0);
    ZelVector v(3, 0, 4);
    v.normalize();
    // The length is 5, and the components are multiplied by its reciprocal, as in division.
    expectVector(v, 3 * (1.0 / 5.0), 0, 4 * (1.0 / 5.0));
}

TEST(ZelVector, DominantAxisTiesGoToTheLaterAxis) {
    struct Case {
        ZelVector v;
        int axis;
    };
    // Magnitudes decide, so -5 beats 2. With (1, 1, 0) the tie between X and Y goes to Y, and the
    // zero vector, a tie of all three, gives Z.
    const Case cases[] = {
        {{-3, 1, 2}, 0}, {{1, 1, 0}, 1}, {{1, 0, 1}, 2},  {{0, 1, 1}, 2},
        {{1, 1, 1}, 2},  {{0, 0, 0}, 2}, {{0, -5, 2}, 1}, {{0, 1, -7}, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.v.dominantAxis(), c.axis) << c.v.x() << " " << c.v.y() << " " << c.v.z();
    }
}

TEST(ZelVector, ComponentMinMaxAndAbsWorkInPlace) {
    ZelVector v(1, 5, -2);
    // Compares signed values, so -6 is below -2, and returns the vector itself so that calls can
    // be chained.
    EXPECT_EQ(&v.componentMin(ZelVector(3, 4, -6)), &v);
    expectVector(v, 1, 4, -6);
    EXPECT_EQ(&v.componentMax(ZelVector(2, 0, -7)), &v);
    expectVector(v, 2, 4, -6);
    v.abs();
    expectVector(v, 2, 4, 6);
}

TEST(ZelVector, NotEqual) {
    EXPECT_FALSE(ZelVector(1, 2, 3) != ZelVector(1, 2, 3));
    EXPECT_TRUE(ZelVector(1, 2, 3) != ZelVector(1, 2, 4));
    EXPECT_TRUE(ZelVector(0, 2, 3) != ZelVector(1, 2, 3));
    EXPECT_FALSE(ZelVector(0.0, 0, 0) != ZelVector(-0.0, 0, 0));
}

TEST(ZelVector, OrthogonalBasis) {
    ZelVector direction(0, 0, 1);
    ZelVector u;
    ZelVector v;
    // The direction is Z, so the reference axis is Y: u is direction cross Y, which is -X, and v
    // is direction cross u, which is -Y.
    orthogonalBasis(direction, u, v);
    expectVector(u, -1, 0, 0);
    expectVector(v, 0, -1, 0);

    // |z| exactly 0.8 is not above the limit, so the reference axis is Z: u lies in the XY plane.
    direction = ZelVector(0.6, 0, 0.8);
    orthogonalBasis(direction, u, v);
    EXPECT_EQ(u.x(), 0);
    EXPECT_EQ(u.y(), -1);
    EXPECT_EQ(u.z(), 0);

    // Pointing down Z the reference axis is Y.
    direction = ZelVector(0, 0, -2);
    orthogonalBasis(direction, u, v);
    // The direction itself is normalized in place, here from length 2.
    expectVector(direction, 0, 0, -1);
    expectVector(u, 1, 0, 0);
    expectVector(v, 0, -1, 0);

    direction = ZelVector(1, 2, 0.5);
    orthogonalBasis(direction, u, v);
    EXPECT_NEAR(direction.length(), 1, 1e-15);
    EXPECT_NEAR(u.length(), 1, 1e-15);
    EXPECT_NEAR(v.length(), 1, 1e-15);
    EXPECT_NEAR(u.dot(v), 0, 1e-15);
    EXPECT_NEAR(u.dot(direction), 0, 1e-15);
    EXPECT_NEAR(v.dot(direction), 0, 1e-15);

    // No basis exists for a zero direction, and u and v become zero, overwriting the values from
    // the call before.
    direction = ZelVector();
    orthogonalBasis(direction, u, v);
    expectVector(u, 0, 0, 0);
    expectVector(v, 0, 0, 0);
}

TEST(ZelVector, PovrayTextUsesTheStreamFormatting) {
    EXPECT_EQ(povrayText(ZelVector(1, 2.5, -3)), "< 1,2.5,-3 >");
    EXPECT_EQ(povrayText(ZelVector()), "< 0,0,0 >");
    // A new stream prints six significant digits.
    EXPECT_EQ(povrayText(ZelVector(1.0 / 3, 0, 0)), "< 0.333333,0,0 >");
    std::ostringstream os;
    os << std::fixed << std::setprecision(2);
    EXPECT_EQ(&ZelVector(1.0 / 3, 2, 0).povray(os), &os);
    EXPECT_EQ(os.str(), "< 0.33,2.00,0.00 >");
}
