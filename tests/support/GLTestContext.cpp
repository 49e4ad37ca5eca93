/*
 * Creates one GLUT window for the whole process and brings OpenGL to a known state before each
 * test. The window and its context are made on the first suite set-up with a display and then
 * shared, so state that SetUp does not reset carries over between tests. Pixels are read from the
 * back buffer, without a buffer swap.
 */
#include "tests/support/GLTestContext.h"

#include <GL/freeglut.h>

#include <cstdlib>

namespace {

// freeglut ends the program when it must redraw a window that has no display callback.
void displayNothing() {}

void makeContextOnce() {
    // Each suite calls this, but glutInit may run only once in a process.
    static bool made = false;
    if (made)
        return;
    made = true;
    static char name[] = "gl_tests";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowSize(GLTest::windowWidth, GLTest::windowHeight);
    glutInitWindowPosition(0, 0);
    glutCreateWindow("gl_tests");
    glutDisplayFunc(displayNothing);
    // No main loop runs here, so a few rounds of events are handled by hand to let the window
    // appear.
    for (int i = 0; i < 5; ++i)
        glutMainLoopEvent();
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);
}

} // namespace

void GLTest::SetUpTestSuite() {
    if (std::getenv("DISPLAY"))
        makeContextOnce();
}

void GLTest::SetUp() {
    // Checked in each test, not for the suite: a suite's set-up failure counts its tests as
    // skipped, and the run would pass without a display.
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "OpenGL tests need an X display (./test.sh)";
    // Errors left over from before would otherwise be blamed on this test by TearDown.
    while (glGetError() != GL_NO_ERROR) {
    }
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glViewport(0, 0, windowWidth, windowHeight);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GLTest::TearDown() {
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

Rgb GLTest::readPixel(int x, int y) {
    unsigned char pixel[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return {pixel[0], pixel[1], pixel[2]};
}

ImageFile GLTest::readWindow() {
    ImageFile image;
    image.width = windowWidth;
    image.height = windowHeight;
    image.channels = 3;
    image.pixels.resize(static_cast<size_t>(windowWidth) * windowHeight * 3);
    const size_t rowLength = static_cast<size_t>(windowWidth) * 3;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // OpenGL counts rows from the bottom: picture row 0 is read from OpenGL row 299.
    for (int row = 0; row < windowHeight; ++row)
        glReadPixels(0, windowHeight - 1 - row, windowWidth, 1, GL_RGB, GL_UNSIGNED_BYTE,
                     image.pixels.data() + row * rowLength);
    return image;
}
