// The Unicode font drawing into the test window: glyph pixels against the .hex source, raster
// position moves, the glyph-list cache behind it and what clear leaves.
#include "render/ZelDisplayList.h"
#include "render/ZelFontUnicode.h"
#include "render/fonts/UnicodeFontData.h"
#include "render/fonts/UnicodeFontSource.h"
#include "tests/support/GLTestContext.h"

#include <GL/gl.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Rows of one glyph of the .hex file, top row first, each row as bits from the left; empty when
// the file has no such glyph.
std::vector<unsigned> hexGlyphRows(unsigned code) {
    // The number is written as at least four upper-case digits and a colon, so code 0x41 looks for
    // a line starting with 0041 and a colon. Five characters are compared, which suits codes up to
    // 0xFFFF; a longer code matches no line and gives an empty result.
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%04X:", code);
    std::ifstream file(ZEL_UNICODE_FONT_SOURCE);
    std::string line;
    while (std::getline(file, line)) {
        if (line.compare(0, 5, prefix) != 0)
            continue;
        std::string digits = line.substr(5);
        // A glyph 8 pixels wide has 32 digits, 2 for each of the 16 rows; one 16 pixels wide has
        // 64 digits, 4 a row. The division drops a remainder, so a carriage return at the end of
        // the line does no harm.
        size_t perRow = digits.size() / 16;
        std::vector<unsigned> rows;
        for (int row = 0; row < 16; ++row)
            rows.push_back(std::stoul(digits.substr(row * perRow, perRow), nullptr, 16));
        return rows;
    }
    return {};
}

struct Compilation {
    unsigned key;
    GLint list;
};

// Notes each glyph compilation and then lets the base class do the work, so the tests can tell a
// cached glyph from one compiled anew and can follow the list names.
class RecordingFont : public ZelFontUnicode {
public:
    using ZelFontUnicode::ZelFontUnicode;
    std::vector<Compilation> compilations;

    int compilationsOf(unsigned key) const {
        int count = 0;
        for (const Compilation& compilation : compilations)
            count += compilation.key == key;
        return count;
    }

protected:
    void compile(unsigned int key) override {
        GLint list = 0;
        // GL_LIST_INDEX is the name of the list under construction, or 0 when none is open. The
        // record is useful because the font calls compile with the glyph's list already open.
        glGetIntegerv(GL_LIST_INDEX, &list);
        compilations.push_back({key, list});
        ZelFontUnicode::compile(key);
    }
};

class UnicodeFontGLTest : public GLTest {
protected:
    static constexpr int left = 10;
    static constexpr int top = 200;

    void SetUp() override {
        GLTest::SetUp();
        // One unit is one pixel, so a raster position set in these coordinates reads back as the
        // same window coordinates. glOrtho multiplies the current matrix, which has to be the
        // identity for this to hold.
        glOrtho(0, windowWidth, 0, windowHeight, -1, 1);
        // glRasterPos stores the current colour with the position, and bitmaps are drawn in that
        // stored colour. The later change to blue must not show: glyphs come out yellow until a
        // test sets the raster position again.
        glColor3f(1, 1, 0);
        glRasterPos2i(left, top);
        glColor3f(0, 0, 1);
    }

    static std::vector<float> rasterPosition() {
        GLfloat position[4] = {};
        glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
        return {position[0], position[1]};
    }

    static int litPixels() {
        std::vector<unsigned char> pixels(windowWidth * windowHeight * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, windowWidth, windowHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        int lit = 0;
        for (size_t i = 0; i < pixels.size(); i += 4)
            lit += pixels[i] || pixels[i + 1] || pixels[i + 2];
        return lit;
    }
};

TEST_F(UnicodeFontGLTest, LineOfMixedScriptsMatchesTheHexSource) {
    ZelFontUnicode font(fontUnicode);
    // Latin, Cyrillic, a private-use unit without glyph, CJK, Hangul, Greek.
    const std::wstring line = {
        L'A', wchar_t(0x044F), wchar_t(0xE000), wchar_t(0x4E2D), wchar_t(0xAC00), wchar_t(0x03A9)};
    ASSERT_TRUE(font.print(line));
    // Printing a string ends at the starting x, 16 pixels lower: (10, 200) becomes (10, 184).
    EXPECT_EQ(rasterPosition(), (std::vector<float>{left, top - 16}));
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 1);

    int x = left;
    int checked8 = 0, checked16 = 0;
    for (wchar_t unit : line) {
        std::vector<unsigned> rows = hexGlyphRows(unsigned(unit));
        int width = font.width(unit);
        SCOPED_TRACE(unsigned(unit));
        if (unit == 0xE000) {
            EXPECT_EQ(width, 0) << "no gap where a unit has no glyph";
            continue;
        }
        ASSERT_EQ(rows.size(), 16u);
        for (int row = 0; row < 16; ++row) {
            for (int column = 0; column < width; ++column) {
                // The leftmost pixel is the highest bit: with width 8, column 0 needs a shift of 7
                // and column 7 none. Rows in the file run downwards while window y grows upwards,
                // so row 0 is at y 200 and row 15 at 185, just above the next line.
                bool set = (rows[row] >> (width - 1 - column)) & 1;
                Rgb pixel = readPixel(x + column, top - row);
                ASSERT_EQ(pixel.red, set ? 255 : 0) << "row " << row << " column " << column;
                ASSERT_EQ(pixel.green, set ? 255 : 0) << "the colour of the raster position";
                ASSERT_EQ(pixel.blue, 0);
            }
        }
        (width == 8 ? checked8 : checked16)++;
        x += width;
    }
    // A, the Cyrillic and the Greek letter are 8 wide, the CJK and the Hangul one 16, so x has
    // gone from 10 to 10 + 24 + 32 = 66.
    EXPECT_EQ(checked8, 3);
    EXPECT_EQ(checked16, 2);
    EXPECT_EQ(readPixel(x, top - 8).red, 0) << "nothing beyond the last glyph";
}

TEST_F(UnicodeFontGLTest, EmptyLineMovesOneLineDown) {
    ZelFontUnicode font(fontUnicode);
    EXPECT_TRUE(font.print(std::wstring()));
    EXPECT_EQ(rasterPosition(), (std::vector<float>{left, top - 16}));
    EXPECT_TRUE(font.print(std::wstring()));
    EXPECT_EQ(rasterPosition(), (std::vector<float>{left, top - 32}));
    EXPECT_EQ(litPixels(), 0);
}

TEST_F(UnicodeFontGLTest, BodyOfZeroSizesLoadsAndDrawsNothing) {
    // The NUL is appended by itself because a string built from a literal stops at the first NUL.
    // The data is declared before the font and so outlives it.
    std::string data = std::string("ZELU 0") + '\0' + std::string(65536, '\0');
    ZelFontUnicode font(data.data());
    EXPECT_TRUE(font.print(L'A'));
    // A single character moves the raster position by its width, here 0, and not down; the string
    // below still moves one line.
    EXPECT_EQ(rasterPosition(), (std::vector<float>{left, top}));
    EXPECT_TRUE(font.print(std::wstring(L"AB")));
    EXPECT_EQ(rasterPosition(), (std::vector<float>{left, top - 16}));
    EXPECT_EQ(litPixels(), 0);
}

TEST_F(UnicodeFontGLTest, ThreeThousandGlyphListsAtMost) {
    RecordingFont font(fontUnicode);
    const unsigned first = 0x4E00;
    // The bound is inclusive, which makes 3001 different glyphs.
    for (unsigned unit = first; unit <= first + 3000; ++unit)
        ASSERT_TRUE(font.print(wchar_t(unit)));
    ASSERT_EQ(font.compilations.size(), 3001u);
    EXPECT_EQ(font.compilations[3000].list, font.compilations[0].list)
        << "the 3001st glyph takes the list of the first";

    glRasterPos2i(left, top);
    font.print(wchar_t(first + 3000));
    EXPECT_EQ(font.compilations.size(), 3001u) << "a cached glyph is not compiled again";
    EXPECT_EQ(rasterPosition(), (std::vector<float>{left + 16, top})) << "but it is drawn";
    // Its list went to the 3001st glyph, so it has to be compiled a second time.
    font.print(wchar_t(first));
    EXPECT_EQ(font.compilationsOf(first), 2);
}

TEST_F(UnicodeFontGLTest, ClearDeletesTheGlyphListsAndUnloads) {
    RecordingFont font(fontUnicode);
    ASSERT_TRUE(font.print(std::wstring(L"Hi") + wchar_t(0x4E00)));
    ASSERT_EQ(font.compilations.size(), 3u);
    for (const Compilation& compilation : font.compilations)
        ASSERT_TRUE(glIsList(compilation.list));
    font.clear();
    for (const Compilation& compilation : font.compilations)
        EXPECT_FALSE(glIsList(compilation.list));
    EXPECT_EQ(font.width(L'H'), 0);
    EXPECT_FALSE(font.print(L'H'));
    EXPECT_FALSE(font.print(std::wstring(L"Hi")));
    EXPECT_EQ(font.compilations.size(), 3u);
}

TEST_F(UnicodeFontGLTest, LoadingAgainDeletesTheListsOfTheFirstFont) {
    RecordingFont font(fontUnicode);
    ASSERT_TRUE(font.print(L'A'));
    GLint list = font.compilations.at(0).list;
    font.init(fontUnicode);
    // Tested before the next print, since GL may give the freed name to a new list.
    EXPECT_FALSE(glIsList(list));
    glRasterPos2i(left, top);
    EXPECT_TRUE(font.print(L'A'));
    EXPECT_EQ(font.compilationsOf('A'), 2);
    EXPECT_EQ(readPixel(left + 1, top - 9).blue, 255) << "the crossbar of A";
}

TEST_F(UnicodeFontGLTest, PrintedTextIsPixelForPixelTheTextRecordedIntoAList) {
    RecordingFont font(fontUnicode);
    const std::wstring mixed = {
        L'A', wchar_t(0x044F), wchar_t(0xE000), wchar_t(0x4E2D), wchar_t(0xAC00), L'g'};
    auto printAll = [&] {
        glColor3f(1, 0.5f, 0);
        glRasterPos2i(left, top);
        font.print(mixed);
        font.print(std::wstring());
        font.print(wchar_t(0x4E2D));
        font.print(wchar_t(0x10041)); // the low 16 bits: 'A'
        glColor3f(0, 1, 1);
        // Glyphs cut by the window's right edge.
        glRasterPos2i(280, 100);
        font.print(std::wstring(L"cut") + wchar_t(0x4E00));
        // A recording goes on after the text.
        glColor3f(1, 1, 1);
        glRectf(0, 0, 4, 4);
    };
    // Records the text into a list, calls the list and returns the picture with the final raster
    // position, leaving the window cleared for the next run.
    auto recordAndCall = [&] {
        ZelDisplayList list;
        list.newList(GL_COMPILE);
        printAll();
        list.endList();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_EQ(litPixels(), 0) << "recorded, not drawn";
        // Moves the position away, so that the one read afterwards stems from the list.
        glRasterPos2i(0, 0);
        list.draw();
        const std::vector<float> position = rasterPosition();
        const ImageFile picture = readWindow();
        glClear(GL_COLOR_BUFFER_BIT);
        return std::make_pair(picture, position);
    };

    // First recorded while no glyph has a list, then printed, then recorded with every glyph
    // cached: three times the same picture and the same raster position.
    const auto uncached = recordAndCall();
    // GL allows no glNewList while another list is open, so text printed inside a recording has to
    // go in without compiling glyph lists.
    EXPECT_TRUE(font.compilations.empty()) << "no list is compiled inside the recorded one";
    printAll();
    const ImageFile printed = readWindow();
    const std::vector<float> printedPosition = rasterPosition();
    glClear(GL_COLOR_BUFFER_BIT);
    const auto cached = recordAndCall();

    EXPECT_EQ(printedPosition, (std::vector<float>{280, 84}));
    EXPECT_EQ(uncached.second, printedPosition);
    EXPECT_EQ(cached.second, printedPosition);
    EXPECT_EQ(countDifferingPixels(uncached.first, printed, 0), 0);
    EXPECT_EQ(countDifferingPixels(cached.first, printed, 0), 0);
    // The six units of mixed, including 0xE000 without a glyph, then c, u, t and 0x4E00 make ten.
    // 0x10041 shares the key of A, and the recording with a full cache adds none.
    EXPECT_EQ(font.compilations.size(), 10u) << "each glyph with its own list once";
}

} // namespace
