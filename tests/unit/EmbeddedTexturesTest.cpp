// The texture images embedded in the demos: header texts, blob methods, packed and unpacked
// sizes.
#include "demos/glyphbrowse/GlyphBrowserTextures.h"
#include "demos/texture/CubeTextures.h"
#include "demos/zelFont/FontDemoTextures.h"
#include "foundation/Blob.h"
#include "render/ZelTexture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

// Each step starts from the pointer the previous one returned: the text header leads to the blob,
// whose own header leads to the packed bytes. A null pointer ends the whole test, since the next
// step would read through it.
TEST(EmbeddedTexturesTest, ImagesHaveTheirHeadersAndDecode) {
    struct Case {
        const char* name;
        const unsigned char* image;
        size_t size;
        const char* header;
        // Bytes after decoding. Type 6 holds 768 bytes ahead of one byte per pixel, so 256 x 256 +
        // 768 = 66304; the type 0 images hold three bytes per pixel, 128 x 128 x 3 = 49152.
        size_t unpacked;
    };
    const Case cases[] = {
        {"textureArmy", textureArmy, sizeof textureArmy, "ZELT 6 256 256 1 1", 66304},
        {"textureCarving", textureCarving, sizeof textureCarving, "ZELT 6 256 256 1 1", 66304},
        {"textureIce", textureIce, sizeof textureIce, "ZELT 6 256 256 1 1", 66304},
        {"textureStone", textureStone, sizeof textureStone, "ZELT 2 256 256 1 1", 65536},
        {"textureGlyphBackground", textureGlyphBackground, sizeof textureGlyphBackground,
         "ZELT 6 256 256 1 1", 66304},
        {"cube 0", cubeTextures[0], cubeTextureSizes[0], "ZELT 6 256 256 1 1", 66304},
        {"cube 1", cubeTextures[1], cubeTextureSizes[1], "ZELT 6 256 256 1 1", 66304},
        {"cube 2", cubeTextures[2], cubeTextureSizes[2], "ZELT 6 128 128 1 1", 17152},
        {"cube 3", cubeTextures[3], cubeTextureSizes[3], "ZELT 0 128 128 3 1", 49152},
        {"cube 4", cubeTextures[4], cubeTextureSizes[4], "ZELT 0 128 128 3 1", 49152},
        {"cube 5", cubeTextures[5], cubeTextureSizes[5], "ZELT 6 256 256 1 1", 66304},
        {"cube 6", cubeTextures[6], cubeTextureSizes[6], "ZELT 6 256 256 1 1", 66304},
    };
    // Equal pictures collapse into one entry, so the final size matches the number of cases only
    // if no two images decode to the same bytes.
    std::set<std::string> pictures;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const char* text = reinterpret_cast<const char*>(c.image);
        EXPECT_EQ(std::string(text), c.header);
        int type, width, height, bytesPerPixel, compressed;
        const char* blob = parseTextureHeader(text, type, width, height, bytesPerPixel, compressed);
        ASSERT_NE(blob, nullptr);
        unsigned method, packed, unpacked, crc;
        ASSERT_NE(parseBlobHeader(blob, method, packed, unpacked, crc), nullptr);
        EXPECT_EQ(method, 2u);
        std::string pixels;
        // The blob ends exactly where the image does.
        ASSERT_TRUE(decodeBlob(pixels, blob, c.size - static_cast<size_t>(blob - text)));
        // The packed size counts neither the blob's header text nor the zero that ends it, hence
        // the strlen plus one taken off the bytes that remain after the texture header.
        EXPECT_EQ(packed, c.size - static_cast<size_t>(blob - text) - (std::strlen(blob) + 1));
        EXPECT_EQ(pixels.size(), c.unpacked);
        // Not a flat fill: the index or sample bytes take many values.
        const std::string samples = pixels.substr(type == 6 ? 768 : 0);
        EXPECT_GT(std::set<char>(samples.begin(), samples.end()).size(), 1u);
        pictures.insert(pixels);
    }
    EXPECT_EQ(pictures.size(), std::size(cases));
}
