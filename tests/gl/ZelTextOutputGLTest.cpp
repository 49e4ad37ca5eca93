// Text output into a rectangle of the 300 x 300 test window: lines from its top-left corner down,
// and the OpenGL state it restores.
#include "render/ZelFontAscii.h"
#include "render/ZelTextOutput.h"
#include "render/ZelViewport.h"
#include "render/fonts/BuiltInFonts.h"
#include "tests/support/GLTestContext.h"

#include <GL/gl.h>

#include <string>

namespace {

class ZelTextOutputGLTest : public GLTest {};

} // namespace

TEST_F(ZelTextOutputGLTest, TextOutputStacksLinesFromTheTopLeftAndRestoresState) {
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
