// Foundation layer: colour arithmetic, HSV conversion and OpenGL transfers.
#include "foundation/ZelColor.h"

#include <cmath>

namespace {

// The order red, green, blue, alpha is the one in which OpenGL's vector calls for materials and
// lights take a colour.
void toFloats(const ZelColor& c, GLfloat* v) {
    v[0] = static_cast<GLfloat>(c.red());
    v[1] = static_cast<GLfloat>(c.green());
    v[2] = static_cast<GLfloat>(c.blue());
    v[3] = static_cast<GLfloat>(c.alpha());
}

void fromFloats(ZelColor& c, const GLfloat* v) {
    c.red() = v[0];
    c.green() = v[1];
    c.blue() = v[2];
    c.alpha() = v[3];
}

} // namespace

void ZelColor::glColor() const {
    glColor4d(red(), green(), blue(), alpha());
}

// The leading :: is needed: inside the class the plain name finds this member, not the OpenGL
// function.
void ZelColor::glClearColor() const {
    ::glClearColor(static_cast<GLfloat>(red()), static_cast<GLfloat>(green()),
                   static_cast<GLfloat>(blue()), static_cast<GLfloat>(alpha()));
}

void ZelColor::glMaterial(GLenum face, GLenum pname) const {
    GLfloat v[4];
    toFloats(*this, v);
    glMaterialfv(face, pname, v);
}

void ZelColor::glGetMaterial(GLenum face, GLenum pname) {
    // OpenGL writes nothing when it rejects the arguments; the colour then becomes four zeros
    // rather than indeterminate values.
    GLfloat v[4] = {0, 0, 0, 0};
    glGetMaterialfv(face, pname, v);
    fromFloats(*this, v);
}

void ZelColor::glLight(GLenum light, GLenum pname) const {
    GLfloat v[4];
    toFloats(*this, v);
    glLightfv(light, pname, v);
}

void ZelColor::glGetLight(GLenum light, GLenum pname) {
    GLfloat v[4] = {0, 0, 0, 0};
    glGetLightfv(light, pname, v);
    fromFloats(*this, v);
}

// The largest channel picks a base of 0, 2 or 4 sixths of the circle, and the other two shift the
// hue by at most one sixth either way. (0.5, 0.25, 1) has d = 0.75, so h = (4 + 0.25 / 0.75) * 60
// = 260, s = 0.75 and v = 1.
void ZelColor::toHsv(double& h, double& s, double& v) const {
    const double r = red();
    const double g = green();
    const double b = blue();
    double max = r;
    if (g > max) {
        max = g;
    }
    if (b > max) {
        max = b;
    }
    double min = r;
    if (g < min) {
        min = g;
    }
    if (b < min) {
        min = b;
    }
    v = max;
    // Black has no saturation to compute; the division by max below would be 0 / 0.
    if (max == 0.0) {
        h = 0.0;
        s = 0.0;
        return;
    }
    const double d = max - min;
    s = d / max;
    // A grey has no hue, and d is the divisor of each hue formula.
    if (d == 0.0) {
        h = 0.0;
        s = 0.0;
        return;
    }
    if (r == max) {
        h = (g - b) / d;
    } else if (g == max) {
        h = 2.0 + (b - r) / d;
    } else {
        h = 4.0 + (r - g) / d;
    }
    h = h * 60.0;
    // Reds with more blue than green come out negative: (1, 0, 0.5) gives -30, which becomes 330.
    if (h < 0) {
        h = h + 360.0;
    }
}

void ZelColor::fromHsv(double h, double s, double v) {
    if (s == 0.0) {
        red() = v;
        green() = v;
        blue() = v;
        return;
    }
    const double e = h * 0.016666666666666666;
    const double sector = std::floor(e);
    // Sectors outside 0..4 share the last row; testing the double keeps huge or NaN hues
    // away from an undefined conversion to int.
    const int i = sector >= 0.0 && sector <= 4.0 ? static_cast<int>(sector) : 5;
    const double f = e - sector;
    // p is the lowest channel, q falls and t rises across the sector. For h = 90, s = 1, v = 1 the
    // sector is 1 and f = 0.5, so p = 0 and q = 0.5, and case 1 yields (0.5, 1, 0).
    const double p = v * (1 - s);
    const double q = v * (1 - s * f);
    const double t = v * (1 - s * (1 - f));
    switch (i) {
    case 0:
        red() = v, green() = t, blue() = p;
        break;
    case 1:
        red() = q, green() = v, blue() = p;
        break;
    case 2:
        red() = p, green() = v, blue() = t;
        break;
    case 3:
        red() = p, green() = q, blue() = v;
        break;
    case 4:
        red() = t, green() = p, blue() = v;
        break;
    default:
        red() = v, green() = p, blue() = q;
        break;
    }
}

ZelColor operator*(const ZelColor& c, double s) {
    return ZelColor(c.red() * s, c.green() * s, c.blue() * s, c.alpha() * s);
}

ZelColor operator+(const ZelColor& a, const ZelColor& b) {
    return ZelColor(a.red() + b.red(), a.green() + b.green(), a.blue() + b.blue(),
                    a.alpha() + b.alpha());
}

ZelColor lerp(const ZelColor& a, const ZelColor& b, double u) {
    return a * (1 - u) + b * u;
}
