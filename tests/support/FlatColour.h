// For OpenGL tests of flat colours: a pixel taken as black, red, green, blue, white or another
// colour, with a tolerance of 55 in each channel.
#pragma once

#include "tests/support/GLTestContext.h"

enum class Colour { black, red, green, blue, white, other };

inline Colour classify(const Rgb& pixel) {
    const bool r = pixel.red > 200, g = pixel.green > 200, b = pixel.blue > 200;
    const bool dark = pixel.red < 50 && pixel.green < 50 && pixel.blue < 50;
    if (dark)
        return Colour::black;
    if (r && g && b)
        return Colour::white;
    if (r && pixel.green < 50 && pixel.blue < 50)
        return Colour::red;
    if (g && pixel.red < 50 && pixel.blue < 50)
        return Colour::green;
    if (b && pixel.red < 50 && pixel.green < 50)
        return Colour::blue;
    return Colour::other;
}

class FlatColourGLTest : public GLTest {
protected:
    // The colour of a pixel of the back buffer, y counted from the bottom.
    static Colour at(int x, int y) { return classify(readPixel(x, y)); }
};
