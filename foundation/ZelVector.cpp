// Foundation layer: vector arithmetic, orthogonal basis and POV-Ray text of a vector.
#include "foundation/ZelVector.h"

#include <GL/gl.h>
#include <cmath>

ZelVector ZelVector::operator-() const {
    return ZelVector(-x(), -y(), -z());
}

double ZelVector::dot(const ZelVector& v) const {
    return x() * v.x() + y() * v.y() + z() * v.z();
}

double ZelVector::lengthSquared() const {
    return dot(*this);
}

double ZelVector::length() const {
    return std::sqrt(lengthSquared());
}

void ZelVector::normalize() {
    const double l = length();
    // Without this exit 1.0 / l would be infinite, and 0 times infinity would turn the components
    // into NaN.
    if (l == 0.0) {
        return;
    }
    const double f = 1.0 / l;
    components_[0] *= f;
    components_[1] *= f;
    components_[2] *= f;
}

int ZelVector::dominantAxis() const {
    const double a = std::fabs(x());
    const double b = std::fabs(y());
    const double c = std::fabs(z());
    // x must beat both others strictly: (2, 2, 1) falls through to y, while (2, 1, 2) fails both
    // tests and gives 2.
    if (a > b && a > c) {
        return 0;
    }
    if (b > c) {
        return 1;
    }
    return 2;
}

// Folding further points into a first one yields the lower corner of their bounding box; a NaN in
// v compares false and changes nothing.
ZelVector& ZelVector::componentMin(const ZelVector& v) {
    for (int i = 0; i < 3; ++i) {
        if (v.components_[i] < components_[i]) {
            components_[i] = v.components_[i];
        }
    }
    return *this;
}

ZelVector& ZelVector::componentMax(const ZelVector& v) {
    for (int i = 0; i < 3; ++i) {
        if (v.components_[i] > components_[i]) {
            components_[i] = v.components_[i];
        }
    }
    return *this;
}

void ZelVector::abs() {
    for (double& c : components_) {
        c = std::fabs(c);
    }
}

// Exact comparison without tolerance; a vector holding NaN differs even from itself.
bool ZelVector::operator!=(const ZelVector& v) const {
    return x() != v.x() || y() != v.y() || z() != v.z();
}

void ZelVector::glVertex() const {
    glVertex3dv(components_);
}

std::ostream& ZelVector::povray(std::ostream& os) const {
    os << "< " << x() << "," << y() << "," << z() << " >";
    return os;
}

ZelVector operator+(const ZelVector& a, const ZelVector& b) {
    return ZelVector(a.x() + b.x(), a.y() + b.y(), a.z() + b.z());
}

ZelVector operator-(const ZelVector& a, const ZelVector& b) {
    return ZelVector(a.x() - b.x(), a.y() - b.y(), a.z() - b.z());
}

ZelVector operator*(const ZelVector& v, double s) {
    return ZelVector(v.x() * s, v.y() * s, v.z() * s);
}

ZelVector operator*(double s, const ZelVector& v) {
    return v * s;
}

ZelVector operator/(const ZelVector& v, double s) {
    return v * (1.0 / s);
}

// Right-handed: X cross Y gives Z. Swapping the arguments flips the sign, and parallel vectors
// give zero.
ZelVector cross(const ZelVector& a, const ZelVector& b) {
    return ZelVector(a.y() * b.z() - a.z() * b.y(), a.z() * b.x() - a.x() * b.z(),
                     a.x() * b.y() - a.y() * b.x());
}

void orthogonalBasis(ZelVector& direction, ZelVector& u, ZelVector& v) {
    direction.normalize();
    // A reference nearly parallel to direction would make u vanish. Up to |z| = 0.8, the cross
    // product with Z keeps a length of at least 0.6; beyond that Y serves: (0, 0, 5) becomes (0,
    // 0, 1), u (-1, 0, 0) and v (0, -1, 0).
    const ZelVector& reference = std::fabs(direction.z()) > 0.8 ? vectorY : vectorZ;
    u = cross(direction, reference);
    v = cross(direction, u);
    u.normalize();
    v.normalize();
}
