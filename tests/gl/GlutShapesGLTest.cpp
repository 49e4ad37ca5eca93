// The GLUT solids drawn into a real context: each draws under its
// transformation and colour, filled or as a wire frame, whatever its visible
// flag says; the cylinder's caps face outward.
#include "app/GlutShapes.h"
#include "foundation/ZelMatrix.h"
#include "tests/support/GLTestContext.h"

#include <GL/gl.h>

#include <memory>
#include <vector>

namespace {

// Pixels of the back buffer that are not black.
int litPixels() {
    // Three bytes per pixel and no row padding: 300 x 300 x 3 gives 270000 bytes, which the read
    // below must not exceed.
    std::vector<unsigned char> pixels(GLTest::windowWidth * GLTest::windowHeight * 3);
    // With the default alignment of 4, OpenGL pads rows whose byte length is not a multiple of
    // four. A row of 300 pixels is 900 bytes and needs no padding, but another window width could
    // overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, GLTest::windowWidth, GLTest::windowHeight, GL_RGB, GL_UNSIGNED_BYTE,
                 pixels.data());
    int lit = 0;
    // The || yields 0 or 1, so a pixel counts once however many channels are lit: (0, 255, 128)
    // adds 1.
    for (size_t i = 0; i < pixels.size(); i += 3)
        lit += pixels[i] || pixels[i + 1] || pixels[i + 2];
    return lit;
}

// Depth is cleared with colour, so that where depth testing is on an earlier shape cannot hide the
// next one.
void clear() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

using GlutShapesGLTest = GLTest;

} // namespace

TEST_F(GlutShapesGLTest, EverySolidDrawsFilledOrAsAWireFrame) {
    using Make = std::unique_ptr<ZelShape> (*)(bool);
    // Lambdas without captures convert to plain function pointers, which lets one array build
    // shapes of different classes.
    const Make makers[] = {
        [](bool s) -> std::unique_ptr<ZelShape> {
            return std::make_unique<GlutSphere>(s, 2.0, 16, 12);
        },
        [](bool s) -> std::unique_ptr<ZelShape> { return std::make_unique<GlutCube>(s, 3.0); },
        [](bool s) -> std::unique_ptr<ZelShape> {
            return std::make_unique<GlutCone>(s, 2.0, 2.0, 16, 4);
        },
        [](bool s) -> std::unique_ptr<ZelShape> {
            return std::make_unique<GlutTorus>(s, 0.6, 1.4, 12, 16);
        },
        [](bool s) -> std::unique_ptr<ZelShape> { return std::make_unique<GlutDodecahedron>(s); },
        [](bool s) -> std::unique_ptr<ZelShape> { return std::make_unique<GlutOctahedron>(s); },
        [](bool s) -> std::unique_ptr<ZelShape> { return std::make_unique<GlutTetrahedron>(s); },
        [](bool s) -> std::unique_ptr<ZelShape> { return std::make_unique<GlutIcosahedron>(s); },
        [](bool s) -> std::unique_ptr<ZelShape> { return std::make_unique<GlutTeapot>(s, 1.5); },
        [](bool s) -> std::unique_ptr<ZelShape> {
            return std::make_unique<GlutCylinder>(s, 1.5, 1.0, 16, 2, 2);
        },
    };
    for (size_t i = 0; i < sizeof makers / sizeof makers[0]; ++i) {
        SCOPED_TRACE(i);
        // Indexed by the bool itself: lit[0] is the wire frame's count, lit[1] the solid's.
        int lit[2];
        for (bool solid : {false, true}) {
            std::unique_ptr<ZelShape> shape = makers[i](solid);
            // Scaled down into the unit view volume; invisible shapes draw all the
            // same.
            shape->transformation() = matrixScale(0.3);
            shape->color() = ZelColor(0.0, 1.0, 0.5, 1.0);
            shape->visible() = false;
            clear();
            shape->draw();
            lit[solid] = litPixels();
            // Drawing leaves the shape's colour current, so it can be queried afterwards. Green
            // 1.0 and blue 0.5 differ, so swapped channels would show.
            GLdouble current[4];
            glGetDoublev(GL_CURRENT_COLOR, current);
            EXPECT_NEAR(current[1], 1.0, 1e-6);
            EXPECT_NEAR(current[2], 0.5, 1e-6);
            GLdouble modelView[16];
            glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
            // Element 0 is the x scale: it would read 0.3 if draw() left its transformation on the
            // matrix.
            EXPECT_EQ(modelView[0], 1.0);
        }
        EXPECT_GT(lit[false], 50);
        // A shape that ignored its solid flag would give two equal counts and fail here.
        EXPECT_GT(lit[true], lit[false] + 500);
    }
}

TEST_F(GlutShapesGLTest, InheritingShapesTakeTheCurrentColour) {
    GlutCube cube(true, 1.0);
    // Red is the colour that must not appear; the blue set below has to win.
    cube.color() = ZelColor(1.0, 0.0, 0.0, 1.0);
    cube.inheritColor() = true;
    glColor3d(0.0, 0.0, 1.0);
    clear();
    cube.draw();
    // Tolerance: exact, the colour is flat and unlit.
    EXPECT_EQ(colorDistance(readPixel(150, 150), Rgb{0, 0, 255}), 0);
}

TEST_F(GlutShapesGLTest, SolidCylinderCapsFaceOutwardAndTheWireHasNone) {
    // With back faces culled, a cap wound the wrong way round disappears and leaves the middle
    // black.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Seen along its axis, the wall is edge-on: only a cap can cover the middle.
    for (double tilt : {0.0, 180.0}) {
        SCOPED_TRACE(tilt);
        for (bool solid : {true, false}) {
            GlutCylinder cylinder(solid, 0.5, 0.5, 24, 1, 2);
            cylinder.color() = ZelColor(1.0, 1.0, 0.0, 1.0);
            // The half turn about x swaps the ends, so each cap faces the viewer once.
            cylinder.transformation() =
                matrixTranslate(ZelVector(0, 0, -0.25)) * matrixRotate(vectorX, tilt);
            clear();
            cylinder.draw();
            const Rgb middle = readPixel(150, 150);
            if (solid)
                EXPECT_EQ(colorDistance(middle, Rgb{255, 255, 0}), 0);
            else
                EXPECT_EQ(colorDistance(middle, Rgb{0, 0, 0}), 0);
        }
    }
    // Culling belongs to the context rather than to the shapes, so it is switched off again here.
    glDisable(GL_CULL_FACE);
}
