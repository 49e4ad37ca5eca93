// Foundation layer: RGBA colour of doubles (never clamped) with HSV conversion and transfer to
// OpenGL as current, clear, material or light colour. A literal type, so colour constants can
// be constant-initialised.
#pragma once

#include "foundation/ZelVector.h"

#include <GL/gl.h>
#include <type_traits>

class ZelColor {
public:
    constexpr ZelColor() : rgb_(0.0, 0.0, 0.0), alpha_(1.0) {}
    constexpr ZelColor(double red, double green, double blue, double alpha)
        : rgb_(red, green, blue), alpha_(alpha) {}
    // Unscaled: 1 is full intensity, 255 is 255.0.
    constexpr ZelColor(int red, int green, int blue, int alpha)
        : rgb_(red, green, blue), alpha_(alpha) {}
    // Mixed integer and floating arguments such as (1.0, 0, 0, 1) would otherwise be ambiguous
    // between the two constructors above; they convert without scaling as well.
    template <typename R, typename G, typename B, typename A,
              typename = std::enable_if_t<std::is_arithmetic_v<R> && std::is_arithmetic_v<G> &&
                                          std::is_arithmetic_v<B> && std::is_arithmetic_v<A> &&
                                          !(std::is_same_v<R, int> && std::is_same_v<G, int> &&
                                            std::is_same_v<B, int> && std::is_same_v<A, int>)>>
    constexpr ZelColor(R red, G green, B blue, A alpha)
        : rgb_(static_cast<double>(red), static_cast<double>(green), static_cast<double>(blue)),
          alpha_(static_cast<double>(alpha)) {}
    constexpr ZelColor(const ZelVector& rgb, double alpha = 1.0) : rgb_(rgb), alpha_(alpha) {}

    double& red() { return rgb_.x(); }
    double& green() { return rgb_.y(); }
    double& blue() { return rgb_.z(); }
    double& alpha() { return alpha_; }
    constexpr double red() const { return rgb_.x(); }
    constexpr double green() const { return rgb_.y(); }
    constexpr double blue() const { return rgb_.z(); }
    constexpr double alpha() const { return alpha_; }
    ZelVector& rgb() { return rgb_; }
    constexpr const ZelVector& rgb() const { return rgb_; }

    void glColor() const;
    void glClearColor() const;
    void glMaterial(GLenum face, GLenum pname) const;
    void glGetMaterial(GLenum face, GLenum pname);
    void glLight(GLenum light, GLenum pname) const;
    void glGetLight(GLenum light, GLenum pname);

    // Hue in degrees [0, 360), saturation and value; alpha plays no part.
    void toHsv(double& h, double& s, double& v) const;
    // The hue is not wrapped: 300 up to 360, and anything outside [0, 360), take the last
    // sector. Alpha stays as it is.
    void fromHsv(double h, double s, double v);

private:
    ZelVector rgb_;
    double alpha_;
};

// All four components, alpha included.
ZelColor operator*(const ZelColor& c, double s);
ZelColor operator+(const ZelColor& a, const ZelColor& b);
// a * (1 - u) + b * u; u is not clamped.
ZelColor lerp(const ZelColor& a, const ZelColor& b, double u);
