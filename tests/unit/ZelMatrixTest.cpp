#include "foundation/ZelMatrix.h"
#include "tests/support/VectorExpectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

// Taking an array of 16 lets callers pass a braced list: too many values fail to compile, while
// missing ones would silently become 0.
void expectElements(const ZelMatrix& actual, const double (&expected)[16]) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(actual[i], expected[i]) << "element " << i;
    }
}

ZelMatrix fromElements(const double (&e)[16]) {
    ZelMatrix m;
    for (int i = 0; i < 16; ++i) {
        m[i] = e[i];
    }
    return m;
}

std::string povrayText(const ZelMatrix& m) {
    std::ostringstream os;
    EXPECT_EQ(&m.povray(os), &os);
    return os.str();
}

} // namespace

TEST(ZelMatrix, StartsAsIdentityAndIsSixteenConsecutiveDoubles) {
    ZelMatrix m;
    expectElements(m, matrixIdentity);
    // Size and spacing are both checked so that &m[0] can be handed to code expecting a plain
    // array of 16 doubles.
    EXPECT_EQ(sizeof(ZelMatrix), 16 * sizeof(double));
    EXPECT_EQ(&m[15], &m[0] + 15);
    // Clearing first gives identity() something to restore; on a new matrix the last check would
    // pass even if it did nothing.
    m.zero();
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(m[i], 0.0);
    }
    m.identity();
    expectElements(m, matrixIdentity);
}

TEST(ZelMatrix, Builders) {
    expectElements(matrixScale(2.0), {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1});
    expectElements(matrixScale(ZelVector(2, 3, 4)),
                   {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1});
    expectElements(matrixTranslate(ZelVector(1, 2, 3)),
                   {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1});
    expectElements(matrixFromAxes(ZelVector(1, 2, 3), ZelVector(4, 5, 6), ZelVector(7, 8, 9)),
                   {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 0, 0, 0, 1});
}

TEST(ZelMatrix, RotationTurnsOppositeToGlRotated) {
    const ZelMatrix r = matrixRotate(ZelVector(0, 0, 2), 90);
    // The factor is pi / 180. The cosine of 90 degrees is not exactly 0 in doubles, so the
    // expected elements carry the tiny remainder c.
    const double c = std::cos(90 * 0.017453292519943295);
    EXPECT_EQ(c, 6.123233995736766e-17);
    expectElements(r, {c, -1, 0, 0, 1, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    expectVector(r * ZelVector(1, 0, 0), c, -1, 0);
    expectVector(r * ZelVector(0, 1, 0), 1, c, 0);

    // The axis is scaled by the reciprocal of its length; dividing each component by the length
    // would give 0.40909090909090912 here.
    EXPECT_EQ(matrixRotate(ZelVector(2, 3, 3), 90)[5], 0.40909090909090895);

    // The same sense about X: +90 degrees takes +Y to -Z, where glRotated would take it to +Z.
    const ZelMatrix aboutX = matrixRotate(vectorX, 90);
    const ZelVector y = aboutX * vectorY;
    EXPECT_EQ(y.z(), -1);
}

TEST(ZelMatrix, ProductAppliesTheLeftOperandFirst) {
    // Worked through: (0.5, 0.25, -1) moves to (1.5, 2.25, 2), then the quarter turn maps (x, y)
    // to (y, -x), giving (2.25, -1.5, 2).
    const ZelMatrix m = matrixTranslate(ZelVector(1, 2, 3)) * matrixRotate(vectorZ, 90);
    expectVector(m * ZelVector(0.5, 0.25, -1), 2.25, -1.5, 2);
    // Turning first gives (0.25, -0.5, -1), then the move gives (1.25, 1.5, 2). EXPECT_DOUBLE_EQ
    // leaves room for the cosine's remainder.
    const ZelMatrix other = matrixRotate(vectorZ, 90) * matrixTranslate(ZelVector(1, 2, 3));
    const ZelVector p = other * ZelVector(0.5, 0.25, -1);
    EXPECT_DOUBLE_EQ(p.x(), 1.25);
    EXPECT_DOUBLE_EQ(p.y(), 1.5);
    EXPECT_DOUBLE_EQ(p.z(), 2);

    // The elements of the product: 4i + j sums a[4i + k] * b[4k + j].
    const ZelMatrix a = fromElements({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    const ZelMatrix b = fromElements({2, 0, 1, 0, 0, 1, 0, 3, 1, 0, 0, 1, 0, 2, 1, 0});
    // Element 0 is 1*2 + 2*0 + 3*1 + 4*0 = 5; with the operands swapped it would be 11, so a
    // reversed product cannot pass.
    expectElements(a * b, {5, 10, 5, 9, 17, 22, 13, 25, 29, 34, 21, 41, 41, 46, 29, 57});
}

TEST(ZelMatrix, PointTransformDividesByW) {
    ZelMatrix m;
    m[15] = 2;
    expectVector(m * ZelVector(1, 2, 3), 0.5, 1, 1.5);
    // One division by w, then three multiplications: 5 / 3 would differ in the last bit.
    m[15] = 3;
    expectVector(m * ZelVector(5, 7, 1), 5 * (1.0 / 3), 7 * (1.0 / 3), 1.0 / 3);
    EXPECT_NE((m * ZelVector(5, 7, 1)).x(), 5 / 3.0);
    m[15] = 2;
    m[3] = 1; // w = x + 2
    expectVector(m * ZelVector(2, 4, 0), 0.5, 1, 0);
    // Element 3 is still 1 from above, so w equals x, here 0. The reciprocal is infinite: 0 times
    // it is NaN, 1 times it is infinity.
    m[15] = 0;
    const ZelVector infinite = m * ZelVector(0, 1, 0);
    EXPECT_TRUE(std::isnan(infinite.x()));
    EXPECT_EQ(infinite.y(), INFINITY);
}

TEST(ZelMatrix, InPlaceProductWithItselfSquares) {
    ZelMatrix m = matrixRotate(ZelVector(1, 2, 3), 30) * matrixTranslate(ZelVector(1, -2, 0.5));
    // The expected square is taken before m changes. An in-place product that overwrote elements
    // it still has to read would differ from it.
    const ZelMatrix square = m * m;
    ZelMatrix& result = (m *= m);
    EXPECT_EQ(&result, &m);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(m[i], square[i]) << "element " << i;
    }
    EXPECT_NE(square[12], 0.0);
}

TEST(ZelMatrix, InverseAffinePath) {
    expectElements(matrixTranslate(ZelVector(1, 2, 3)).inverse(),
                   {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, -2, -3, 1});
    expectElements(matrixScale(ZelVector(2, 4, 0.5)).inverse(),
                   {0.5, 0, 0, 0, 0, 0.25, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1});
    // Singular upper 3x3: the identity.
    expectElements(matrixScale(0.0).inverse(), matrixIdentity);
    // The translation is dropped as well: a singular matrix gives the plain identity, not a
    // partial inverse.
    expectElements((matrixTranslate(ZelVector(5, 6, 7)) * matrixScale(0.0)).inverse(),
                   matrixIdentity);

    const ZelMatrix m = matrixRotate(ZelVector(1, 2, 3), 30) * matrixScale(ZelVector(2, 3, 4)) *
                        matrixTranslate(ZelVector(1, -2, 0.5));
    const ZelMatrix product = m * m.inverse();
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(product[i], matrixIdentity[i], 1e-14) << "element " << i;
    }
}

TEST(ZelMatrix, NegativeZeroInTheProjectiveRowStillTakesTheAffinePath) {
    // For this matrix the two paths round element 14 differently.
    const double elements[16] = {0, -1, -3, 0, -4, -4, -4, 0, -4, 2, -1, 0, -4, 4, -1, 1};
    ZelMatrix m = fromElements(elements);
    const ZelMatrix affine = m.inverse();
    EXPECT_EQ(affine[14], -1.4000000000000001);
    // -0.0 compares equal to 0, so the choice of path must go by value, not by bit pattern; the
    // exact comparison below would show the other path's rounding in element 14.
    m[3] = -0.0;
    const ZelMatrix inverse = m.inverse();
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(inverse[i], affine[i]) << "element " << i;
    }
}

TEST(ZelMatrix, InverseGeneralPath) {
    // Element 15 = 2 is not affine: the general path halves w.
    ZelMatrix w;
    w[15] = 2;
    expectElements(w.inverse(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0.5});

    ZelMatrix projective =
        matrixRotate(ZelVector(1, 1, 0), 40) * matrixTranslate(ZelVector(2, 0, 1));
    // Non-zero elements 3 and 11 make w depend on the point, which rules out the affine path.
    projective[3] = 0.25;
    projective[11] = -0.5;
    const ZelMatrix product = projective.inverse() * projective;
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(product[i], matrixIdentity[i], 1e-14) << "element " << i;
    }

    // The second row is twice the first, so no inverse exists. The identity alone does not tell a
    // caller this; the determinant of 0 does.
    ZelMatrix singular = fromElements({1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 1, 1, 0, 0, 1});
    expectElements(singular.inverse(), matrixIdentity);
    EXPECT_EQ(singular.determinant(), 0.0);
}

TEST(ZelMatrix, Determinant) {
    EXPECT_EQ(ZelMatrix().determinant(), 1.0);
    EXPECT_EQ(matrixScale(ZelVector(2, 3, 4)).determinant(), 24.0);
    EXPECT_EQ(matrixScale(ZelVector(-1, 1, 1)).determinant(), -1.0);
    EXPECT_EQ(matrixTranslate(ZelVector(4, 5, 6)).determinant(), 1.0);
    // The corner elements 3 and 12 matter: 3 * (2*1 - 1*1) = 3, whereas the upper 3x3 alone would
    // give 6.
    EXPECT_EQ(fromElements({2, 0, 0, 1, 0, 3, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1}).determinant(), 3.0);
    EXPECT_EQ(fromElements({1, 2, 3, 4, 5, 6, 7, 8, 2, 6, 4, 8, 3, 1, 1, 2}).determinant(), 72.0);
}

TEST(ZelMatrix, DecomposeScaleAndTranslation) {
    // Layout of the result: scales in 0 to 2, shears in 3 to 5, rotation angles in radians in 6 to
    // 8, translation in 9 to 11, and zeros in the rest.
    const ZelMatrix d =
        (matrixScale(ZelVector(2, 3, 4)) * matrixTranslate(ZelVector(1, -2, 5))).decompose();
    expectElements(d, {2, 3, 4, 0, 0, 0, 0, 0, 0, 1, -2, 5, 0, 0, 0, 0});

    // Element 15 scales everything down first.
    ZelMatrix homogeneous = matrixScale(4.0) * matrixTranslate(ZelVector(2, 4, 6));
    // Dividing by 2 turns the scale 4 into 2 and the translation (2, 4, 6) into (1, 2, 3).
    homogeneous[15] = 2;
    expectElements(homogeneous.decompose(), {2, 2, 2, 0, 0, 0, 0, 0, 0, 1, 2, 3, 0, 0, 0, 0});

    // The projective row is ignored.
    ZelMatrix projective = matrixScale(2.0);
    projective[3] = 7;
    expectElements(projective.decompose(), {2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
}

TEST(ZelMatrix, DecomposeDegenerateGivesZeros) {
    const double zeros[16] = {};
    ZelMatrix noW;
    noW[15] = 0;
    expectElements(noW.decompose(), zeros);
    // One zero scale empties the whole result, including the x and z scales that are still 1.
    expectElements(matrixScale(ZelVector(1, 0, 1)).decompose(), zeros);
}

TEST(ZelMatrix, DecomposeMirrorGivesNegativeScalesAndAHalfTurn) {
    // A mirror cannot be expressed as a rotation, so all three scales turn negative. What remains,
    // diag(1, -1, -1), is a half turn about X, reported as -pi rather than pi.
    const ZelMatrix d = matrixScale(ZelVector(-1, 1, 1)).decompose();
    EXPECT_EQ(d[0], -1);
    EXPECT_EQ(d[1], -1);
    EXPECT_EQ(d[2], -1);
    EXPECT_EQ(d[6], -M_PI);
    EXPECT_EQ(d[7], 0);
    EXPECT_EQ(d[8], 0);
}

TEST(ZelMatrix, DecomposeShearAndRotation) {
    // x' = x + 0.5 y: the image of the Y axis leans along X.
    const ZelMatrix shear = matrixFromAxes(vectorX, ZelVector(0.5, 1, 0), vectorZ);
    const ZelMatrix d = shear.decompose();
    EXPECT_EQ(d[3], 0.5);
    EXPECT_EQ(d[0], 1);
    EXPECT_EQ(d[1], 1);
    EXPECT_EQ(d[2], 1);

    // With scales other than 1 the shears come out divided by the scales.
    const ZelMatrix scaledShear =
        matrixFromAxes(ZelVector(2, 0, 0), ZelVector(1, 3, 0), ZelVector(0.5, 1, 4));
    // Each shear is divided by the scale of the leaning axis: 1/3 for Y along X, 0.5/4 for Z along
    // X and 1/4 for Z along Y.
    expectElements(scaledShear.decompose(),
                   {2, 3, 4, 1.0 / 3.0, 0.125, 0.25, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});

    const ZelMatrix r = matrixRotate(vectorX, 30).decompose();
    // The angle comes back with the opposite sign to the one given to matrixRotate.
    EXPECT_NEAR(r[6], -30 * 0.017453292519943295, 1e-15);
    EXPECT_NEAR(r[7], 0, 1e-15);
    EXPECT_NEAR(r[8], 0, 1e-15);

    // Straight up the pitch is +-90 degrees and the x rotation takes the whole turn.
    const ZelMatrix up = matrixRotate(vectorY, 90).decompose();
    // The tolerance is wide because asin is very steep near 1, where a last-bit error in its
    // argument shifts the angle by about 1e-8. The sign is left open.
    EXPECT_NEAR(std::fabs(up[7]), M_PI / 2, 1e-7);
}

TEST(ZelMatrix, PovrayText) {
    // The y rotation is asin(-0), which the stream writes as -0.
    EXPECT_EQ(povrayText(matrixScale(ZelVector(2, 3, 4)) * matrixTranslate(ZelVector(1, -2, 5))),
              "scale < 2,3,4 > rotate < 0,-0,0 > translate < 1,-2,5 > ");
    // Angles are written in degrees, unlike decompose's radians, and the stream's default six
    // digits hide the rounding.
    EXPECT_EQ(povrayText(matrixRotate(vectorX, 30)),
              "scale < 1,1,1 > rotate < -30,-0,0 > translate < 0,0,0 > ");
    // With w = 0 the text is still complete, built from decompose's zeros; the y angle is then a
    // plain 0, not -0.
    ZelMatrix noW;
    noW[15] = 0;
    EXPECT_EQ(povrayText(noW), "scale < 0,0,0 > rotate < 0,0,0 > translate < 0,0,0 > ");
}
