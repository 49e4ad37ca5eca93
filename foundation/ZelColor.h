// Foundation layer: RGBA colour of doubles (never clamped) with HSV conversion and transfer to
// OpenGL as current, clear, material or light colour. A literal type, so colour constants can
// be constant-initialised.
#pragma once

#include "foundation/ZelVector.h"

#include <GL/gl.h>
#include <type_traits>

class ZelColor {
public:
    constexpr ZelColor() : rgbValue(0.0, 0.0, 0.0), alphaValue(1.0) {}
    constexpr ZelColor(double red, double green, double blue, double alpha)
        : rgbValue(red, green, blue), alphaValue(alpha) {}
    // Unscaled: 1 is full intensity, 255 is 255.0.
    constexpr ZelColor(int red, int green, int blue, int alpha)
        : rgbValue(red, green, blue), alphaValue(alpha) {}
    // Mixed integer and floating arguments such as (1.0, 0, 0, 1) would otherwise be ambiguous
    // between the two constructors above; they convert without scaling as well.
    template <typename R, typename G, typename B, typename A,
              typename = std::enable_if_t<std::is_arithmetic_v<R> && std::is_arithmetic_v<G> &&
                                          std::is_arithmetic_v<B> && std::is_arithmetic_v<A> &&
                                          !(std::is_same_v<R, int> && std::is_same_v<G, int> &&
                                            std::is_same_v<B, int> && std::is_same_v<A, int>)>>
    constexpr ZelColor(R red, G green, B blue, A alpha)
        : rgbValue(static_cast<double>(red), static_cast<double>(green), static_cast<double>(blue)),
          alphaValue(static_cast<double>(alpha)) {}
    constexpr ZelColor(const ZelVector& rgb, double alpha = 1.0)
        : rgbValue(rgb), alphaValue(alpha) {}

    double& red() { return rgbValue.x(); }
    double& green() { return rgbValue.y(); }
    double& blue() { return rgbValue.z(); }
    double& alpha() { return alphaValue; }
    constexpr double red() const { return rgbValue.x(); }
    constexpr double green() const { return rgbValue.y(); }
    constexpr double blue() const { return rgbValue.z(); }
    constexpr double alpha() const { return alphaValue; }
    ZelVector& rgb() { return rgbValue; }
    constexpr const ZelVector& rgb() const { return rgbValue; }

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
    ZelVector rgbValue;
    double alphaValue;
};

// All four components, alpha included.
ZelColor operator*(const ZelColor& c, double s);
ZelColor operator+(const ZelColor& a, const ZelColor& b);
// a * (1 - u) + b * u; u is not clamped.
ZelColor lerp(const ZelColor& a, const ZelColor& b, double u);
