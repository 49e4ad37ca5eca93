// Font measurement and the "ZELF" header, without OpenGL.
#include "render/ZelFont.h"
#include "render/ZelFontAscii.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// A font of fixed 8 x 14 cells that draws nothing.
class CellFont : public ZelFont {
public:
    CellFont() {
        cellWidth_ = 8;
        lineHeight_ = 14;
    }
    void init(const void*) override {}
    void clear() override {}
    bool print(const std::wstring&) override { return false; }
    bool print(wchar_t) override { return false; }
    // Lets a test choose cell sizes large enough to overflow an int.
    void setCell(int width, int height) {
        cellWidth_ = width;
        lineHeight_ = height;
    }
};

// Wide units count double, to show that size measures through width(unit).
class WideFont : public CellFont {
public:
    // Declaring this overload hides the inherited width() without arguments, so the using line
    // below has to bring it back for callers of WideFont.
    int width(wchar_t unit) override { return unit == L'W' ? 16 : 8; }
    using ZelFont::width;
};

} // namespace

// A newline ends a line rather than starting another: "ab\n" is one line of 14, and "\n\n" is two
// empty lines, 28 high. A carriage return is measured like any other unit, so "a\r" is 16 wide.
TEST(ZelFontTest, SizeCountsLinesAndTheWidestLine) {
    struct Case {
        std::wstring text;
        int width, height;
    };
    const Case cases[] = {{L"", 0, 0},        {L"ab\nabc", 24, 28}, {L"ab\n", 16, 14},
                          {L"\n\n", 0, 28},   {L"\na", 8, 28},      {L"abc\nab\n", 24, 28},
                          {L"a\r\nb", 16, 28}};
    CellFont font;
    for (const Case& c : cases) {
        // No text measures -1, so an output that size left unwritten would fail.
        int width = -1, height = -1;
        font.size(width, height, c.text);
        EXPECT_EQ(width, c.width) << testing::PrintToString(c.text);
        EXPECT_EQ(height, c.height) << testing::PrintToString(c.text);
    }
    WideFont wide;
    int width, height;
    wide.size(width, height, L"aW\nWWa");
    // The second line is the widest: 16 + 16 + 8 = 40, against 8 + 16 = 24 for the first.
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 28);
    EXPECT_EQ(wide.width(), 8);
    EXPECT_EQ(wide.height(), 14);
}

TEST(ZelFontTest, HugeCellsMeasureAtMostIntMax) {
    CellFont font;
    // The cell is 1073741824 on each side. Two of them make 2147483648, one more than INT_MAX, so
    // sums have to stop at the limit instead of overflowing.
    font.setCell(INT_MAX / 2 + 1, INT_MAX / 2 + 1);
    int width = 0, height = 0;
    font.size(width, height, L"aaa");
    EXPECT_EQ(width, INT_MAX);
    EXPECT_EQ(height, INT_MAX / 2 + 1);
    font.size(width, height, L"a\nb\nc");
    EXPECT_EQ(width, INT_MAX / 2 + 1);
    EXPECT_EQ(height, INT_MAX);
}

// The magic is case-sensitive and needs the space after it. The numbers follow C notation, so 0x8
// is 8 and 016 is 14, and a height of 0 is accepted.
TEST(ZelFontTest, FontHeaderNeedsMagicAndTwoNumbers) {
    struct Case {
        std::string header;
        bool valid;
        int width, height;
    };
    const Case cases[] = {{"ZELF 8 14", true, 8, 14}, {"ZELF 0x8 016", true, 8, 14},
                          {"ZELF 8 0", true, 8, 0},   {"ZELF 8", false, 0, 0},
                          {"zelf 8 14", false, 0, 0}, {"ZELF8 14", false, 0, 0},
                          {"ZELU 8 14", false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        // The header ends at a NUL and the glyph data starts right behind it, which is where the
        // returned pointer has to be.
        std::string data = c.header + std::string(1, '\0') + "glyphs";
        int width = 0, height = 0;
        const char* glyphs = parseFontHeader(data.c_str(), width, height);
        EXPECT_EQ(glyphs != nullptr, c.valid);
        if (c.valid) {
            EXPECT_EQ(glyphs, data.c_str() + c.header.size() + 1);
            EXPECT_EQ(width, c.width);
            EXPECT_EQ(height, c.height);
        }
    }
}
