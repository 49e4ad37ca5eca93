// Fade viewports drawn into the 300 x 300 test window and read back: the fill, the translucent
// fill, the one-pixel border of any box, and the state they leave.
#include "render/ZelFadeViewport.h"
#include "render/ZelViewport.h"
#include "tests/support/FlatColour.h"

#include <GL/gl.h>

#include <vector>

namespace {

class ZelFadeViewportGLTest : public FlatColourGLTest {};

} // namespace

TEST_F(ZelFadeViewportGLTest, FadeViewportPaintsTheViewportOnlyWhenVisible) {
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

TEST_F(ZelFadeViewportGLTest, FadeBorderCoversEveryEdgePixelOfTheBoxWherever) {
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
