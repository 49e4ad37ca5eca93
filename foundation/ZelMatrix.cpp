// Foundation layer: matrix arithmetic. The order of every sum and product is fixed, so results
// are reproducible to the last bit.
#include "foundation/ZelMatrix.h"

#include <GL/gl.h>
#include <cmath>

namespace {

double determinant2x2(double a, double b, double c, double d) {
    return a * d - b * c;
}

// Expands along the first column, a1, b1, c1, with alternating signs.
double determinant3x3(double a1, double a2, double a3, double b1, double b2, double b3, double c1,
                      double c2, double c3) {
    return a1 * determinant2x2(b2, b3, c2, c3) - b1 * determinant2x2(a2, a3, c2, c3) +
           c1 * determinant2x2(a2, a3, b2, b3);
}

// Full 4x4 inverse by cofactors. Row r of the matrix is elements r, r + 4, r + 8, r + 12; the
// cofactor of row r, column c goes to element 4r + c, which is where the inverse keeps it.
bool invertMatrixGeneral(const double* m, double* out) {
    // The letter is the row and the digit the column: b2 is row 1, column 2, which is m[9].
    const double a0 = m[0], a1 = m[4], a2 = m[8], a3 = m[12];
    const double b0 = m[1], b1 = m[5], b2 = m[9], b3 = m[13];
    const double c0 = m[2], c1 = m[6], c2 = m[10], c3 = m[14];
    const double d0 = m[3], d1 = m[7], d2 = m[11], d3 = m[15];

    // Minors of rows 2 and 3 give the cofactors of rows 0 and 1.
    const double s01 = c0 * d1 - c1 * d0;
    const double s02 = c0 * d2 - c2 * d0;
    const double s03 = c0 * d3 - c3 * d0;
    const double s12 = c1 * d2 - c2 * d1;
    const double s13 = c1 * d3 - c3 * d1;
    const double s23 = c2 * d3 - c3 * d2;

    // Collected aside, so that a singular matrix leaves out alone and out may be the same array as
    // m.
    double r[16];
    r[0] = b1 * s23 - b2 * s13 + b3 * s12;
    r[1] = -(b0 * s23 - b2 * s03 + b3 * s02);
    r[2] = b0 * s13 - b1 * s03 + b3 * s01;
    r[3] = -(b0 * s12 - b1 * s02 + b2 * s01);
    r[4] = -(a1 * s23 - a2 * s13 + a3 * s12);
    r[5] = a0 * s23 - a2 * s03 + a3 * s02;
    r[6] = -(a0 * s13 - a1 * s03 + a3 * s01);
    r[7] = a0 * s12 - a1 * s02 + a2 * s01;

    // Row 0 times its own cofactors, whose signs are already in r[0] to r[3].
    const double det = a0 * r[0] + a1 * r[1] + a2 * r[2] + a3 * r[3];
    if (det == 0.0) {
        return false;
    }
    const double f = 1.0 / det;
    // Only the first eight cofactors exist so far; the others are scaled by f as they are
    // computed.
    for (int i = 0; i < 8; ++i) {
        r[i] *= f;
    }

    // Minors of rows 0 and 1 give the cofactors of rows 2 and 3.
    const double t01 = a0 * b1 - a1 * b0;
    const double t02 = a0 * b2 - a2 * b0;
    const double t03 = a0 * b3 - a3 * b0;
    const double t12 = a1 * b2 - a2 * b1;
    const double t13 = a1 * b3 - a3 * b1;
    const double t23 = a2 * b3 - a3 * b2;

    r[8] = (d1 * t23 - d2 * t13 + d3 * t12) * f;
    r[9] = -(d0 * t23 - d2 * t03 + d3 * t02) * f;
    r[10] = (d0 * t13 - d1 * t03 + d3 * t01) * f;
    r[11] = -(d0 * t12 - d1 * t02 + d2 * t01) * f;
    r[12] = -(c1 * t23 - c2 * t13 + c3 * t12) * f;
    r[13] = (c0 * t23 - c2 * t03 + c3 * t02) * f;
    r[14] = -(c0 * t13 - c1 * t03 + c3 * t01) * f;
    r[15] = (c0 * t12 - c1 * t02 + c2 * t01) * f;

    for (int i = 0; i < 16; ++i) {
        out[i] = r[i];
    }
    return true;
}

// Leaves out untouched when the matrix is singular.
void invertMatrix(const double* m, double* out) {
    // An exact test for the bottom row 0, 0, 0, 1. Such a matrix needs only the inverse of its
    // upper 3x3 part and a new translation.
    const bool affine = m[3] == 0.0 && m[7] == 0.0 && m[11] == 0.0 && m[15] == 1.0;
    if (!affine) {
        invertMatrixGeneral(m, out);
        return;
    }
    // The determinant of the 3x3 part, which equals that of the whole matrix here because the
    // translation does not enter it.
    const double d = m[0] * (m[5] * m[10] - m[9] * m[6]) + m[4] * (m[9] * m[2] - m[1] * m[10]) +
                     m[8] * (m[1] * m[6] - m[2] * m[5]);
    if (d == 0.0) {
        return;
    }
    const double f = 1.0 / d;
    double r[16];
    r[0] = (m[5] * m[10] - m[9] * m[6]) * f;
    r[1] = (m[9] * m[2] - m[1] * m[10]) * f;
    r[2] = (m[1] * m[6] - m[2] * m[5]) * f;
    r[4] = (m[8] * m[6] - m[4] * m[10]) * f;
    r[5] = (m[0] * m[10] - m[8] * m[2]) * f;
    r[6] = (m[4] * m[2] - m[0] * m[6]) * f;
    r[8] = (m[4] * m[9] - m[8] * m[5]) * f;
    r[9] = (m[8] * m[1] - m[0] * m[9]) * f;
    r[10] = (m[0] * m[5] - m[4] * m[1]) * f;
    // The new translation is the old one sent through the inverted 3x3 part and negated, so r[0]
    // to r[10] must be ready. Scaling by 2 with a shift of 6 in x gives r[0] = 0.5 and r[12] = -3.
    r[12] = -(r[0] * m[12] + r[4] * m[13] + r[8] * m[14]);
    r[13] = -(r[1] * m[12] + r[5] * m[13] + r[9] * m[14]);
    r[14] = -(r[2] * m[12] + r[6] * m[13] + r[10] * m[14]);
    r[3] = 0.0;
    r[7] = 0.0;
    r[11] = 0.0;
    r[15] = 1.0;
    for (int i = 0; i < 16; ++i) {
        out[i] = r[i];
    }
}

} // namespace

void ZelMatrix::identity() {
    for (int i = 0; i < 16; ++i) {
        elements_[i] = matrixIdentity[i];
    }
}

ZelMatrix& ZelMatrix::zero() {
    for (double& e : elements_) {
        e = 0.0;
    }
    return *this;
}

// Element 4i + j sums elements 4i + k of the left matrix times 4k + j of the right one. Together
// with the product for a point this means that the left matrix acts first: a scale by 2 times a
// shift of 1 in x takes x = 3 to 7.
ZelMatrix ZelMatrix::operator*(const ZelMatrix& b) const {
    ZelMatrix result;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            // Starts with the first product instead of 0.0, which would turn a sum of negative
            // zeros into a positive zero.
            double sum = elements_[4 * i] * b.elements_[j];
            for (int k = 1; k < 4; ++k) {
                sum += elements_[4 * i + k] * b.elements_[4 * k + j];
            }
            result.elements_[4 * i + j] = sum;
        }
    }
    return result;
}

ZelMatrix& ZelMatrix::operator*=(const ZelMatrix& b) {
    // The product is complete before anything is overwritten, so b may be this matrix itself.
    const ZelMatrix product = *this * b;
    *this = product;
    return *this;
}

// The point gets a fourth coordinate of 1, and the result is divided by h[3]. In an affine matrix
// h[3] is 1 and the division changes nothing.
ZelVector ZelMatrix::operator*(const ZelVector& p) const {
    double h[4];
    for (int j = 0; j < 4; ++j) {
        h[j] = elements_[j] * p.x() + elements_[4 + j] * p.y() + elements_[8 + j] * p.z() +
               elements_[12 + j];
    }
    return ZelVector(h[0], h[1], h[2]) * (1.0 / h[3]);
}

void ZelMatrix::glMultMatrix() const {
    glMultMatrixd(elements_);
}

ZelMatrix ZelMatrix::inverse() const {
    ZelMatrix result;
    // For a singular matrix nothing is written, and the result stays as its default constructor
    // made it.
    invertMatrix(elements_, result.elements_);
    return result;
}

// Expands along elements 0 to 3; a to d are the minors left when that column and the row of the
// factor are struck out.
double ZelMatrix::determinant() const {
    const double* m = elements_;
    const double a = determinant3x3(m[5], m[9], m[13], m[6], m[10], m[14], m[7], m[11], m[15]);
    const double b = determinant3x3(m[4], m[8], m[12], m[6], m[10], m[14], m[7], m[11], m[15]);
    const double c = determinant3x3(m[4], m[8], m[12], m[5], m[9], m[13], m[7], m[11], m[15]);
    const double d = determinant3x3(m[4], m[8], m[12], m[5], m[9], m[13], m[6], m[10], m[14]);
    return m[0] * a - m[1] * b + m[2] * c - m[3] * d;
}

// Uses the result as a plain array: 0 to 2 scales, 3 to 5 shears, 6 to 8 angles about x, y and z
// in radians, 9 to 11 translation. It stays all zero when the matrix cannot be split up.
ZelMatrix ZelMatrix::decompose() const {
    ZelMatrix out;
    out.zero();
    ZelMatrix l = *this;
    if (l[15] == 0.0) {
        return out;
    }
    // Element 15 is the divisor and comes last, so it keeps its value until the others are done.
    for (int i = 0; i < 16; ++i) {
        l[i] /= l[15];
    }
    ZelMatrix p = l;
    p[3] = 0.0;
    p[7] = 0.0;
    p[11] = 0.0;
    p[15] = 1.0;
    // p has the fourth-coordinate terms cleared, so this tests the 3x3 part. Dependent rows would
    // leave a zero length to divide by below.
    if (p.determinant() == 0.0) {
        return out;
    }

    out[9] = l[12];
    out[10] = l[13];
    out[11] = l[14];

    ZelVector row[3];
    for (int i = 0; i < 3; ++i) {
        row[i] = ZelVector(l[4 * i], l[4 * i + 1], l[4 * i + 2]);
    }

    // The rows are made perpendicular one after another, and what is taken out becomes scale and
    // shear. Rows (2, 0, 0) and (3, 4, 0) give scale 2, a dot product of 3, a remainder (0, 4, 0)
    // with scale 4, and a shear of 3 / 4 = 0.75.
    out[0] = row[0].length();
    row[0].normalize();

    out[3] = row[0].dot(row[1]);
    row[1] = row[1] - row[0] * out[3];
    out[1] = row[1].length();
    row[1].normalize();
    out[3] = out[3] / out[1];

    // Row 2 loses its part along row 0 and then its part along row 1. As those two are already
    // perpendicular, the second step does not bring back what the first removed.
    out[4] = row[0].dot(row[2]);
    row[2] = row[2] - row[0] * out[4];
    out[5] = row[1].dot(row[2]);
    row[2] = row[2] - row[1] * out[5];
    out[2] = row[2].length();
    row[2].normalize();
    out[4] = out[4] / out[2];
    out[5] = out[5] / out[2];

    // A mirror: report it as negative scales.
    if (row[0].dot(cross(row[1], row[2])) < 0) {
        // Negating all three rows turns the mirror into a pure rotation, as the angles below
        // require; negating the scales too keeps each scale times its row unchanged.
        for (int i = 0; i < 3; ++i) {
            out[i] = out[i] * -1.0;
            row[i] = row[i] * -1.0;
        }
    }

    // Row 0 of a rotation about x, then y, then z ends in minus the sine of the y angle. Its
    // cosine is a common factor in both arguments of each atan2 in the first branch and cancels
    // there.
    out[7] = std::asin(-row[0].z());
    if (std::cos(out[7]) != 0.0) {
        out[6] = std::atan2(row[1].z(), row[2].z());
        out[8] = std::atan2(row[0].y(), row[0].x());
    } else {
        out[6] = std::atan2(row[1].x(), row[1].y());
        out[8] = 0.0;
    }
    return out;
}

// Scale, rotate and translate are written in the order in which they have to be applied; the
// angles are converted from radians to degrees. The shears d[3] to d[5] are not part of the
// output.
std::ostream& ZelMatrix::povray(std::ostream& os) const {
    const double degrees = 57.29577951308232;
    const ZelMatrix d = decompose();
    os << "scale < " << d[0] << "," << d[1] << "," << d[2] << " > ";
    os << "rotate < " << d[6] * degrees << "," << d[7] * degrees << "," << d[8] * degrees << " > ";
    os << "translate < " << d[9] << "," << d[10] << "," << d[11] << " > ";
    return os;
}

ZelMatrix matrixScale(double s) {
    ZelMatrix m;
    m[0] = s;
    m[5] = s;
    m[10] = s;
    return m;
}

ZelMatrix matrixScale(ZelVector v) {
    ZelMatrix m;
    m[0] = v.x();
    m[5] = v.y();
    m[10] = v.z();
    return m;
}

// Elements 12 to 14 are the ones that the product with a point adds unmultiplied.
ZelMatrix matrixTranslate(ZelVector v) {
    ZelMatrix m;
    m[12] = v.x();
    m[13] = v.y();
    m[14] = v.z();
    return m;
}

ZelMatrix matrixRotate(ZelVector axis, double degrees) {
    // The formula below holds for a unit axis only, so the length of the given one does not matter
    // as long as it is not zero.
    const ZelVector n = axis / axis.length();
    const double x = n.x();
    const double y = n.y();
    const double z = n.z();
    const double theta = degrees * 0.017453292519943295;
    const double s = std::sin(theta);
    const double c = std::cos(theta);
    const double t = 1 - c;
    ZelMatrix m;
    // A turn of 90 degrees about z gives m[1] = -1 and m[4] = 1, so (1, 0, 0) goes to (0, -1, 0)
    // but for rounding. This is the opposite sense to glRotated.
    m[0] = t * x * x + c;
    m[1] = t * x * y - z * s;
    m[2] = t * x * z + y * s;
    m[4] = t * x * y + z * s;
    m[5] = t * y * y + c;
    m[6] = t * y * z - x * s;
    m[8] = t * x * z - y * s;
    m[9] = t * y * z + x * s;
    m[10] = t * z * z + c;
    return m;
}

// The vectors become the images of the x, y and z axes: the 3x3 part takes (1, 0, 0) to a. They
// are stored as given, neither normalised nor made perpendicular.
ZelMatrix matrixFromAxes(const ZelVector& a, const ZelVector& b, const ZelVector& c) {
    ZelMatrix m;
    for (int i = 0; i < 3; ++i) {
        m[i] = a[i];
        m[4 + i] = b[i];
        m[8 + i] = c[i];
    }
    return m;
}
