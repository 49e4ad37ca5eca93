// Textures from "ZELT" images and raw bytes, checked against the texture state OpenGL reports.
#include "render/ZelTexture.h"
#include "tests/support/GLTestContext.h"

#include <GL/gl.h>
#include <zlib.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// "ZELT <type> <w> <h> <bpp> <compressed>", NUL, then a method-2 "ZELZ" blob or the raw pixels.
std::string zeltImage(int type, int width, int height, const std::string& pixels,
                      bool compressed = true, long crcOffset = 0) {
    // The fourth number is written as 1 for each type, yet the tests expect 3 components for type
    // 0 and 4 for type 1, so a loaded texture's component count follows the type and not this
    // field.
    std::string image = "ZELT " + std::to_string(type) + " " + std::to_string(width) + " " +
                        std::to_string(height) + " 1 " + (compressed ? "1" : "0");
    image.push_back('\0');
    if (!compressed)
        return image + pixels;
    // compressBound gives the worst-case length. compress2 takes packedSize as the room available
    // and overwrites it with the length really used, so the resize below has to follow it;
    // otherwise unused zero bytes would be counted in the blob's size.
    uLongf packedSize = compressBound(pixels.size());
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(&packed[0]), &packedSize,
              reinterpret_cast<const Bytef*>(pixels.data()), pixels.size(), 9);
    packed.resize(packedSize);
    // The checksum covers the unpacked pixels, not the packed blob. A crcOffset other than 0
    // leaves the blob itself intact and changes only the number in the header, which is how the
    // bad checksum case is made.
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(pixels.data()), pixels.size());
    image += "ZELZ 2 " + std::to_string(packed.size()) + " " + std::to_string(pixels.size()) + " " +
             std::to_string(crc + crcOffset);
    image.push_back('\0');
    return image + packed;
}

std::string pattern(size_t size) {
    std::string bytes(size, '\0');
    // 37 is odd, so any 256 consecutive bytes are all different: 11, 48, 85 and so on, repeating
    // only after 256. Shifted rows or swapped channels therefore show up in a comparison.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 37 + 11);
    return bytes;
}

GLint levelParameter(GLenum name, int level = 0) {
    // A failed OpenGL query leaves its output untouched, so the -1 survives and fails the
    // comparison instead of passing for a real value.
    GLint value = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, name, &value);
    return value;
}

GLint boundTexture() {
    GLint id = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &id);
    return id;
}

// The bound texture's level 0 in the given format.
std::string texturePixels(GLenum format, int bytesPerPixel) {
    // Sized from whatever texture is bound now, so the caller has to have the right one bound. A
    // bound texture without an image reports 0 x 0 and gives an empty string.
    std::string pixels(
        levelParameter(GL_TEXTURE_WIDTH) * levelParameter(GL_TEXTURE_HEIGHT) * bytesPerPixel, '\0');
    // OpenGL pads rows to 4 bytes by default. A 3 x 3 RGB image has rows of 9 bytes, which would
    // be written 12 apart and run past the 27 bytes reserved here.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, &pixels[0]);
    return pixels;
}

} // namespace

using TextureGLTest = GLTest;

TEST_F(TextureGLTest, EveryLoadableTypeUploadsItsSizeFormatAndBytes) {
    struct Case {
        int type, bytesPerPixel;
        GLint internalFormat;
        GLenum format;
    };
    // The component count is the internal format (OpenGL reports it as given).
    const std::vector<Case> cases = {{0, 3, 3, GL_RGB},       {1, 4, 4, GL_RGBA},
                                     {2, 1, 1, GL_LUMINANCE}, {3, 2, 2, GL_LUMINANCE_ALPHA},
                                     {4, 1, 1, GL_ALPHA},     {7, 4, 4, GL_RGBA}};
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        const std::string pixels = pattern(8 * 4 * c.bytesPerPixel);
        const std::string image = zeltImage(c.type, 8, 4, pixels);
        ZelTexture texture(GL_TEXTURE_2D);
        // This form of init gets no length and has to find the end of the image from the header
        // itself. The last argument asks for mipmaps.
        ASSERT_TRUE(texture.init(image.data(), false));
        EXPECT_NE(texture.id(), 0u);
        // A successful init leaves its texture bound. The level queries and texturePixels below
        // depend on that, as they read the current binding and not the object.
        EXPECT_EQ(boundTexture(), static_cast<GLint>(texture.id()));
        EXPECT_EQ(texture.width(), 8);
        EXPECT_EQ(texture.height(), 4);
        EXPECT_EQ(texture.components(), c.bytesPerPixel);
        EXPECT_EQ(texture.format(), c.format);
        EXPECT_EQ(texture.type(), static_cast<GLenum>(GL_UNSIGNED_BYTE));
        EXPECT_EQ(levelParameter(GL_TEXTURE_WIDTH), 8);
        EXPECT_EQ(levelParameter(GL_TEXTURE_HEIGHT), 4);
        EXPECT_EQ(levelParameter(GL_TEXTURE_INTERNAL_FORMAT), c.internalFormat);
        if (c.type != 4) {
            EXPECT_EQ(texturePixels(c.format, c.bytesPerPixel), pixels);
        }
    }
}

TEST_F(TextureGLTest, PaletteImageExpandsToRgb) {
    std::string palette(768, '\0');
    // Entry i is (i, 255 - i, i / 2), so index 11 gives (11, 244, 5). The three channels follow
    // different rules, which exposes a wrong channel order as well as a wrong entry.
    for (int i = 0; i < 256; ++i) {
        palette[3 * i] = static_cast<char>(i);
        palette[3 * i + 1] = static_cast<char>(255 - i);
        palette[3 * i + 2] = static_cast<char>(i / 2);
    }
    const std::string indices = pattern(16 * 16);
    // A type 6 payload is the 768-byte palette followed by one index per pixel, here 768 + 256 =
    // 1024 bytes.
    const std::string image = zeltImage(6, 16, 16, palette + indices);
    ZelTexture texture(GL_TEXTURE_2D);
    ASSERT_TRUE(texture.init(image.data(), false));
    EXPECT_EQ(levelParameter(GL_TEXTURE_INTERNAL_FORMAT), 3);
    std::string expected;
    // The index has to be unsigned: where char is signed, byte 200 would be read as -56 and give
    // an offset outside the palette.
    for (unsigned char index : indices)
        expected += palette.substr(3 * index, 3);
    EXPECT_EQ(texturePixels(GL_RGB, 3), expected);
}

TEST_F(TextureGLTest, MipmapsBuildTheSmallerLevels) {
    const std::string image = zeltImage(0, 16, 16, pattern(16 * 16 * 3));
    ZelTexture texture(GL_TEXTURE_2D);
    ASSERT_TRUE(texture.init(image.data(), true));
    EXPECT_EQ(levelParameter(GL_TEXTURE_WIDTH, 1), 8);
    // The sides halve from level to level, 16, 8, 4, 2, 1, so level 4 is the last one.
    EXPECT_EQ(levelParameter(GL_TEXTURE_WIDTH, 4), 1);
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_MODULATE);
    GLint wrap = 0, filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    // OpenGL's own default minifying filter is GL_NEAREST_MIPMAP_LINEAR, so GL_LINEAR here shows
    // that init sets the filter, and does so even when mipmaps are built.
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(wrap, GL_REPEAT);
    EXPECT_EQ(filter, GL_LINEAR);
}

TEST_F(TextureGLTest, UncompressedImageUploadsItsStoredBytes) {
    const std::string pixels = pattern(4 * 4 * 3);
    const std::string image = zeltImage(0, 4, 4, pixels, false);
    ZelTexture texture(GL_TEXTURE_2D);
    // Gamma applies to decoded images only.
    texture.gamma() = 2.0;
    ASSERT_TRUE(texture.init(image.data(), false));
    // With gamma 2 applied, the second byte, 48, would come back as 111, so equality shows that
    // the stored bytes were left alone.
    EXPECT_EQ(texturePixels(GL_RGB, 3), pixels);
}

TEST_F(TextureGLTest, RefusedImagesLoadNothing) {
    struct Case {
        const char* what;
        std::string image;
        int width, height; // as stored afterwards
    };
    const std::string rgb = pattern(4 * 4 * 3);
    const std::string shortHeader = "ZELT 0 4 4 3";
    // The expected sizes show how far init got. Images refused while the header or payload is read
    // leave 0 x 0, while those refused for their type or dimensions keep the header's size. The
    // short cases miss their need clearly: 4 x 8 RGB takes 96 bytes and gets 48, and the palette
    // image has 15 of its 16 indices.
    const std::vector<Case> cases = {
        {"another magic", "ZELX 0 4 4 3 1", 0, 0},
        {"four numbers", shortHeader + std::string(1, '\0'), 0, 0},
        {"a bad checksum", zeltImage(0, 4, 4, rgb, true, 1), 0, 0},
        {"an empty payload", zeltImage(0, 4, 4, std::string()), 0, 0},
        {"a decoded image shorter than its header", zeltImage(0, 4, 8, rgb), 0, 0},
        {"a palette without all its indices", zeltImage(6, 4, 4, std::string(768 + 15, 'x')), 0, 0},
        {"type 9", zeltImage(9, 4, 4, rgb), 4, 4},
        {"type 5", zeltImage(5, 4, 4, pattern(16)), 4, 4},
        {"an uncompressed palette", zeltImage(6, 4, 4, std::string(768 + 16, 'x'), false), 4, 4},
        {"a negative size", zeltImage(0, -4, 4, rgb), -4, 4},
        {"a side beyond the limit", zeltImage(2, maxTextureSide + 1, 1, rgb), maxTextureSide + 1,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZelTexture texture(GL_TEXTURE_2D);
        EXPECT_FALSE(texture.init(c.image.data(), false));
        // The id tells whether a texture is loaded; width and height do not, since some refused
        // images leave them set.
        EXPECT_EQ(texture.id(), 0u);
        EXPECT_EQ(texture.width(), c.width);
        EXPECT_EQ(texture.height(), c.height);
        EXPECT_EQ(texture.components(), 0);
    }
}

TEST_F(TextureGLTest, InitNullAndClearReleaseTheTexture) {
    const std::string image = zeltImage(2, 4, 4, pattern(16));
    ZelTexture texture(GL_TEXTURE_2D);
    ASSERT_TRUE(texture.init(image.data(), false));
    const GLuint first = texture.id();
    // Every init releases the previous texture first.
    ASSERT_TRUE(texture.init(image.data(), false));
    // OpenGL may hand out a deleted name again, so the first name may still exist, but only as the
    // texture now held.
    EXPECT_FALSE(glIsTexture(first) && first != texture.id());
    const GLuint second = texture.id();
    // A null image is a request to clear, not an error: init returns true and leaves no texture.
    EXPECT_TRUE(texture.init(nullptr, true));
    EXPECT_EQ(texture.id(), 0u);
    EXPECT_EQ(texture.width(), 0);
    EXPECT_FALSE(glIsTexture(second));
}

TEST_F(TextureGLTest, BindOfAnEmptyTextureKeepsThePreviousBinding) {
    const std::string image = zeltImage(2, 4, 4, pattern(16));
    ZelTexture loaded(GL_TEXTURE_2D), empty(GL_TEXTURE_2D);
    ASSERT_TRUE(loaded.init(image.data(), false));
    // init has already bound the loaded texture, so it is unbound first; otherwise the check would
    // pass even if bind() did nothing.
    glBindTexture(GL_TEXTURE_2D, 0);
    loaded.bind();
    // The empty texture's id is 0, and binding that would drop the loaded one.
    empty.bind();
    EXPECT_EQ(boundTexture(), static_cast<GLint>(loaded.id()));
}

TEST_F(TextureGLTest, GammaAndHsvReachTheUploadedPixels) {
    // Red and grey pixels of a palette image.
    std::string palette(768, '\0');
    palette[0] = static_cast<char>(255);
    palette[3] = palette[4] = palette[5] = 64;
    // The literal contains NULs, so its length is given explicitly. Indices 0, 1, 0, 1 make each
    // row one red pixel followed by one grey, which puts red in bytes 0 to 2 and grey in bytes 3
    // to 5.
    const std::string image = zeltImage(6, 2, 2, palette + std::string("\0\1\0\1", 4));

    ZelTexture unchanged(GL_TEXTURE_2D);
    ASSERT_TRUE(unchanged.init(image.data(), false));
    EXPECT_EQ(texturePixels(GL_RGB, 3).substr(0, 6), std::string("\xFF\0\0\x40\x40\x40", 6));

    ZelTexture brighter(GL_TEXTURE_2D);
    brighter.gamma() = 2.0;
    ASSERT_TRUE(brighter.init(image.data(), false));
    // The exponent is 1 / gamma: the square root of 64 / 255 is about 0.501, times 255 about
    // 127.75, which rounds to 128. Full red stays at 255, because 1 to any power is 1.
    const int grey = static_cast<int>(std::floor(std::pow(64 / 255.0, 0.5) * 255 + 0.5));
    const std::string pixels = texturePixels(GL_RGB, 3);
    EXPECT_EQ(static_cast<unsigned char>(pixels[3]), grey);
    EXPECT_EQ(static_cast<unsigned char>(pixels[0]), 255);

    ZelTexture shifted(GL_TEXTURE_2D);
    // Hue is a shift in degrees: red lies at 0, so 120 turns it into pure green.
    shifted.hue() = 120;
    ASSERT_TRUE(shifted.init(image.data(), false));
    EXPECT_EQ(texturePixels(GL_RGB, 3).substr(0, 3), std::string("\0\xFF\0", 3));

    // The RGB path adjusts too: value -1 turns everything black.
    const std::string rgbImage = zeltImage(0, 2, 2, std::string(12, '\x80'));
    ZelTexture darker(GL_TEXTURE_2D);
    darker.value() = -1;
    ASSERT_TRUE(darker.init(rgbImage.data(), false));
    EXPECT_EQ(texturePixels(GL_RGB, 3), std::string(12, '\0'));
}

TEST_F(TextureGLTest, LongerDecodedImageIsCutBeforeItIsAdjusted) {
    // 48 decoded bytes for a 4 x 4 grey image: adjusted whole, they would pass for RGB pixels.
    const std::string bytes = pattern(48);
    const std::string image = zeltImage(2, 4, 4, bytes);
    ZelTexture texture(GL_TEXTURE_2D);
    texture.hue() = 90;
    texture.value() = 0.25;
    ASSERT_TRUE(texture.init(image.data(), false));
    // Only the first 16 bytes belong to the 4 x 4 image, and they arrive unchanged, as hue and
    // value do not touch single-component pixels.
    EXPECT_EQ(texturePixels(GL_LUMINANCE, 1), bytes.substr(0, 16));
}

TEST_F(TextureGLTest, BoundedFormRefusesImagesLongerThanTheirBytes) {
    const std::string rgb = pattern(4 * 4 * 3);
    const std::string compressed = zeltImage(0, 4, 4, rgb);
    const std::string uncompressed = zeltImage(0, 4, 4, rgb, false);
    // The first NUL ends the "ZELT" header, and the + 1 counts it in. A size of headerSize - 1
    // therefore stops right before the NUL.
    const std::size_t headerSize = compressed.find('\0') + 1;
    const struct {
        const char* what;
        const std::string& image;
        std::size_t size;
        bool loads;
    } cases[] = {
        {"a whole compressed image", compressed, compressed.size(), true},
        {"a whole uncompressed image", uncompressed, uncompressed.size(), true},
        {"no bytes", compressed, 0, false},
        {"a header without its NUL", compressed, headerSize - 1, false},
        {"a blob one byte short", compressed, compressed.size() - 1, false},
        {"pixels one byte short", uncompressed, uncompressed.size() - 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy of exactly the given bytes, so that a read past them leaves the allocation.
        const std::unique_ptr<char[]> bytes(new char[c.size]);
        // For size 0 the array is empty but its pointer is not null, so the case tests a missing
        // image and not the null request that clears the texture and succeeds.
        std::memcpy(bytes.get(), c.image.data(), c.size);
        ZelTexture texture(GL_TEXTURE_2D);
        EXPECT_EQ(texture.init(bytes.get(), c.size, false), c.loads);
        EXPECT_EQ(texture.id() != 0, c.loads);
        if (c.loads) {
            EXPECT_EQ(texturePixels(GL_RGB, 3), rgb);
        }
    }
}

TEST_F(TextureGLTest, RawUploadKeepsNoSize) {
    const std::string pixels = pattern(8 * 2 * 2);
    ZelTexture texture(GL_TEXTURE_2D);
    ASSERT_TRUE(texture.init(8, 2, pixels.data(), 2, false));
    EXPECT_NE(texture.id(), 0u);
    // The raw form stores no size in the object, although OpenGL holds an 8 x 2 image.
    EXPECT_EQ(texture.width(), 0);
    EXPECT_EQ(texture.height(), 0);
    EXPECT_EQ(levelParameter(GL_TEXTURE_INTERNAL_FORMAT), 2);
    EXPECT_EQ(texturePixels(GL_LUMINANCE_ALPHA, 2), pixels);

    // Rows of an odd byte count are read unpadded, whatever the caller's unpack alignment.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const std::string odd = pattern(3 * 3 * 3);
    ASSERT_TRUE(texture.init(3, 3, odd.data(), 3, false));
    EXPECT_EQ(texturePixels(GL_RGB, 3), odd);
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    // The caller's alignment of 4 is still in force after an upload whose 9-byte rows cannot be
    // read with it.
    EXPECT_EQ(alignment, 4);

    const GLuint held = texture.id();
    // Five components are refused although the 32 bytes at hand would cover the 20 asked for. The
    // texture held before is released all the same, so a failed init does not keep the old image.
    EXPECT_FALSE(texture.init(2, 2, pixels.data(), 5, false));
    EXPECT_EQ(texture.id(), 0u);
    EXPECT_FALSE(glIsTexture(held));
}
