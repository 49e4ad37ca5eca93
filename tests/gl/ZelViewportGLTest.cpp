/*
 * Compares viewports, the orthographic projection, the raster position and the OpenGL summary text
 * with what the context itself reports or with pixels read back. The classes and the tests meet in
 * OpenGL's own state: one side changes the viewport, matrices or raster position and the other
 * reads them. glOrtho and glTranslated multiply the current matrix, so the tests that set up a
 * pixel-sized projection need identity matrices to start from.
 */
#include "render/OpenGlInfo.h"
#include "render/ZelOrtho.h"
#include "render/ZelRasterPosition.h"
#include "render/ZelViewport.h"
#include "tests/support/GLTestContext.h"

#include <GL/gl.h>

#include <array>

namespace {

// OpenGL returns the matrix column by column, so the diagonal is at 0, 5 and 10.
std::array<double, 16> projectionMatrix() {
    std::array<double, 16> m{};
    glGetDoublev(GL_PROJECTION_MATRIX, m.data());
    return m;
}

} // namespace

using ViewportGLTest = GLTest;

TEST_F(ViewportGLTest, FetchAndSetRoundTripThroughOpenGl) {
    ZelViewport applied(10, 20, 30, 40);
    applied.set();
    ZelViewport fetched(true);
    EXPECT_FALSE(fetched != applied);
    // resize keeps the corner and reaches OpenGL at once: no set() follows, yet the query below
    // sees 50 x 60.
    fetched.resize(50, 60);
    GLint raw[4];
    glGetIntegerv(GL_VIEWPORT, raw);
    EXPECT_EQ(raw[0], 10);
    EXPECT_EQ(raw[2], 50);
    EXPECT_EQ(raw[3], 60);
}

TEST_F(ViewportGLTest, FitSpansTheShorterSideFromMinusOneToOne) {
    struct Case {
        int width, height;
        double a, b;
    };
    // The shorter side spans -1 to 1 and the longer one grows with the aspect ratio: 300 x 600
    // gives 1 across and 600 / 300 = 2 up. A zero width falls back to 1 by 1 instead of dividing
    // by zero.
    for (const Case& c : {Case{640, 480, 640.0 / 480.0, 1.0}, Case{300, 600, 1.0, 2.0},
                          Case{0, 480, 1.0, 1.0}, Case{200, 200, 1.0, 1.0}}) {
        ZelOrtho ortho;
        // fit has to replace the projection, not multiply into it: after the first case left 0.75
        // in m[0], the second expects exactly 1.
        ortho.fit(c.width, c.height);
        EXPECT_EQ(ortho.left(), -c.a);
        EXPECT_EQ(ortho.right(), c.a);
        EXPECT_EQ(ortho.bottom(), -c.b);
        EXPECT_EQ(ortho.top(), c.b);
        EXPECT_EQ(ortho.nearPlane(), -10.0);
        EXPECT_EQ(ortho.farPlane(), 10.0);
        // glOrtho's matrix: 2 / (right - left) on the diagonal, -2 / (far - near) for z.
        const auto m = projectionMatrix();
        // OpenGL keeps its matrices in float.
        EXPECT_FLOAT_EQ(m[0], 1.0 / c.a);
        EXPECT_FLOAT_EQ(m[5], 1.0 / c.b);
        EXPECT_FLOAT_EQ(m[10], -0.1);
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW);
    }
}

TEST_F(ViewportGLTest, QuadAndOutlineCoverTheirPixels) {
    glMatrixMode(GL_PROJECTION);
    // One unit becomes one pixel, so the coordinates below can be read as window pixels.
    glOrtho(0, windowWidth, 0, windowHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glTranslated(10, 10, 0);
    glColor3d(1, 0, 0);
    ZelViewport(0, 0, 20, 10).drawQuad();
    // Without this reset the second translation would add to the first and move the outline by 10
    // pixels.
    glLoadIdentity();
    glTranslated(100.375, 100.375, 0);
    glColor3d(0, 1, 0);
    ZelViewport(0, 0, 20, 10).drawOutline();
    EXPECT_EQ(readPixel(10, 10).red, 255);
    // Twenty columns from 10 end at 29 and ten rows from 10 end at 19, so 30 and 20 are the first
    // ones outside.
    EXPECT_EQ(readPixel(29, 19).red, 255);
    EXPECT_EQ(readPixel(30, 10).red, 0);
    EXPECT_EQ(readPixel(10, 20).red, 0);
    // The outline of a 20 x 10 area stays inside it.
    EXPECT_EQ(readPixel(100, 100).green, 255);
    EXPECT_EQ(readPixel(119, 109).green, 255);
    EXPECT_EQ(readPixel(120, 105).green, 0);
    EXPECT_EQ(readPixel(110, 110).green, 0);
    EXPECT_EQ(readPixel(110, 105).green, 0);
}

TEST_F(ViewportGLTest, RasterPositionReadsBack) {
    glMatrixMode(GL_PROJECTION);
    glOrtho(0, windowWidth, 0, windowHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glRasterPos2i(12, 34);
    ZelRasterPosition position(true);
    EXPECT_DOUBLE_EQ(position.x(), 12.0);
    EXPECT_DOUBLE_EQ(position.y(), 34.0);
    EXPECT_DOUBLE_EQ(position.w(), 1.0);
    // With false nothing is fetched, so y stays 0 although the current raster position is at 34.
    EXPECT_DOUBLE_EQ(ZelRasterPosition(false).y(), 0.0);
}

TEST_F(ViewportGLTest, OpenGlInfoReportsTheTestContext) {
    const std::string vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
    const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const std::string expected = "          Vendor : " + vendor + "\n" +
                                 "        Renderer : " + renderer + "\n" +
                                 "         Version : " + version + "\n" +
                                 "Double-buffering : supported.\n"
                                 "       RGBA mode : enabled.\n"
                                 "    Depth buffer : 24 bit-planes.\n"
                                 "  Stencil buffer : 8 bit-planes.";
    EXPECT_EQ(openGlInfo(), expected);
    EXPECT_EQ(intToString(-42), "-42");
}
