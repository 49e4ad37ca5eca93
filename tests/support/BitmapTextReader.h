// Reads back text that a "ZELF" bitmap font drew into a picture, so tests can check the words a
// program shows. A cell holds a glyph when exactly the glyph's set pixels have the ink colour;
// whatever lies under the unset pixels (a box, a shadow, a graph) does not matter.
#pragma once

#include "tests/support/ImageFile.h"

#include <string>

class BitmapTextReader {
public:
    // font: "ZELF <width> <height>", NUL, then 256 glyphs with their bottom row first and the
    // leftmost pixel in the high bit, as glBitmap reads them.
    explicit BitmapTextReader(const void* font);

    bool valid() const { return glyphs_ != nullptr; }
    int cellWidth() const { return width_; }
    int cellHeight() const { return height_; }

    // The character in the cell whose top-left pixel is (x, y), y counted from the top row;
    // '?' when no glyph matches. Printable codes are preferred over look-alikes.
    char readCell(const ImageFile& image, const Rgb& ink, int x, int y) const;
    // Cells side by side from (x, y).
    std::string read(const ImageFile& image, const Rgb& ink, int x, int y, int cells) const;
    // Within at most `cells` cells from (x, y): the characters after any leading blanks, up to
    // the next blank or unreadable cell, such as a number printed right-aligned.
    std::string readWord(const ImageFile& image, const Rgb& ink, int x, int y, int cells) const;
    // The top-left pixel of the first place, row by row from the top, where the text is drawn
    // in the ink; false when it is nowhere.
    bool find(const ImageFile& image, const Rgb& ink, const std::string& text, int& x,
              int& y) const;

private:
    bool matches(const ImageFile& image, const Rgb& ink, int x, int y, unsigned char code) const;

    int width_ = 0;
    int height_ = 0;
    int rowBytes_ = 0;
    const unsigned char* glyphs_ = nullptr;
};
