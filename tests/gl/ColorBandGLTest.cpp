// The note program's colour band drawn across the 300 x 300 test window in the identity
// projection: centre colour on its centre line, fading to the edge colour at its borders.
#include "demos/note/ColorBand.h"
#include "foundation/NamedColors.h"
#include "tests/support/GLTestContext.h"

#include <GL/gl.h>

namespace {

class ColorBandGLTest : public GLTest {
protected:
    // Red channel of a pixel row's middle and its two ends; the tolerance is 3 of 255.
    static void expectRow(int y, int redValue) {
        for (const int x : {0, 150, 299}) {
            const Rgb pixel = readPixel(x, y);
            EXPECT_NEAR(pixel.red, redValue, 3) << x << ", " << y;
            EXPECT_EQ(pixel.green, 0) << x << ", " << y;
            EXPECT_EQ(pixel.blue, 0) << x << ", " << y;
        }
    }
};

} // namespace

TEST_F(ColorBandGLTest, FadesFromTheCentreLineToTheEdgeColourAcrossTheWidth) {
    glShadeModel(GL_SMOOTH);
    ColorBand band(red * 0.4, red);
    band.halfWidth() = 0.5;
    band.draw();
    // y = 0 lies between rows 149 and 150, the borders at rows 75 and 225.
    expectRow(150, 254);
    expectRow(149, 254);
    expectRow(112, 178); // halfway to the lower border
    expectRow(187, 178); // and to the upper one
    expectRow(75, 103);
    expectRow(224, 103);
    expectRow(74, 0);
    expectRow(225, 0);

    glClear(GL_COLOR_BUFFER_BIT);
    band.y() = 0.5;
    band.halfWidth() = 0.25;
    band.draw();
    expectRow(224, 254);
    expectRow(150, 0);
    expectRow(188, 106);
    expectRow(261, 104);
    expectRow(186, 0);
    expectRow(263, 0);
}
