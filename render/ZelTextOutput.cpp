#include "render/ZelTextOutput.h"

#include "foundation/TextHelpers.h"

#include <GL/gl.h>

ZelTextOutput::ZelTextOutput(ZelFont& font, const ZelViewport& viewport)
    : font_(&font), viewport_(&viewport) {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glPushAttrib(GL_VIEWPORT_BIT);
    viewport_->set();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // y runs downwards, so that raster position (0, 0) is the rectangle's top row. An empty
    // rectangle (an unloaded font's text) has no projection; glOrtho would only raise an error.
    if (viewport_->width() > 0 && viewport_->height() > 0)
        glOrtho(0, viewport_->width(), viewport_->height() - 1, -1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRasterPos2i(0, 0);
}

ZelTextOutput::~ZelTextOutput() {
    glPopAttrib();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void ZelTextOutput::print(const std::wstring& text) {
    std::wstring lines;
    removeCarriageReturns(lines, text);
    size_t start = 0;
    for (;;) {
        size_t end = lines.find(L'\n', start);
        if (end == std::wstring::npos) {
            font_->print(lines.substr(start));
            return;
        }
        font_->print(lines.substr(start, end - start));
        start = end + 1;
    }
}

void ZelTextOutput::print(const std::string& text) {
    std::wstring wide;
    toWide(wide, text);
    print(wide);
}
