/*
 * Copies the viewport's pixels from an OpenGL buffer into a byte string, draws them back and hands
 * them to the image encoders. The base constructor fetches the viewport, the subclass sizes its
 * string from it, and read() brings both up to date before glReadPixels fills the string. Drawing
 * and writing use the viewport and bytes of the last read(), even if the window has changed since.
 * The colour, depth and stencil classes differ in pixel format, row alignment and the conversion
 * before encoding. Reading and drawing need a current context, while writing works from memory
 * alone.
 */
#include "render/ZelFrameBuffer.h"

#include "foundation/ImageEncoders.h"
#include "foundation/TextHelpers.h"

#include <cmath>
#include <cstring>
#include <ostream>

namespace {

// Depth to grey in one multiplication: the double nearest 255 / whiteDepth, as division of two
// exact doubles rounds to the nearest.
constexpr double depthToGrey = 255.0 / whiteDepth;

using Encoder = bool (*)(std::string&, unsigned, unsigned, const std::string&);

bool encodePng(std::string& out, unsigned width, unsigned height, const std::string& image) {
    return writePng(out, width, height, image);
}

// Encodes the image and writes it; a refused image writes nothing.
void writeEncoded(std::ostream& os, Encoder encode, int width, int height,
                  const std::string& image) {
    // No channel count is passed, so one-byte grey and three-byte colour images of equal width and
    // height differ to the encoder only in the string's size.
    std::string encoded;
    if (encode(encoded, static_cast<unsigned>(width), static_cast<unsigned>(height), image))
        writeString(os, encoded);
}

// One element of a pixel buffer; the buffer's bytes need not be aligned for it.
template <class Element> Element elementAt(const std::string& buffer, std::size_t i) {
    Element element;
    std::memcpy(&element, buffer.data() + i * sizeof(Element), sizeof(Element));
    return element;
}

void readPixels(const ZelViewport& viewport, int alignment, GLenum format, GLenum type,
                std::string& buffer) {
    // The alignment must leave rows unpadded, because the buffers hold exactly width * height
    // elements. An RGB row 5 pixels wide is 15 bytes; an alignment of 4 would stretch it to 16 and
    // write past the end. Depth can use 4, as its elements are four bytes each.
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    glReadPixels(viewport.x(), viewport.y(), viewport.width(), viewport.height(), format, type,
                 &buffer[0]);
}

// Draws at the lower-left corner of the viewport; both matrices come back as they were.
void drawPixels(const ZelViewport& viewport, int alignment, GLenum format, GLenum type,
                const std::string& buffer, bool allStencilBits) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, 0, 100);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // With an identity model-view and this projection, (-1, -1) lands exactly on the viewport's
    // lower-left corner. The point lies on the edge of the clip volume, which still counts as
    // inside; a clipped raster position would make glDrawPixels draw nothing.
    glRasterPos2f(-1, -1);
    // The stencil mask also applies to glDrawPixels, so bits masked off would keep their old
    // values instead of taking the copy's.
    if (allStencilBits)
        glStencilMask(0xFFFFFFFF);
    glDrawPixels(viewport.width(), viewport.height(), format, type, buffer.data());
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

} // namespace

ZelFrameBuffer::ZelFrameBuffer() : viewport(true) {}

ZelFrameBuffer::~ZelFrameBuffer() = default;

unsigned int ZelFrameBuffer::pixels() const {
    return static_cast<unsigned>(viewport.width()) * static_cast<unsigned>(viewport.height());
}

void ZelFrameBuffer::fetchViewport(std::string& buffer, unsigned bytesPerPixel) {
    const ZelViewport current(true);
    // A viewport that only moved counts as different too, since its corner tells glReadPixels
    // where to start. The comparison must come before the assignment.
    if (current != viewport || buffer.empty()) {
        viewport = current;
        buffer.resize(static_cast<std::size_t>(pixels()) * bytesPerPixel);
    }
}

// Colour.

ZelFrameBufferRGB::ZelFrameBufferRGB() : buffer_(static_cast<std::size_t>(pixels()) * 3, '\0') {
    // The base constructor cannot do this, because read() is still pure virtual there and buffer_
    // does not exist yet.
    read();
}

ZelFrameBufferRGB::~ZelFrameBufferRGB() = default;

void ZelFrameBufferRGB::read() {
    fetchViewport(buffer_, 3);
    readPixels(viewport, 1, GL_RGB, GL_UNSIGNED_BYTE, buffer_);
}

void ZelFrameBufferRGB::draw() {
    drawPixels(viewport, 1, GL_RGB, GL_UNSIGNED_BYTE, buffer_, false);
}

void ZelFrameBufferRGB::writePpm(std::ostream& os) {
    // The leading :: reaches the free encoder; a plain writePpm would find this member function.
    writeEncoded(os, ::writePpm, width(), height(), buffer_);
}

void ZelFrameBufferRGB::writeTga(std::ostream& os) {
    writeEncoded(os, ::writeTga, width(), height(), buffer_);
}

void ZelFrameBufferRGB::writePng(std::ostream& os) {
    writeEncoded(os, encodePng, width(), height(), buffer_);
}

// Depth.

template <class Element, GLenum type>
ZelFrameBufferZ<Element, type>::ZelFrameBufferZ()
    : buffer_(static_cast<std::size_t>(pixels()) * sizeof(Element), '\0') {
    read();
}

template <class Element, GLenum type> ZelFrameBufferZ<Element, type>::~ZelFrameBufferZ() = default;

template <class Element, GLenum type> void ZelFrameBufferZ<Element, type>::read() {
    fetchViewport(buffer_, sizeof(Element));
    // OpenGL scales depth to the full range of the type, whatever the precision of the depth
    // buffer, so the far plane arrives as 0xFFFFFFFF.
    readPixels(viewport, 4, GL_DEPTH_COMPONENT, type, buffer_);
}

template <class Element, GLenum type> void ZelFrameBufferZ<Element, type>::draw() {
    drawPixels(viewport, 4, GL_DEPTH_COMPONENT, type, buffer_, false);
}

template <class Element, GLenum type>
void ZelFrameBufferZ<Element, type>::toGrey(std::string& out) const {
    const std::size_t count = pixels();
    out.resize(count);
    // The product is cut, not rounded: depth 0x80000000 gives about 127.5002 and becomes 127. Even
    // 0xFFFFFFFF gives only about 255.0004, so no depth wraps round to black.
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<char>(
            static_cast<unsigned>(elementAt<Element>(buffer_, i) * depthToGrey) & 0xFF);
}

template <class Element, GLenum type>
void ZelFrameBufferZ<Element, type>::writePpm(std::ostream& os) {
    std::string grey;
    toGrey(grey);
    writeEncoded(os, ::writePpm, width(), height(), grey);
}

template <class Element, GLenum type>
void ZelFrameBufferZ<Element, type>::writeTga(std::ostream& os) {
    const std::size_t count = pixels();
    const double maximum = maxDepth();
    std::string packed(count * 3, '\0');
    for (std::size_t i = 0; i < count; ++i) {
        // Each byte keeps the whole part and passes the remainder on, multiplied by 255. Depth
        // 0x80000000 gives 127.5002, then 0.5002 * 255 = 127.55, then 0.55 * 255 = 140.8, stored
        // as 127, 127, 140. A reader gets the value back, nearly, as first + second / 255 + third
        // / 65025.
        const double value = elementAt<Element>(buffer_, i) / maximum * 255;
        const double fraction = std::fmod(value, 1.0) * 255;
        packed[3 * i] = static_cast<char>(static_cast<unsigned>(std::floor(value)) & 0xFF);
        packed[3 * i + 1] = static_cast<char>(static_cast<unsigned>(std::floor(fraction)) & 0xFF);
        packed[3 * i + 2] = static_cast<char>(
            static_cast<unsigned>(std::floor(std::fmod(fraction, 1.0) * 255)) & 0xFF);
    }
    writeEncoded(os, ::writeTga, width(), height(), packed);
}

template <class Element, GLenum type>
void ZelFrameBufferZ<Element, type>::writePng(std::ostream& os) {
    std::string grey;
    toGrey(grey);
    writeEncoded(os, encodePng, width(), height(), grey);
}

// The template bodies are visible only here, so other sources can link just the instantiations
// named in this file; another element type needs its own line.
template class ZelFrameBufferZ<unsigned int, GL_UNSIGNED_INT>;

// Stencil.

template <class Element, GLenum type>
ZelFrameBufferStencil<Element, type>::ZelFrameBufferStencil()
    : buffer_(static_cast<std::size_t>(pixels()) * sizeof(Element), '\0') {
    read();
}

template <class Element, GLenum type>
ZelFrameBufferStencil<Element, type>::~ZelFrameBufferStencil() = default;

template <class Element, GLenum type> void ZelFrameBufferStencil<Element, type>::read() {
    fetchViewport(buffer_, sizeof(Element));
    readPixels(viewport, 1, GL_STENCIL_INDEX, type, buffer_);
}

template <class Element, GLenum type> void ZelFrameBufferStencil<Element, type>::draw() {
    drawPixels(viewport, 1, GL_STENCIL_INDEX, type, buffer_, true);
}

template <class Element, GLenum type>
void ZelFrameBufferStencil<Element, type>::writePpm(std::ostream& os) {
    writeEncoded(os, ::writePpm, width(), height(), buffer_);
}

template <class Element, GLenum type>
void ZelFrameBufferStencil<Element, type>::writeTga(std::ostream& os) {
    // TGA true colour has no one-byte form: show each stencil value as a grey.
    std::string grey(buffer_.size() * 3, '\0');
    // The loop counts bytes, not pixels, which agree only because Element is one byte.
    for (std::size_t i = 0; i < buffer_.size(); ++i)
        grey[3 * i] = grey[3 * i + 1] = grey[3 * i + 2] = buffer_[i];
    writeEncoded(os, ::writeTga, width(), height(), grey);
}

template <class Element, GLenum type>
void ZelFrameBufferStencil<Element, type>::writePng(std::ostream& os) {
    writeEncoded(os, encodePng, width(), height(), buffer_);
}

template class ZelFrameBufferStencil<unsigned char, GL_UNSIGNED_BYTE>;
