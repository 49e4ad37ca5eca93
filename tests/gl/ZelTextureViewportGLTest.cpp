// Texture viewports drawn into the 300 x 300 test window and read back: tiled at the image's
// size or drawn once, and nothing for a texture that keeps no size.
#include "render/ZelTexture.h"
#include "render/ZelTextureViewport.h"
#include "tests/support/FlatColour.h"

#include <GL/gl.h>

#include <string>

namespace {

class ZelTextureViewportGLTest : public FlatColourGLTest {};

} // namespace

TEST_F(ZelTextureViewportGLTest, TiledBackgroundRepeatsAtTheImageSize) {
    // 16 x 16: red in the left half and the bottom half, blue elsewhere.
    std::string pixels;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            pixels += x < 8 || y < 8 ? std::string("\xFF\0\0", 3) : std::string("\0\0\xFF", 3);
    ZelTexture texture(GL_TEXTURE_2D);
    texture.minFilter() = GL_NEAREST;
    texture.magFilter() = GL_NEAREST;
    std::string image = "ZELT 0 16 16 3 0";
    image.push_back('\0');
    ASSERT_TRUE(texture.init((image + pixels).data(), false));

    ZelTextureViewport tiled(&texture, true, false);
    tiled.draw();
    EXPECT_EQ(at(3, 3), Colour::red);
    EXPECT_EQ(at(12, 12), Colour::blue);
    EXPECT_EQ(at(28, 28), Colour::blue);
    EXPECT_EQ(at(12 + 16 * 17, 12 + 16 * 17), Colour::blue);
    EXPECT_EQ(at(4 + 16 * 18, 12 + 16 * 17), Colour::red);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

    glClear(GL_COLOR_BUFFER_BIT);
    ZelTextureViewport once(&texture, false, false);
    once.color() = ZelColor(0.5, 0.5, 0.5, 1.0);
    once.draw();
    // One copy at the lower-left corner, tinted by the shape's colour.
    EXPECT_NEAR(readPixel(3, 3).red, 128, 2);
    EXPECT_NEAR(readPixel(12, 12).blue, 128, 2);
    EXPECT_EQ(at(20, 3), Colour::black);
    EXPECT_EQ(at(3, 20), Colour::black);

    // Neither an empty texture nor a raw upload, which keeps no size, draws anything.
    ZelTexture empty(GL_TEXTURE_2D), raw(GL_TEXTURE_2D);
    ASSERT_TRUE(raw.init(16, 16, pixels.data(), 3, false));
    glClear(GL_COLOR_BUFFER_BIT);
    for (ZelTexture* texture : {&empty, &raw}) {
        ZelTextureViewport nothing(texture, true, false);
        nothing.draw();
        EXPECT_EQ(at(3, 3), Colour::black);
    }
}
