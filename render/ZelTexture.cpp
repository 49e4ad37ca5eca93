#include "render/ZelTexture.h"

#include "foundation/Blob.h"
#include "foundation/ImageOperations.h"

#include <GL/glu.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Components and pixel format of an image type; 0 and 0 for types that cannot be loaded
// (type 5 has no defined layout).
void layoutOf(int type, int& components, GLenum& format) {
    components = 0;
    format = 0;
    switch (type) {
    case 0:
    case 6:
        components = 3, format = GL_RGB;
        break;
    case 1:
    case 7:
        components = 4, format = GL_RGBA;
        break;
    case 2:
        components = 1, format = GL_LUMINANCE;
        break;
    case 3:
        components = 2, format = GL_LUMINANCE_ALPHA;
        break;
    case 4:
        components = 1, format = GL_ALPHA;
        break;
    default:
        break;
    }
}

GLenum rawFormat(int components) {
    switch (components) {
    case 1:
        return GL_LUMINANCE;
    case 2:
        return GL_LUMINANCE_ALPHA;
    case 3:
        return GL_RGB;
    case 4:
        return GL_RGBA;
    default:
        return 0;
    }
}

} // namespace

const char* parseTextureHeader(const char* image, int& type, int& width, int& height,
                               int& bytesPerPixel, int& compressed) {
    if (!image || std::strncmp(image, "ZELT ", 5) != 0)
        return nullptr;
    if (std::sscanf(image + 5, "%i %i %i %i %i", &type, &width, &height, &bytesPerPixel,
                    &compressed) != 5)
        return nullptr;
    return image + std::strlen(image) + 1;
}

ZelTexture::ZelTexture(GLenum target) : target_(target) {}

ZelTexture::~ZelTexture() {
    clear();
}

void ZelTexture::clear() {
    if (id_ != 0)
        glDeleteTextures(1, &id_);
    id_ = 0;
    components_ = width_ = height_ = border_ = 0;
    format_ = type_ = 0;
}

void ZelTexture::bind() {
    if (id_ != 0 && target_ == GL_TEXTURE_2D)
        glBindTexture(GL_TEXTURE_2D, id_);
}

bool ZelTexture::init(const void* image, bool mipmap) {
    clear();
    if (!image)
        return true;
    int type, width, height, bytesPerPixel, compressed;
    const char* payload = parseTextureHeader(static_cast<const char*>(image), type, width, height,
                                             bytesPerPixel, compressed);
    if (!payload)
        return false;
    int components;
    GLenum format;
    layoutOf(type, components, format);
    // The header promises width x height pixels; sizes that cannot be valid load nothing.
    const long long pixelCount = static_cast<long long>(width) * height;
    const bool sane = width > 0 && height > 0 && pixelCount <= (1LL << 28);
    const size_t size = sane ? static_cast<size_t>(pixelCount) * components : 0;

    std::string pixels;
    if (compressed != 0 && components != 0 && sane) {
        std::string decoded;
        if (!decodeBlob(decoded, payload) || decoded.empty())
            return false;
        if (type == 6) {
            std::string rgb;
            if (expandPalette(rgb, decoded) < 0)
                return false;
            pixels.swap(rgb);
        } else {
            pixels.swap(decoded);
        }
        // A decoded image shorter than its header promises is refused, never read past.
        if (pixels.size() < size)
            return false;
        if (gamma_ != 1.0)
            applyGamma(pixels, gamma_);
        if (hue_ != 0 || saturation_ != 0 || value_ != 0)
            adjustHsv(pixels, width, height, hue_, saturation_, value_);
        pixels.resize(size);
    }
    width_ = width;
    height_ = height;
    type_ = GL_UNSIGNED_BYTE;
    // Unknown types, impossible sizes and uncompressed palette images (whose palette the loader
    // only expands for decoded payloads) are not loaded.
    if (components == 0 || !sane || (compressed == 0 && type == 6))
        return false;
    components_ = components;
    format_ = format;
    // An uncompressed image is uploaded straight from the embedded bytes.
    upload(compressed != 0 ? static_cast<const void*>(pixels.data()) : payload, width, height,
           components, format, mipmap);
    return true;
}

bool ZelTexture::init(int width, int height, const void* data, int components, bool mipmap) {
    clear();
    GLenum format = rawFormat(components);
    if (format == 0)
        return false;
    // The raw form keeps neither size nor formats in the object.
    upload(data, width, height, components, format, mipmap);
    return true;
}

void ZelTexture::upload(const void* pixels, int width, int height, int components, GLenum format,
                        bool mipmap) {
    if (target_ == GL_TEXTURE_2D) {
        glGenTextures(1, &id_);
        glBindTexture(GL_TEXTURE_2D, id_);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapS_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapT_);
    }
    // Rows follow each other without padding; the caller's unpack alignment stays as it was.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (mipmap)
        gluBuild2DMipmaps(target_, components, width, height, format, GL_UNSIGNED_BYTE, pixels);
    else
        glTexImage2D(target_, 0, components, width, height, border_, format, GL_UNSIGNED_BYTE,
                     pixels);
    glPopClientAttrib();
}
