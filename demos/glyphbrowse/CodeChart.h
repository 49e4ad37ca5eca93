// Glyph browser: the code chart, rows of consecutive UTF-16 code units, each row labelled with
// the hexadecimal value of its first unit. The text is laid out for the Unicode font's 8-pixel
// blank, so that every cell is 24 pixels wide whatever its glyph's width.
#pragma once

#include <string>

class ZelFont;

class CodeChart {
public:
    // Four hexadecimal digits and a blank.
    static constexpr int labelWidth = 40;
    // The glyph padded with blanks to 16 pixels, then one blank.
    static constexpr int cellWidth = 24;
    static constexpr int rowHeight = 16;

    // Fits the chart into width x height pixels, of which border (both sides together) stays
    // free in each direction.
    void fit(int width, int height, int border);
    int rows() const { return rows_; }
    int columns() const { return columns_; }

    // start moved down by the given number of rows (up when negative), modulo 65536.
    unsigned short scrolled(unsigned short start, int rowCount) const;
    // text becomes the chart from start; false when no row fits (the text is then empty).
    bool write(std::wstring& text, unsigned short start, ZelFont& font) const;

private:
    int rows_ = 0;
    int columns_ = 0;
};
