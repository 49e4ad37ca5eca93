// The texture program's window in the test's context without GLUT's loop: the cube's set-up in
// opened, the turn by wall time in idle and the aspect-keeping projection of reshape.
#include "demos/texture/TexturingDemoWindow.h"
#include "tests/support/GLTestContext.h"

#include <GL/freeglut.h>

#include <array>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
const double pi = 3.14159265358979323846;

std::array<double, 16> matrix(GLenum which) {
    std::array<double, 16> m{};
    glGetDoublev(which, m.data());
    return m;
}

// The turn about Y under the tilt: opened leaves 0.5 x (45 degrees about X), idle multiplies
// rotations about Y onto it, so element 0 is 0.5 cos(angle) and element 8 is 0.5 sin(angle).
double turnDegrees() {
    const std::array<double, 16> m = matrix(GL_MODELVIEW_MATRIX);
    return std::atan2(m[8], m[0]) * 180 / pi;
}

double secondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

class TexturingDemoWindowGLTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        glPushAttrib(GL_ALL_ATTRIB_BITS);
    }
    void TearDown() override {
        // GLUT's idle callback goes again with the window's idle count.
        window_.setIdle(false);
        window_.closed();
        glPopAttrib();
        GLTest::TearDown();
    }

    TexturingDemoWindow window_{450, 450, 10, 10, GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL};
};

} // namespace

TEST_F(TexturingDemoWindowGLTest, OpenedTiltsAHalfSizeCubeAndCullsBackFaces) {
    window_.opened();
    const std::array<double, 16> m = matrix(GL_MODELVIEW_MATRIX);
    const double c = 0.5 * std::sqrt(0.5);
    // Columns: X stays, Y and Z turn 45 degrees about X, everything at half size.
    const std::array<double, 16> expected = {0.5, 0, 0, 0, 0, c, c, 0, 0, -c, c, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m[i], expected[i], 1e-6) << i;
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    GLint culled = 0;
    glGetIntegerv(GL_CULL_FACE_MODE, &culled);
    EXPECT_EQ(culled, GL_BACK);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_DITHER));
    EXPECT_TRUE(window_.getIdle());
}

TEST_F(TexturingDemoWindowGLTest, IdleTurnsThirtyDegreesPerSecondOfWallTime) {
    // The watch starts inside opened and restarts inside idle: each turn's time lies between
    // the clock readings around those calls (plus the watch's millisecond).
    const Clock::time_point beforeOpened = Clock::now();
    window_.opened();
    const Clock::time_point afterOpened = Clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const Clock::time_point beforeFirst = Clock::now();
    window_.idle();
    const Clock::time_point afterFirst = Clock::now();
    const double first = turnDegrees();
    EXPECT_GE(first, 30 * (secondsBetween(afterOpened, beforeFirst) - 0.001));
    EXPECT_LE(first, 30 * (secondsBetween(beforeOpened, afterFirst) + 0.001));
    EXPECT_GE(first, 15 - 0.03) << "half a second turns 15 degrees";

    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const Clock::time_point beforeSecond = Clock::now();
    window_.idle();
    const Clock::time_point afterSecond = Clock::now();
    const double second = turnDegrees() - first;
    EXPECT_GE(second, 30 * (secondsBetween(afterFirst, beforeSecond) - 0.001));
    EXPECT_LE(second, 30 * (secondsBetween(beforeFirst, afterSecond) + 0.001));
    EXPECT_GE(second, 0.3 - 0.03) << "10 ms turn 0.3 degrees";
}

TEST_F(TexturingDemoWindowGLTest, ReshapeKeepsTheAspectAndIgnoresAZeroSize) {
    window_.reshape(900, 450);
    std::array<double, 16> p = matrix(GL_PROJECTION_MATRIX);
    // x from -2 to 2, y and depth from -1 to 1.
    EXPECT_DOUBLE_EQ(p[0], 0.5);
    EXPECT_DOUBLE_EQ(p[5], 1.0);
    EXPECT_DOUBLE_EQ(p[10], -1.0);
    EXPECT_DOUBLE_EQ(p[12], 0.0);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 900);
    EXPECT_EQ(viewport[3], 450);

    for (const std::array<int, 2>& size : {std::array<int, 2>{300, 0}, {0, 300}, {0, 0}}) {
        window_.reshape(size[0], size[1]);
        EXPECT_EQ(matrix(GL_PROJECTION_MATRIX), p) << size[0] << " x " << size[1];
    }
    window_.reshape(300, 600);
    p = matrix(GL_PROJECTION_MATRIX);
    EXPECT_DOUBLE_EQ(p[0], 2.0);
    EXPECT_DOUBLE_EQ(p[5], 1.0);
}
