// Text output and the 2-D overlays drawn into the 300 x 300 test window and read back.
#include "render/ZelDisplayList.h"
#include "render/ZelFadeViewport.h"
#include "render/ZelFontAscii.h"
#include "render/ZelFontUnicode.h"
#include "render/ZelTextOutput.h"
#include "render/ZelTextOverlay.h"
#include "render/ZelTexture.h"
#include "render/ZelTextureViewport.h"
#include "render/fonts/BuiltInFonts.h"
#include "render/fonts/UnicodeFontData.h"
#include "tests/support/GLTestContext.h"

#include <GL/gl.h>

#include <string>
#include <vector>

namespace {

enum class Colour { black, red, green, blue, white, other };

Colour classify(const Rgb& pixel) {
    const bool r = pixel.red > 200, g = pixel.green > 200, b = pixel.blue > 200;
    const bool dark = pixel.red < 50 && pixel.green < 50 && pixel.blue < 50;
    if (dark)
        return Colour::black;
    if (r && g && b)
        return Colour::white;
    if (r && pixel.green < 50 && pixel.blue < 50)
        return Colour::red;
    if (g && pixel.red < 50 && pixel.blue < 50)
        return Colour::green;
    if (b && pixel.red < 50 && pixel.green < 50)
        return Colour::blue;
    return Colour::other;
}

class OverlayGLTest : public GLTest {
protected:
    // Pixel colours are classified with a tolerance of 55 per channel.
    static Colour at(int x, int y) { return classify(readPixel(x, y)); }

    // Ten full blocks of the 8 x 14 VGA font: the text rectangle is filled solid.
    void setUpBlocks(ZelTextOverlay& overlay) {
        overlay.text() = std::wstring(10, wchar_t(0xDB));
        overlay.fadeColor() = ZelColor(0.0, 0.0, 1.0, 1.0);
        overlay.borderColor() = ZelColor(1.0, 0.0, 0.0, 1.0);
        overlay.shadow() = false;
    }

    ZelFontAscii font_{fontVgaBig};
    ZelViewport window_{0, 0, windowWidth, windowHeight};
};

} // namespace

TEST_F(OverlayGLTest, CentredBoxAndTextRectangleHaveTheirPixelPlaces) {
    ZelTextOverlay overlay(&font_, &window_);
    setUpBlocks(overlay);
    overlay.horizontalAlignment() = 1;
    overlay.verticalAlignment() = 1;
    overlay.draw();
    // The box: 88 x 22 at (106, 139), outlined on its edge pixels.
    EXPECT_EQ(at(106, 139), Colour::red);
    EXPECT_EQ(at(193, 160), Colour::red);
    EXPECT_EQ(at(150, 139), Colour::red);
    EXPECT_EQ(at(106, 150), Colour::red);
    EXPECT_EQ(at(105, 150), Colour::black);
    EXPECT_EQ(at(194, 150), Colour::black);
    EXPECT_EQ(at(150, 138), Colour::black);
    EXPECT_EQ(at(150, 161), Colour::black);
    // The padding inside the border.
    EXPECT_EQ(at(107, 140), Colour::blue);
    EXPECT_EQ(at(109, 150), Colour::blue);
    EXPECT_EQ(at(190, 150), Colour::blue);
    EXPECT_EQ(at(150, 142), Colour::blue);
    EXPECT_EQ(at(150, 157), Colour::blue);
    // The text rectangle: 80 x 14 at (110, 143).
    EXPECT_EQ(at(110, 143), Colour::white);
    EXPECT_EQ(at(189, 156), Colour::white);
    EXPECT_EQ(at(150, 150), Colour::white);
}

TEST_F(OverlayGLTest, ShadowSitsOnePixelRightAndDown) {
    ZelTextOverlay overlay(&font_, &window_);
    setUpBlocks(overlay);
    overlay.horizontalAlignment() = 1;
    overlay.verticalAlignment() = 1;
    overlay.shadow() = true;
    overlay.shadowColor() = ZelColor(0.0, 1.0, 0.0, 1.0);
    overlay.draw();
    EXPECT_EQ(at(110, 143), Colour::white);
    EXPECT_EQ(at(189, 156), Colour::white);
    EXPECT_EQ(at(190, 142), Colour::green);
    EXPECT_EQ(at(190, 155), Colour::green);
    EXPECT_EQ(at(111, 142), Colour::green);
    EXPECT_EQ(at(110, 142), Colour::blue);
    EXPECT_EQ(at(190, 156), Colour::blue);

    // Inheriting the colour, the text takes the shadow colour that is current after the shadow.
    overlay.inheritColor() = true;
    overlay.draw();
    EXPECT_EQ(at(150, 150), Colour::green);
}

TEST_F(OverlayGLTest, TopLeftAlignmentKeepsTheMarginAndThePadding) {
    ZelTextOverlay overlay(&font_, &window_);
    setUpBlocks(overlay);
    overlay.draw();
    // Box corner 4 pixels from the window's top-left corner, text 8 pixels from it.
    EXPECT_EQ(at(4, 295), Colour::red);
    EXPECT_EQ(at(5, 295), Colour::red);
    EXPECT_EQ(at(4, 294), Colour::red);
    EXPECT_EQ(at(3, 294), Colour::black);
    EXPECT_EQ(at(5, 296), Colour::black);
    EXPECT_EQ(at(7, 291), Colour::blue);
    EXPECT_EQ(at(8, 292), Colour::blue);
    EXPECT_EQ(at(8, 291), Colour::white);
    EXPECT_EQ(at(4, 274), Colour::red);
    EXPECT_EQ(at(4, 273), Colour::black);

    // Bottom right mirrors it.
    glClear(GL_COLOR_BUFFER_BIT);
    overlay.horizontalAlignment() = 2;
    overlay.verticalAlignment() = 2;
    overlay.draw();
    EXPECT_EQ(at(295, 4), Colour::red);
    EXPECT_EQ(at(296, 4), Colour::black);
    EXPECT_EQ(at(291, 8), Colour::white);
    EXPECT_EQ(at(292, 8), Colour::blue);
}

// The shadow pass and the text pass, drawn or recorded into a display list and called: the same
// picture, exactly, with either kind of font.
TEST_F(OverlayGLTest, DrawnOverlayIsPixelForPixelTheOverlayRecordedIntoAList) {
    ZelFontUnicode unicode(fontUnicode);
    for (ZelFont* textFont : {static_cast<ZelFont*>(&font_), static_cast<ZelFont*>(&unicode)}) {
        ZelTextOverlay overlay(textFont, &window_);
        overlay.text() = L"Shadow and text,\r\nline by line\n\n  after an empty line";
        overlay.shadowColor() = ZelColor(0.0, 0.0, 1.0, 1.0);
        overlay.horizontalAlignment() = 1;
        overlay.verticalAlignment() = 2;
        overlay.draw();
        const ImageFile drawn = readWindow();
        glClear(GL_COLOR_BUFFER_BIT);

        ZelDisplayList list;
        list.newList(GL_COMPILE);
        overlay.draw();
        list.endList();
        list.draw();
        EXPECT_EQ(countDifferingPixels(drawn, readWindow(), 0), 0);
        // The shadow's blue and the text's white are both there.
        int white = 0, blue = 0;
        for (int y = 0; y < windowHeight; ++y) {
            for (int x = 0; x < windowWidth; ++x) {
                white += classify(drawn.rgb(x, y)) == Colour::white;
                blue += classify(drawn.rgb(x, y)) == Colour::blue;
            }
        }
        EXPECT_GT(white, 200);
        EXPECT_GT(blue, 200);
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

TEST_F(OverlayGLTest, EmptyTextDrawsNoBoxAndAnUnloadedFontStillGetsItsBox) {
    ZelTextOverlay overlay(&font_, &window_);
    setUpBlocks(overlay);
    overlay.text().clear();
    overlay.draw();
    EXPECT_EQ(at(4, 295), Colour::black);

    ZelFontAscii unloaded(nullptr);
    ZelTextOverlay empty(&unloaded, &window_);
    setUpBlocks(empty);
    empty.draw();
    // The measured size is 0 x 0: the box is the padding alone, 8 x 8 at the margin.
    EXPECT_EQ(at(5, 295), Colour::red);
    EXPECT_EQ(at(11, 288), Colour::red);
    EXPECT_EQ(at(8, 291), Colour::blue);
}

TEST_F(OverlayGLTest, FadeViewportPaintsTheViewportOnlyWhenVisible) {
    ZelViewport part(50, 50, 100, 100);
    part.set();
    ZelFadeViewport fade;
    fade.draw();
    EXPECT_EQ(at(60, 60), Colour::black);

    fade.color() = ZelColor(1.0, 0.0, 0.0, 1.0);
    fade.draw();
    EXPECT_EQ(at(50, 50), Colour::red);
    EXPECT_EQ(at(149, 149), Colour::red);
    EXPECT_EQ(at(49, 60), Colour::black);
    EXPECT_EQ(at(150, 150), Colour::black);

    fade.color() = ZelColor(0.0, 0.0, 1.0, 0.5);
    fade.border() = true;
    fade.borderColor() = ZelColor(0.0, 1.0, 0.0, 1.0);
    fade.draw();
    const Rgb mixed = readPixel(100, 100);
    EXPECT_NEAR(mixed.red, 128, 2);
    EXPECT_NEAR(mixed.blue, 128, 2);
    EXPECT_EQ(at(50, 100), Colour::green);
    EXPECT_EQ(at(149, 100), Colour::green);
    EXPECT_EQ(at(100, 50), Colour::green);
    EXPECT_EQ(at(100, 149), Colour::green);
    EXPECT_EQ(at(51, 100), Colour::other);

    // Matrices and enables come back; the viewport is the caller's.
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLboolean depthMask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    EXPECT_TRUE(depthMask);
}

TEST_F(OverlayGLTest, FadeBorderCoversEveryEdgePixelOfTheBoxWherever) {
    // Boxes of the overlays near the window's top and at its four corners, as the overlay sets
    // them as the viewport, and a few small and whole-window ones.
    const ZelViewport boxes[] = {{4, 274, 88, 22},   {0, 286, 16, 14}, {284, 286, 16, 14},
                                 {212, 274, 84, 22}, {0, 0, 16, 14},   {284, 0, 16, 14},
                                 {106, 139, 88, 22}, {0, 0, 300, 300}, {7, 299, 5, 1},
                                 {299, 3, 1, 6},     {150, 150, 1, 1}, {20, 30, 2, 2}};
    ZelFadeViewport fade;
    fade.border() = true;
    fade.borderColor() = ZelColor(0.0, 1.0, 0.0, 1.0);
    std::vector<unsigned char> pixels(windowWidth * windowHeight * 3);
    for (const ZelViewport& box : boxes) {
        glViewport(0, 0, windowWidth, windowHeight);
        glClear(GL_COLOR_BUFFER_BIT);
        box.set();
        fade.draw();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, windowWidth, windowHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        // Exact (tolerance 0): the border is one opaque colour on black.
        int wrong = 0;
        for (int y = 0; y < windowHeight; ++y)
            for (int x = 0; x < windowWidth; ++x) {
                const bool inside = x >= box.x() && x < box.x() + box.width() && y >= box.y() &&
                                    y < box.y() + box.height();
                const bool edge = inside && (x == box.x() || x == box.x() + box.width() - 1 ||
                                             y == box.y() || y == box.y() + box.height() - 1);
                const unsigned char* p = &pixels[(y * windowWidth + x) * 3];
                const bool green = p[0] == 0 && p[1] == 255 && p[2] == 0;
                const bool black = p[0] == 0 && p[1] == 0 && p[2] == 0;
                if ((edge ? !green : !black) && wrong++ < 4)
                    ADD_FAILURE() << "box " << box.x() << ", " << box.y() << ", " << box.width()
                                  << " x " << box.height() << ": pixel " << x << ", " << y
                                  << (edge ? " is no border" : " is painted");
            }
        EXPECT_EQ(wrong, 0) << "box " << box.x() << ", " << box.y();
    }
}

TEST_F(OverlayGLTest, TiledBackgroundRepeatsAtTheImageSize) {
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

TEST_F(OverlayGLTest, TextOutputStacksLinesFromTheTopLeftAndRestoresState) {
    ZelFontAscii iso(fontIso);
    ZelViewport rectangle(20, 30, 100, 100);
    glColor3d(1, 1, 1);
    float position[4];
    {
        ZelTextOutput output(iso, rectangle);
        // The carriage return is dropped; the final newline gives an empty third line.
        output.print(std::wstring(L"\xDB\r\n\xDB\n"));
        glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
    }
    EXPECT_NEAR(position[0], 20, 0.01);
    EXPECT_NEAR(position[1], 129 - 3 * 14, 0.01);
    // Code 219 of ISO 8859-1 is capital U with circumflex: part of its cell is lit.
    auto lit = [](int left, int top) {
        int count = 0;
        for (int y = top - 13; y <= top; ++y)
            for (int x = left; x < left + 8; ++x)
                count += readPixel(x, y).red > 128;
        return count;
    };
    EXPECT_GT(lit(20, 129), 0);
    EXPECT_GT(lit(20, 115), 0);
    EXPECT_EQ(lit(28, 129), 0);
    EXPECT_EQ(lit(20, 101), 0);

    GLint viewport[4], mode = 0;
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(viewport[2], windowWidth);
    EXPECT_EQ(mode, GL_MODELVIEW);
    double projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    EXPECT_EQ(projection[0], 1.0);

    // Narrow text is widened byte by byte.
    glClear(GL_COLOR_BUFFER_BIT);
    {
        ZelTextOutput output(iso, rectangle);
        output.print(std::string("\xDB"));
    }
    EXPECT_GT(lit(20, 129), 0);
}
