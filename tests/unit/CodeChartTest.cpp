// The glyph browser's code chart: how many rows and cells fit a window, scrolling modulo 65,536,
// and the chart text, whose every cell is 24 pixels wide with the built-in Unicode font.
#include "demos/glyphbrowse/CodeChart.h"
#include "render/ZelFontUnicode.h"
#include "render/fonts/UnicodeFontData.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Margin and padding of the browser's overlay, on both sides.
const int border = 16;

CodeChart fitted(int width, int height) {
    CodeChart chart;
    chart.fit(width, height, border);
    return chart;
}

std::vector<std::wstring> rowsOf(const std::wstring& text) {
    std::vector<std::wstring> rows;
    size_t start = 0, end;
    while ((end = text.find(L'\n', start)) != std::wstring::npos) {
        rows.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    EXPECT_EQ(start, text.size()) << "the chart ends with a line feed";
    return rows;
}

// Pixels a row takes when printed: the text output drops carriage returns first.
int printedWidth(const std::wstring& row, ZelFont& font) {
    int width = 0;
    for (wchar_t unit : row)
        if (unit != 13)
            width += font.width(unit);
    return width;
}

class CodeChartTest : public ::testing::Test {
protected:
    ZelFontUnicode font_{fontUnicode};
};

} // namespace

TEST(CodeChartFitTest, RowsAndColumnsFitTheWindowLessTheBorder) {
    struct Case {
        int width, height, columns, rows;
    };
    const Case cases[] = {
        {560, 320, 21, 19}, // the window as it opens: a page of 399 code units
        {80, 320, 1, 19},   // the narrowest window with a cell
        {79, 320, 0, 19},   // room for the label only
        {40, 320, 0, 19},   // not even the label
        {560, 32, 21, 1},   // the lowest window with a row
        {560, 31, 21, 0},
        {560, 0, 21, 0}, // no height at all: no rows rather than a negative count
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const CodeChart chart = fitted(c.width, c.height);
        EXPECT_EQ(chart.columns(), c.columns) << c.width << " x " << c.height;
        EXPECT_EQ(chart.rows(), c.rows) << c.width << " x " << c.height;
    }
}

TEST(CodeChartFitTest, ScrollingWrapsAroundAllCodeUnits) {
    const CodeChart chart = fitted(560, 320);
    EXPECT_EQ(chart.scrolled(0, -1), 0xFFEB);            // arrow up
    EXPECT_EQ(chart.scrolled(0, -chart.rows()), 0xFE71); // page up
    EXPECT_EQ(chart.scrolled(0xFFF0, chart.rows()), 0x017F);
    EXPECT_EQ(chart.scrolled(0xFFEB, 1), 0);
    EXPECT_EQ(chart.scrolled(0x1234, 0), 0x1234);

    // Without cells the chart cannot move.
    const CodeChart narrow = fitted(79, 320);
    EXPECT_EQ(narrow.scrolled(0x1234, 1), 0x1234);
    EXPECT_EQ(narrow.scrolled(0x1234, -narrow.rows()), 0x1234);
}

TEST_F(CodeChartTest, EveryRowIsItsLabelAndCellsOf24Pixels) {
    const CodeChart chart = fitted(560, 320);
    // From the start: NUL, line feed and carriage return in the first row; from 0xD79B: the
    // last Hangul syllables (16 pixels) and the first code units without glyph; from 0xFFF0:
    // the specials, then the wrap to 0.
    for (unsigned start : {0x0000u, 0x4DF0u, 0xD79Bu, 0xFFF0u}) {
        std::wstring text;
        ASSERT_TRUE(chart.write(text, static_cast<unsigned short>(start), font_));
        const std::vector<std::wstring> rows = rowsOf(text);
        ASSERT_EQ(rows.size(), 19u) << std::hex << start;
        unsigned code = start;
        for (const std::wstring& row : rows) {
            char label[8];
            std::snprintf(label, sizeof label, "%04X ", code);
            EXPECT_EQ(row.substr(0, 5), std::wstring(label, label + 5));
            const bool holdsReturn = ((13 - code) & 0xFFFF) < 21;
            EXPECT_EQ(printedWidth(row, font_), 40 + 21 * 24 - (holdsReturn ? 16 : 0))
                << std::hex << code;
            code = (code + 21) & 0xFFFF;
        }
    }
}

TEST_F(CodeChartTest, CellsByGlyphWidth) {
    ASSERT_EQ(font_.width(L'A'), 8);
    ASSERT_EQ(font_.width(wchar_t(0x4E00)), 16);
    ASSERT_EQ(font_.width(wchar_t(0xE000)), 0);
    ASSERT_EQ(font_.width(wchar_t(1)), 16);
    CodeChart one;
    one.fit(16 + 40 + 24, 32, border);
    ASSERT_EQ(one.columns(), 1);
    struct Case {
        unsigned code;
        std::wstring cell;
    };
    const Case cases[] = {
        {'A', L"A  "},                                       // 8 pixels: one padding blank
        {0x4E00, std::wstring(1, wchar_t(0x4E00)) + L" "},   // 16 pixels: none
        {0xE000, std::wstring(1, wchar_t(0xE000)) + L"   "}, // no glyph: two
        {1, std::wstring(1, wchar_t(1)) + L" "},             // a control code shows its glyph
        {13, std::wstring(1, wchar_t(13)) + L" "},           // the carriage return too
        {0, L"   "},                                         // NUL and line feed: blanks only
        {10, L"   "},
    };
    for (const Case& c : cases) {
        std::wstring text;
        ASSERT_TRUE(one.write(text, static_cast<unsigned short>(c.code), font_));
        char label[8];
        std::snprintf(label, sizeof label, "%04X ", c.code);
        EXPECT_EQ(text, std::wstring(label, label + 5) + c.cell + L"\n") << std::hex << c.code;
    }
}

TEST_F(CodeChartTest, NarrowWindowRepeatsTheStartLabel) {
    const CodeChart chart = fitted(79, 64);
    std::wstring text;
    ASSERT_TRUE(chart.write(text, 0xABCD, font_));
    EXPECT_EQ(text, L"ABCD \nABCD \nABCD \n");
}

TEST_F(CodeChartTest, LowWindowHasAnEmptyChart) {
    const CodeChart chart = fitted(560, 31);
    std::wstring text = L"old";
    EXPECT_FALSE(chart.write(text, 0, font_));
    EXPECT_EQ(text, L"");
}

TEST(CodeChartFontTest, AnUnloadedFontPadsEveryCellAsAMissingGlyph) {
    ZelFontUnicode unloaded;
    CodeChart one;
    one.fit(16 + 40 + 24, 32, border);
    std::wstring text;
    ASSERT_TRUE(one.write(text, 'A', unloaded));
    EXPECT_EQ(text, L"0041 A   \n");
}
