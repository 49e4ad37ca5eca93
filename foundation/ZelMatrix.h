// Foundation layer: 4x4 transformation matrix in OpenGL's element order (12, 13, 14 hold the
// translation), its builders, product, inverse, determinant, decomposition and POV-Ray text.
#pragma once

#include "foundation/ZelVector.h"

#include <ostream>

inline constexpr double matrixIdentity[16] = {1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0,
                                              0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0};

class ZelMatrix {
public:
    constexpr ZelMatrix() : elements_{} {
        for (int i = 0; i < 16; ++i) {
            elements_[i] = matrixIdentity[i];
        }
    }

    // Element 4 * column + row, no range check.
    double& operator[](int i) { return elements_[i]; }
    constexpr double operator[](int i) const { return elements_[i]; }
    double* data() { return elements_; }
    const double* data() const { return elements_; }

    void identity();
    ZelMatrix& zero();

    // a * b applies a first, then b.
    ZelMatrix operator*(const ZelMatrix& b) const;
    ZelMatrix& operator*=(const ZelMatrix& b);
    // Transforms a point and divides by w; w = 0 is not guarded.
    ZelVector operator*(const ZelVector& p) const;

    void glMultMatrix() const;

    // The identity when the matrix is singular.
    ZelMatrix inverse() const;
    double determinant() const;
    // Not a transformation but 16 values: scale x, y, z (0-2), shear xy, xz, yz (3-5), rotation
    // about x, y, z in radians applied in that order (6-8), translation (9-11), perspective
    // (12-15, always 0). All zero when element 15 is 0 or the upper 3x3 part is singular.
    ZelMatrix decompose() const;
    // "scale < .. > rotate < .. > translate < .. > " in degrees, the stream's own formatting.
    std::ostream& povray(std::ostream& os) const;

private:
    double elements_[16];
};

ZelMatrix matrixScale(double s);
ZelMatrix matrixScale(ZelVector v);
ZelMatrix matrixTranslate(ZelVector v);
// A positive angle turns opposite to glRotated: +90 about Z maps the X axis onto -Y.
ZelMatrix matrixRotate(ZelVector axis, double degrees);
// Maps the X, Y and Z axes onto a, b and c.
ZelMatrix matrixFromAxes(const ZelVector& a, const ZelVector& b, const ZelVector& c);
