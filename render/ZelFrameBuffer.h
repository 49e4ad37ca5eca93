// Rendering layer: copies of one buffer of the current window (colour, depth or stencil) taken
// from the current viewport, drawn back and written as PPM, TGA or PNG. The screenshots use them.
#pragma once

#include "render/ZelViewport.h"

#include <GL/gl.h>

#include <iosfwd>
#include <string>

// The captured rectangle; each kind of buffer adds its pixels, bottom row first as OpenGL reads.
class ZelFrameBuffer {
public:
    // Fetches the current viewport; needs a current context.
    ZelFrameBuffer();

    // Copies the buffer of the current viewport into memory.
    virtual void read() = 0;
    // Draws the copy at the lower-left corner of the current viewport.
    virtual void draw() = 0;
    virtual void writePpm(std::ostream& os) = 0;
    virtual void writeTga(std::ostream& os) = 0;
    virtual void writePng(std::ostream& os) = 0;
    virtual ~ZelFrameBuffer();

    int x() const { return viewport.x(); }
    int y() const { return viewport.y(); }
    int width() const { return viewport.width(); }
    int height() const { return viewport.height(); }
    unsigned int pixels() const;

protected:
    // Takes the current viewport when it moved or the buffer is empty, sizing the buffer anew.
    void fetchViewport(std::string& buffer, unsigned bytesPerPixel);

    ZelViewport viewport;
};

// The colour buffer as RGB bytes.
class ZelFrameBufferRGB : public ZelFrameBuffer {
public:
    ZelFrameBufferRGB();

    void read() override;
    void draw() override;
    void writePpm(std::ostream& os) override;
    void writeTga(std::ostream& os) override;
    void writePng(std::ostream& os) override;
    ~ZelFrameBufferRGB() override;

    std::string& buffer() { return buffer_; }

private:
    std::string buffer_;
};

// The depth that depth screenshots show as full white: a little under the largest depth,
// 0xFFFFFFFF, so that every depth from it up to the far plane is white.
constexpr unsigned int whiteDepth = 0xFFFFE500u;

// The depth buffer, one Element a pixel; built for <unsigned int, GL_UNSIGNED_INT>.
template <class Element, GLenum type> class ZelFrameBufferZ : public ZelFrameBuffer {
public:
    ZelFrameBufferZ();

    void read() override;
    void draw() override;
    // Grey P5 image of toGrey.
    void writePpm(std::ostream& os) override;
    // Each depth packed into three bytes: coarse value and two fractional steps of 255.
    void writeTga(std::ostream& os) override;
    // Grey PNG of toGrey.
    void writePng(std::ostream& os) override;
    ~ZelFrameBufferZ() override;

    // The depth that maps to full white.
    Element maxDepth() const { return whiteDepth; }
    // One grey byte a pixel: 0 black, maxDepth() and above white.
    void toGrey(std::string& out) const;

    std::string& buffer() { return buffer_; }

private:
    std::string buffer_;
};

// The stencil buffer, one Element a pixel; built for <unsigned char, GL_UNSIGNED_BYTE>.
template <class Element, GLenum type> class ZelFrameBufferStencil : public ZelFrameBuffer {
public:
    ZelFrameBufferStencil();

    void read() override;
    // Writes every stencil bit.
    void draw() override;
    // Grey P5 image of the stencil values as they are.
    void writePpm(std::ostream& os) override;
    // 24-bit image whose three channels all hold the stencil value.
    void writeTga(std::ostream& os) override;
    // Grey PNG of the stencil values.
    void writePng(std::ostream& os) override;
    ~ZelFrameBufferStencil() override;

    std::string& buffer() { return buffer_; }

private:
    std::string buffer_;
};
