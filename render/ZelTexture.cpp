#include "render/ZelTexture.h"

#include "foundation/Blob.h"
#include "foundation/HeaderText.h"
#include "foundation/ImageOperations.h"
#include "foundation/TextureFormat.h"

#include <GL/glu.h>

#include <cstdio>
#include <limits>
#include <string>

namespace {

// Components and pixel format of an image type; 0 and 0 for types that cannot be loaded.
void layoutOf(int type, int& components, GLenum& format) {
    components = 0;
    format = 0;
    switch (type) {
    case textureRgb:
    case texturePalette:
        components = 3, format = GL_RGB;
        break;
    case textureRgba:
    case textureOtherRgba:
        components = 4, format = GL_RGBA;
        break;
    case textureLuminance:
        components = 1, format = GL_LUMINANCE;
        break;
    case textureLuminanceAlpha:
        components = 2, format = GL_LUMINANCE_ALPHA;
        break;
    case textureAlpha:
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

// The pixels (or their blob) follow the header; null when there is none.
const char* readHeader(const char* image, std::size_t size, int& type, int& width, int& height,
                       int& bytesPerPixel, int& compressed) {
    const char* payload = nullptr;
    const char* fields = headerFields(image, size, textureMagic, payload);
    if (!fields || std::sscanf(fields, "%i %i %i %i %i", &type, &width, &height, &bytesPerPixel,
                               &compressed) != 5)
        return nullptr;
    return payload;
}

} // namespace

const char* parseTextureHeader(const char* image, int& type, int& width, int& height,
                               int& bytesPerPixel, int& compressed) {
    return readHeader(image, std::numeric_limits<std::size_t>::max(), type, width, height,
                      bytesPerPixel, compressed);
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
    // Without a length the image is trusted to hold what its header promises.
    return init(image, std::numeric_limits<std::size_t>::max(), mipmap);
}

bool ZelTexture::init(const void* image, std::size_t size, bool mipmap) {
    clear();
    if (!image)
        return true;
    const char* bytes = static_cast<const char*>(image);
    int type, width, height, bytesPerPixel, compressed;
    const char* payload = readHeader(bytes, size, type, width, height, bytesPerPixel, compressed);
    if (!payload)
        return false;
    const std::size_t payloadSize = size - static_cast<std::size_t>(payload - bytes);
    int components;
    GLenum format;
    layoutOf(type, components, format);
    // The header promises width x height pixels; sizes that cannot be valid load nothing.
    const bool sane =
        width > 0 && height > 0 && width <= maxTextureSide && height <= maxTextureSide;
    const std::size_t pixelSize = sane ? std::size_t(width) * std::size_t(height) * components : 0;

    std::string pixels;
    if (compressed != 0 && components != 0 && sane) {
        std::string decoded;
        if (!decodeBlob(decoded, payload, payloadSize) || decoded.empty())
            return false;
        if (type == texturePalette) {
            std::string rgb;
            if (expandPalette(rgb, decoded) < 0)
                return false;
            pixels.swap(rgb);
        } else {
            pixels.swap(decoded);
        }
        // A decoded image shorter than its header promises is refused, never read past; a
        // longer one is cut first, so the adjustments see the pixel size of its own type.
        if (pixels.size() < pixelSize)
            return false;
        pixels.resize(pixelSize);
        if (gamma_ != 1.0)
            applyGamma(pixels, gamma_);
        if (hue_ != 0 || saturation_ != 0 || value_ != 0)
            adjustHsv(pixels, width, height, hue_, saturation_, value_);
    }
    width_ = width;
    height_ = height;
    type_ = GL_UNSIGNED_BYTE;
    // Unknown types, impossible sizes and uncompressed palette images (whose palette the loader
    // only expands for decoded payloads) are not loaded.
    if (components == 0 || !sane || (compressed == 0 && type == texturePalette))
        return false;
    if (compressed == 0 && payloadSize < pixelSize)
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
