/*
 * Sends colours and a matrix to OpenGL and reads back the state they set or the pixels they paint.
 * Values such as 0.25 survive a trip through float and are compared directly, while material and
 * light values go through narrowed() first. The clear-colour, material and light tests end by
 * setting a plain colour again, so the order of their last lines matters.
 */
#include "foundation/ZelColor.h"
#include "foundation/ZelMatrix.h"
#include "foundation/ZelVector.h"
#include "tests/support/GLTestContext.h"

#include <GL/gl.h>

using ColorGLTest = GLTest;

namespace {

// What a float round trip makes of a double.
double narrowed(double value) {
    // 0.5 comes back unchanged, while 0.1 comes back as about 0.1000000015.
    return static_cast<double>(static_cast<float>(value));
}

void expectNarrowed(const ZelColor& actual, const ZelColor& sent) {
    EXPECT_EQ(actual.red(), narrowed(sent.red()));
    EXPECT_EQ(actual.green(), narrowed(sent.green()));
    EXPECT_EQ(actual.blue(), narrowed(sent.blue()));
    EXPECT_EQ(actual.alpha(), narrowed(sent.alpha()));
}

} // namespace

TEST_F(ColorGLTest, CurrentColour) {
    ZelColor(0.25, 0.5, 0.75, 0.125).glColor();
    GLdouble current[4];
    glGetDoublev(GL_CURRENT_COLOR, current);
    EXPECT_EQ(current[0], 0.25);
    EXPECT_EQ(current[1], 0.5);
    EXPECT_EQ(current[2], 0.75);
    EXPECT_EQ(current[3], 0.125);
}

TEST_F(ColorGLTest, ClearColourFillsTheBuffer) {
    ZelColor(1.0, 0.0, 0.5, 1.0).glClearColor();
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(clear[0], 1.0f);
    EXPECT_EQ(clear[2], 0.5f);
    glClear(GL_COLOR_BUFFER_BIT);
    const Rgb pixel = readPixel(10, 10);
    EXPECT_EQ(pixel.red, 255);
    EXPECT_EQ(pixel.green, 0);
    // 0.5 of 255 lies between 127 and 128.
    EXPECT_NEAR(pixel.blue, 128, 1);
    ZelColor().glClearColor();
}

TEST_F(ColorGLTest, MaterialRoundTripIsNarrowedToFloat) {
    const ZelColor sent(0.1, 0.2, 0.3, 0.4);
    sent.glMaterial(GL_FRONT, GL_DIFFUSE);
    // Starts at 9.0, so a component that glGetMaterial leaves unwritten fails the comparison.
    ZelColor back(9.0, 9.0, 9.0, 9.0);
    back.glGetMaterial(GL_FRONT, GL_DIFFUSE);
    expectNarrowed(back, sent);
    EXPECT_NE(back.red(), 0.1);

    ZelColor(0.0, 0.0, 0.0, 1.0).glMaterial(GL_FRONT, GL_DIFFUSE);
}

TEST_F(ColorGLTest, LightRoundTripIsNotClamped) {
    // Clamping to the range 0 to 1 would turn 2.5 into 1 and -0.5 into 0.
    const ZelColor sent(2.5, -0.5, 0.3, 1.0);
    sent.glLight(GL_LIGHT1, GL_SPECULAR);
    ZelColor back;
    back.glGetLight(GL_LIGHT1, GL_SPECULAR);
    expectNarrowed(back, sent);

    ZelColor(0.0, 0.0, 0.0, 1.0).glLight(GL_LIGHT1, GL_SPECULAR);
}

TEST_F(ColorGLTest, VertexAndMatrixTransfers) {
    glMatrixMode(GL_MODELVIEW);
    matrixTranslate(ZelVector(0.5, 0.25, 0)).glMultMatrix();
    GLdouble modelView[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    // OpenGL keeps matrices column by column, so the translation sits in elements 12 to 14.
    EXPECT_EQ(modelView[12], 0.5);
    EXPECT_EQ(modelView[13], 0.25);
    EXPECT_EQ(modelView[0], 1.0);

    // A point at the origin lands at 3/4 and 5/8 of the window.
    glPointSize(3);
    ZelColor(0.0, 1.0, 0.0, 1.0).glColor();
    glBegin(GL_POINTS);
    vector0.glVertex();
    glEnd();
    glPointSize(1);
    // x is (0.5 + 1) / 2 * 300 = 225 and y is (0.25 + 1) / 2 * 300 = 187.5. Without the matrix the
    // point would land at (150, 150).
    EXPECT_EQ(readPixel(225, 187).green, 255);
    EXPECT_EQ(readPixel(150, 150).green, 0);
}
