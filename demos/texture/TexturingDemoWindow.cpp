#include "demos/texture/TexturingDemoWindow.h"

#include "demos/texture/CubeTextures.h"
#include "foundation/ZelVector.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <iterator>
#include <type_traits>

void drawTexturedFace(ZelTexture& texture, const ZelMatrix& matrix) {
    glPushMatrix();
    matrix.glMultMatrix();
    texture.bind();
    // Counter-clockwise seen from outside, so culling keeps it while it faces the viewer.
    glBegin(GL_QUADS);
    glNormal3d(0, 0, 1);
    glTexCoord2d(0, 0);
    glVertex3d(-1, -1, 1);
    glTexCoord2d(1, 0);
    glVertex3d(1, -1, 1);
    glTexCoord2d(1, 1);
    glVertex3d(1, 1, 1);
    glTexCoord2d(0, 1);
    glVertex3d(-1, 1, 1);
    glEnd();
    glPopMatrix();
}

TexturingDemoWindow::TexturingDemoWindow(int width, int height, int x, int y, unsigned displayMode)
    : GlutWindow("ZEL Texturing Demo", width, height, x, y, displayMode),
      background(&texture[6], true, false) {}

TexturingDemoWindow::~TexturingDemoWindow() {}

void TexturingDemoWindow::opened() {
    glDisable(GL_DITHER);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glScaled(0.5, 0.5, 0.5);
    stopwatch.start();
    setIdle(true);
    glRotatef(45, 1, 0, 0);
    static_assert(std::size(cubeTextures) == std::extent_v<decltype(texture)>);
    for (std::size_t i = 0; i < std::size(texture); ++i)
        texture[i].init(cubeTextures[i], cubeTextureSizes[i], true);
}

void TexturingDemoWindow::closed() {
    for (ZelTexture& image : texture)
        image.init(nullptr, true);
}

void TexturingDemoWindow::display() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Without depth test: the background writes no depth and leaves the colour white.
    background.draw();
    glEnable(GL_TEXTURE_2D);
    // matrixRotate turns opposite to glRotated: +90 about Y carries the +Z face to -X.
    drawTexturedFace(texture[0], ZelMatrix());
    drawTexturedFace(texture[1], matrixRotate(vectorY, 90));
    drawTexturedFace(texture[4], matrixRotate(vectorY, 180));
    drawTexturedFace(texture[2], matrixRotate(vectorY, 270));
    drawTexturedFace(texture[3], matrixRotate(vectorX, 90));
    drawTexturedFace(texture[5], matrixRotate(vectorX, -90));
}

void TexturingDemoWindow::idle() {
    // The turns accumulate after the tilt: the cube turns about its own tilted Y axis.
    glRotated(stopwatch.elapsed() * 30, 0, 1, 0);
    stopwatch.start();
    postRedisplay();
}

void TexturingDemoWindow::reshape(int newWidth, int newHeight) {
    GlutWindow::reshape(newWidth, newHeight);
    if (newWidth == 0 || newHeight == 0)
        return;
    const double aspect = static_cast<double>(newWidth) / newHeight;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(-aspect, aspect, -1, 1);
    glMatrixMode(GL_MODELVIEW);
}
