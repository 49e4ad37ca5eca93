// Bitmap fonts drawn into the test window: glyph lists, raster moves and the loading rules.
#include "render/ZelDisplayList.h"
#include "render/ZelFontAscii.h"
#include "render/fonts/BuiltInFonts.h"
#include "tests/support/GLTestContext.h"

#include <GL/gl.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// Sets up window pixels as units with y growing upwards and white as the colour, so a lit glyph
// pixel reads back with a high red value. The helpers compare cells of the window with the bytes
// of the font data.
class FontGLTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        glMatrixMode(GL_PROJECTION);
        glOrtho(0, windowWidth, 0, windowHeight, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glColor3d(1, 1, 1);
    }

    static void rasterPosition(float& x, float& y) {
        float position[4];
        // These are window coordinates, and OpenGL writes four values even though only x and y are
        // used.
        glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
        x = position[0];
        y = position[1];
    }

    // Whether the cell whose top-left pixel is (x, top) shows the glyph record exactly.
    static bool showsGlyph(const unsigned char* font, int code, int x, int top) {
        // The records follow the NUL that ends the text header, one byte per row. In an 8-row font
        // 'A', code 65, starts 65 * 8 = 520 bytes after it. Fonts other than fontVgaSmall are
        // taken to have 14 rows, so a font of another height needs a change here.
        const size_t header = std::strlen(reinterpret_cast<const char*>(font)) + 1;
        const int height = font == fontVgaSmall ? 8 : 14;
        const unsigned char* record = font + header + code * height;
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < 8; ++column) {
                // Records store the bottom row first, as glBitmap expects, while row counts down
                // from the top. The highest bit is the leftmost pixel.
                const bool set = record[height - 1 - row] & (0x80 >> column);
                if ((readPixel(x + column, top - row).red > 128) != set)
                    return false;
            }
        }
        return true;
    }

    // Counts non-zero elements of the pixel data, which serves as a lower bound against an empty
    // picture and not as an exact number of pixels.
    static int litPixels(const ImageFile& image) {
        int lit = 0;
        for (size_t i = 0; i < image.pixels.size(); ++i)
            lit += image.pixels[i] != 0;
        return lit;
    }

    static bool blankCell(int x, int top, int height) {
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < 8; ++column)
                if (readPixel(x + column, top - row).red != 0)
                    return false;
        return true;
    }
};

} // namespace

TEST_F(FontGLTest, LineDrawsGlyphsCellByCellAndMovesOneLineDown) {
    ZelFontAscii font(fontVgaSmall);
    EXPECT_EQ(font.width(), 8);
    EXPECT_EQ(font.height(), 8);
    // The raster position marks the top-left pixel of the first cell, so the 8 rows reach from y
    // 200 down to 193 and the next line starts at 192.
    glRasterPos2i(20, 200);
    ASSERT_TRUE(font.print(std::wstring(L"AgA")));
    EXPECT_TRUE(showsGlyph(fontVgaSmall, 'A', 20, 200));
    EXPECT_TRUE(showsGlyph(fontVgaSmall, 'g', 28, 200));
    EXPECT_TRUE(showsGlyph(fontVgaSmall, 'A', 36, 200));
    float x, y;
    rasterPosition(x, y);
    EXPECT_NEAR(x, 20, 0.01);
    EXPECT_NEAR(y, 192, 0.01);

    // An empty line draws nothing and only moves down.
    ASSERT_TRUE(font.print(std::wstring()));
    rasterPosition(x, y);
    EXPECT_NEAR(x, 20, 0.01);
    EXPECT_NEAR(y, 184, 0.01);
}

TEST_F(FontGLTest, CharactersUseTheirLowByteButLinesDrawTheBlankForWideUnits) {
    ZelFontAscii font(fontIso);
    glRasterPos2i(50, 150);
    ASSERT_TRUE(font.print(wchar_t(255)));
    // The low byte of 0x141 is 0x41, the code of 'A'. Single characters move right by one cell
    // each, 50 + 2 * 8 = 66, and stay on their line.
    ASSERT_TRUE(font.print(wchar_t(0x141)));
    EXPECT_TRUE(showsGlyph(fontIso, 255, 50, 150));
    EXPECT_TRUE(showsGlyph(fontIso, 0x41, 58, 150));
    float x, y;
    rasterPosition(x, y);
    EXPECT_NEAR(x, 66, 0.01);
    EXPECT_NEAR(y, 150, 0.01);

    glRasterPos2i(50, 100);
    // In a line the same unit is not cut to its low byte. It takes up one blank cell, so the 'A'
    // after it still stands at 50 + 8 = 58.
    ASSERT_TRUE(font.print(std::wstring(1, wchar_t(0x141)) + L"A"));
    EXPECT_TRUE(blankCell(50, 100, 14));
    EXPECT_TRUE(showsGlyph(fontIso, 'A', 58, 100));
}

TEST_F(FontGLTest, TextTakesTheColourOfTheRasterPositionCall) {
    ZelFontAscii font(fontVgaBig);
    // glRasterPos stores the current colour along with the position, and glBitmap paints with that
    // stored colour. The green set afterwards therefore has no effect.
    glColor3d(1, 0, 0);
    glRasterPos2i(100, 100);
    glColor3d(0, 1, 0);
    font.print(std::wstring(L"\xDB")); // the full block
    const Rgb pixel = readPixel(103, 95);
    EXPECT_EQ(pixel.red, 255);
    EXPECT_EQ(pixel.green, 0);
}

TEST_F(FontGLTest, InitTwiceReplacesTheListsAndNullUnloads) {
    // Asks for every name from 1 to 4095, so a list with a higher name would go uncounted. Callers
    // compare the result with the count taken before loading, which leaves out lists that existed
    // already.
    auto countLists = [] {
        int count = 0;
        for (GLuint name = 1; name < 4096; ++name)
            count += glIsList(name) ? 1 : 0;
        return count;
    };
    const int before = countLists();
    ZelFontAscii font(nullptr);
    EXPECT_FALSE(font.print(std::wstring(L"A")));
    EXPECT_FALSE(font.print(wchar_t('A')));
    font.init(fontVgaBig);
    // One list for each value of a byte.
    EXPECT_EQ(countLists(), before + 256);
    // The first 256 lists are deleted before the second set is compiled.
    font.init(fontVgaSmall);
    EXPECT_EQ(countLists(), before + 256);
    EXPECT_EQ(font.height(), 8);
    glRasterPos2i(10, 290);
    EXPECT_TRUE(font.print(std::wstring(L"A")));
    EXPECT_TRUE(showsGlyph(fontVgaSmall, 'A', 10, 290));

    font.init(nullptr);
    EXPECT_EQ(countLists(), before);
    EXPECT_FALSE(font.print(std::wstring(L"A")));
    EXPECT_FALSE(font.print(wchar_t('A')));
}

TEST_F(FontGLTest, HeaderWithAZeroOrAnImpossibleSizeLoadsNothing) {
    // The overflowing sizes would make the record size wrap and glBitmap read before the block.
    for (const char* header :
         {"ZELF 0 8", "ZELF 8 0", "ZELF 8", "ZELT 8 8", "ZELF 2147483647 1", "ZELF 1 2147483647",
          "ZELF 0x7ffffff9 8", "ZELF 257 8", "ZELF 8 257", "ZELF -8 8"}) {
        SCOPED_TRACE(header);
        // 2048 bytes are 256 records of 8 rows, enough for an 8 x 8 font, and all their bits are
        // set. A header accepted by mistake would therefore paint solid cells that blankCell()
        // notices.
        std::string data = std::string(header) + std::string(1, '\0') + std::string(2048, '\xFF');
        ZelFontAscii font(data.data());
        glRasterPos2i(10, 290);
        EXPECT_FALSE(font.print(std::wstring(L"A")));
        EXPECT_EQ(font.width(), 0);
        EXPECT_EQ(font.height(), 0);
        EXPECT_TRUE(blankCell(10, 290, 8));
    }
}

TEST_F(FontGLTest, BoundedFormLoadsOnlyDataThatHoldsEveryRecord) {
    const size_t whole = sizeof fontVgaSmall;
    const size_t header = std::strlen(reinterpret_cast<const char*>(fontVgaSmall)) + 1;
    // The font is loaded whole and then cut at the two places that matter: just before the NUL
    // that ends the header, and one byte before the end of the last record.
    const struct {
        const char* what;
        size_t size;
        bool loads;
    } cases[] = {
        {"the whole font", whole, true},
        {"no bytes", 0, false},
        {"a header without its NUL", header - 1, false},
        {"one record byte short", whole - 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy of exactly the given bytes, so that a read past them leaves the allocation.
        const std::unique_ptr<unsigned char[]> bytes(new unsigned char[c.size]);
        std::memcpy(bytes.get(), fontVgaSmall, c.size);
        ZelFontAscii font;
        EXPECT_EQ(font.init(bytes.get(), c.size), c.loads);
        // Without this the 'A' of the first case would still be in the window, and showsGlyph()
        // would find it for the cases that must not load.
        glClear(GL_COLOR_BUFFER_BIT);
        glRasterPos2i(10, 290);
        EXPECT_EQ(font.print(std::wstring(L"A")), c.loads);
        EXPECT_EQ(showsGlyph(fontVgaSmall, 'A', 10, 290), c.loads);
    }
}

TEST_F(FontGLTest, LoadingLeavesTheUnpackAlignmentAtOne) {
    // Starts from a value other than 1, so the 1 read afterwards must come from loading the font.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    ZelFontAscii font(fontMacSmall);
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 1);
}

// Text printed into the window and the same text recorded into a display list and called must
// give the same picture, exactly, and leave the raster position at the same place: the window
// gets the glyphs from their bytes, a recording gets the glyph lists.
TEST_F(FontGLTest, PrintedTextIsPixelForPixelTheTextRecordedIntoAList) {
    for (const unsigned char* data : {fontVgaSmall, fontIso, fontMacBig}) {
        ZelFontAscii font(data);
        SCOPED_TRACE(font.height());
        // Runs twice with the same calls, first into the window and then into a list. It sets its
        // own colour and raster position, so both runs start alike. The mix covers bytes above
        // 127, a unit above 255, an empty line, single characters and clipped glyphs.
        auto printAll = [&] {
            glColor3d(1, 0.5, 0.25);
            glRasterPos2i(3, 290);
            font.print(std::wstring(L"Two lines, \xE9\xFF and a unit of 0x141: ") + wchar_t(0x141));
            font.print(std::wstring());
            font.print(wchar_t(0x141));
            font.print(wchar_t('g'));
            font.print(std::wstring(L"after the characters"));
            glColor3d(0, 1, 1);
            // Glyphs cut by the window's right edge.
            glRasterPos2i(270, 150);
            font.print(std::wstring(L"clipped"));
        };
        // A frame-buffer draw, for one, leaves an alignment of 4 behind.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        printAll();
        const ImageFile printed = readWindow();
        float printedX, printedY;
        rasterPosition(printedX, printedY);
        GLint alignment = 0;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        EXPECT_EQ(alignment, 4) << "the caller's unpack alignment comes back";

        glClear(GL_COLOR_BUFFER_BIT);
        ZelDisplayList list;
        list.newList(GL_COMPILE);
        printAll();
        list.endList();
        EXPECT_TRUE(blankCell(3, 290, font.height())) << "recorded, not drawn";
        // Moves the raster position away, so the recorded glRasterPos calls alone must bring the
        // text to its place.
        glRasterPos2i(0, 0);
        list.draw();
        float recordedX, recordedY;
        rasterPosition(recordedX, recordedY);
        EXPECT_EQ(countDifferingPixels(printed, readWindow(), 0), 0);
        EXPECT_EQ(recordedX, printedX);
        EXPECT_EQ(recordedY, printedY);
        // The last line starts at y 150 and ends one line lower, which is 142 for a font 8 rows
        // high.
        EXPECT_EQ(printedY, 150 - font.height());
        // Two empty pictures would match as well, so the text must have left a fair amount of ink.
        EXPECT_GT(litPixels(printed), 500);
        glClear(GL_COLOR_BUFFER_BIT);
    }
}
