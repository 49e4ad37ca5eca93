// Text overlays drawn into the 300 x 300 test window and read back: the box, its border, padding
// and shadow where the alignment puts them, and the same picture when recorded into a list.
#include "render/ZelDisplayList.h"
#include "render/ZelFontAscii.h"
#include "render/ZelFontUnicode.h"
#include "render/ZelTextOverlay.h"
#include "render/fonts/BuiltInFonts.h"
#include "render/fonts/UnicodeFontData.h"
#include "tests/support/FlatColour.h"

#include <GL/gl.h>

#include <string>

namespace {

class ZelTextOverlayGLTest : public FlatColourGLTest {
protected:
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

TEST_F(ZelTextOverlayGLTest, CentredBoxAndTextRectangleHaveTheirPixelPlaces) {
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

TEST_F(ZelTextOverlayGLTest, ShadowSitsOnePixelRightAndDown) {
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

TEST_F(ZelTextOverlayGLTest, TopLeftAlignmentKeepsTheMarginAndThePadding) {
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
TEST_F(ZelTextOverlayGLTest, DrawnOverlayIsPixelForPixelTheOverlayRecordedIntoAList) {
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

TEST_F(ZelTextOverlayGLTest, EmptyTextDrawsNoBoxAndAnUnloadedFontStillGetsItsBox) {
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
