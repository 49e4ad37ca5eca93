// Foundation layer: the three-component vector used for points, directions and RGB triples,
// the five vector constants and the orthogonal basis of a direction.
#pragma once

#include <ostream>

class ZelVector {
public:
    constexpr ZelVector() : components_{0.0, 0.0, 0.0} {}
    constexpr ZelVector(double x, double y, double z) : components_{x, y, z} {}

    // No range check: callers pass 0, 1 or 2.
    double& operator[](int i) { return components_[i]; }
    constexpr double operator[](int i) const { return components_[i]; }

    double& x() { return components_[0]; }
    double& y() { return components_[1]; }
    double& z() { return components_[2]; }
    constexpr double x() const { return components_[0]; }
    constexpr double y() const { return components_[1]; }
    constexpr double z() const { return components_[2]; }

    // The three doubles lie consecutively, for OpenGL's ...3dv calls.
    double* data() { return components_; }
    const double* data() const { return components_; }

    ZelVector operator-() const;
    double dot(const ZelVector& v) const;
    double lengthSquared() const;
    double length() const;
    // Scales to length 1; a zero vector stays zero.
    void normalize();
    // The axis of the largest absolute component; ties go to the later axis.
    int dominantAxis() const;
    ZelVector& componentMin(const ZelVector& v);
    ZelVector& componentMax(const ZelVector& v);
    void abs();
    bool operator!=(const ZelVector& v) const;

    void glVertex() const;
    // "< x,y,z >" in the stream's own formatting of doubles.
    std::ostream& povray(std::ostream& os) const;

private:
    double components_[3];
};

ZelVector operator+(const ZelVector& a, const ZelVector& b);
ZelVector operator-(const ZelVector& a, const ZelVector& b);
ZelVector operator*(const ZelVector& v, double s);
ZelVector operator*(double s, const ZelVector& v);
// One division and three multiplications; a zero divisor gives infinities or NaN.
ZelVector operator/(const ZelVector& v, double s);
ZelVector cross(const ZelVector& a, const ZelVector& b);

// Normalises direction in place and sets u and v to unit vectors perpendicular to it and to
// each other.
void orthogonalBasis(ZelVector& direction, ZelVector& u, ZelVector& v);

// Constant-initialised, so other globals may use them during static initialisation.
inline constexpr ZelVector vectorX{1.0, 0.0, 0.0};
inline constexpr ZelVector vectorY{0.0, 1.0, 0.0};
inline constexpr ZelVector vectorZ{0.0, 0.0, 1.0};
inline constexpr ZelVector vector0{0.0, 0.0, 0.0};
inline constexpr ZelVector vector1{1.0, 1.0, 1.0};
