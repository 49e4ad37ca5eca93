/*
 * Draws one textured polygon in a temporary projection where a unit is a window pixel. The OpenGL
 * viewport is fetched at each draw, so a tiled polygon follows its size. Enable flags and both
 * matrices are put back at the end, while the texture stays bound and the matrix mode is left at
 * model-view.
 */
#include "render/ZelTextureViewport.h"

#include "render/ZelViewport.h"

#include <GL/gl.h>

ZelTextureViewport::ZelTextureViewport(ZelTexture* texture, bool tile, bool blend)
    : ZelShape(true), texture_(texture), tile_(tile), blend_(blend) {
    color() = ZelColor(1.0, 1.0, 1.0, 1.0);
}

ZelTextureViewport::~ZelTextureViewport() = default;

void ZelTextureViewport::draw() {
    // A raw upload keeps no size: there is nothing to place or repeat.
    if (!texture_ || texture_->id() == 0 || texture_->width() <= 0 || texture_->height() <= 0)
        return;
    ZelViewport viewport(true);
    if (viewport.width() == 0 || viewport.height() == 0)
        return;
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    if (blend_) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    // With GL_MODULATE the colour tints the texture.
    applyColor();
    texture_->bind();

    const double w = viewport.width(), h = viewport.height();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, w, 0, h, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    double right = texture_->width(), top = texture_->height(), s = 1, t = 1;
    if (tile_) {
        // The image repeats at its own pixel size from the lower-left corner.
        right = w;
        top = h;
        // Texture coordinates past 1 repeat the image when its wrap mode is GL_REPEAT: a viewport
        // 640 wide and a texture 256 wide give s = 2.5.
        s = w / texture_->width();
        t = h / texture_->height();
    }
    glBegin(GL_POLYGON);
    glTexCoord2d(0, 0);
    glVertex2d(0, 0);
    glTexCoord2d(s, 0);
    glVertex2d(right, 0);
    glTexCoord2d(s, t);
    glVertex2d(right, top);
    glTexCoord2d(0, t);
    glVertex2d(0, top);
    glEnd();

    // Pops act on the current matrix mode, so model-view, still selected here, goes first.
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}
