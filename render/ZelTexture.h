// Rendering layer: one OpenGL texture object, filled from an embedded "ZELT" image (usually
// carrying a compressed "ZELZ" blob) or from raw pixel bytes, with optional gamma, HSV and mipmaps.
#pragma once

#include <GL/gl.h>

#include <cstddef>

// Images wider or higher than this are refused (far beyond the programs' own 256 x 256).
constexpr int maxTextureSide = 8192;

class ZelTexture {
public:
    explicit ZelTexture(GLenum target = GL_TEXTURE_2D);
    ~ZelTexture();
    ZelTexture(const ZelTexture&) = delete;
    ZelTexture& operator=(const ZelTexture&) = delete;

    // Loads a "ZELT" image; NULL only releases the texture and returns true. The new texture is
    // left bound with the texture environment GL_MODULATE.
    bool init(const void* image, bool mipmap);
    // The same for an image of size bytes: an image whose header, blob or pixels would need
    // more bytes than that is refused without a read past them.
    bool init(const void* image, std::size_t size, bool mipmap);
    // Uploads width x height pixels of 1 to 4 bytes (luminance, luminance-alpha, RGB, RGBA).
    // The size is not stored: width() and height() read 0 afterwards.
    bool init(int width, int height, const void* data, int components, bool mipmap);
    void clear();
    void bind();

    int& width() { return width_; }
    int& height() { return height_; }
    GLuint id() const { return id_; }
    int components() const { return components_; }
    GLenum format() const { return format_; }
    GLenum type() const { return type_; }

    // Read at the next load.
    GLenum& wrapS() { return wrapS_; }
    GLenum& wrapT() { return wrapT_; }
    GLenum& minFilter() { return minFilter_; }
    GLenum& magFilter() { return magFilter_; }
    double& gamma() { return gamma_; }
    double& hue() { return hue_; }
    double& saturation() { return saturation_; }
    double& value() { return value_; }

private:
    void upload(const void* pixels, int width, int height, int components, GLenum format,
                bool mipmap);

    GLenum target_;
    int components_ = 0;
    int width_ = 0;
    int height_ = 0;
    int border_ = 0;
    GLenum format_ = 0;
    GLenum type_ = 0;
    GLenum wrapS_ = GL_REPEAT;
    GLenum wrapT_ = GL_REPEAT;
    GLenum minFilter_ = GL_LINEAR;
    GLenum magFilter_ = GL_LINEAR;
    double gamma_ = 1.0;
    double hue_ = 0;
    double saturation_ = 0;
    double value_ = 0;
    GLuint id_ = 0;
};

// Reads "ZELT <type> <width> <height> <bytes per pixel> <compressed>" and returns the address
// after the header's NUL, or NULL.
const char* parseTextureHeader(const char* image, int& type, int& width, int& height,
                               int& bytesPerPixel, int& compressed);
