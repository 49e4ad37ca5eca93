/*
 * Recognises text in a picture by comparing cells of pixels with the glyph bitmaps of a font. The
 * constructor parses the font's text header and keeps a pointer to the bitmaps behind it; without
 * that pointer the reading methods give up early. Reading and searching both come down to one
 * comparison of a cell with a glyph, done at exact pixel positions.
 */
#include "tests/support/BitmapTextReader.h"

#include <cstdio>
#include <cstring>

namespace {

// Text is drawn in its colour exactly; the tolerance only absorbs rounding of the ink colour.
bool isInk(const ImageFile& image, const Rgb& ink, int x, int y) {
    // The distance is the largest channel difference, so 24 holds for each channel: for ink (255,
    // 255, 255) a pixel (231, 240, 255) counts, (230, 255, 255) does not.
    return colorDistance(image.rgb(x, y), ink) <= 24;
}

} // namespace

// The font is not copied: glyphs_ points into it, so it must outlive the reader. A null or
// malformed font leaves glyphs_ null and valid() false.
BitmapTextReader::BitmapTextReader(const void* font) {
    const char* header = static_cast<const char*>(font);
    int width = 0, height = 0;
    if (!header || std::strncmp(header, "ZELF ", 5) != 0 ||
        std::sscanf(header + 5, "%d %d", &width, &height) != 2 || width <= 0 || height <= 0)
        return;
    width_ = width;
    height_ = height;
    // Each row starts on a new byte: a width of 8 takes 1 byte, a width of 9 takes 2.
    rowBytes_ = (width + 7) / 8;
    glyphs_ = reinterpret_cast<const unsigned char*>(header + std::strlen(header) + 1);
}

// Needs a valid font; the callers check that first.
bool BitmapTextReader::matches(const ImageFile& image, const Rgb& ink, int x, int y,
                               unsigned char code) const {
    // A cell that sticks out of the picture matches no glyph, which also keeps the pixel reads
    // inside the picture.
    if (x < 0 || y < 0 || x + width_ > image.width || y + height_ > image.height)
        return false;
    const unsigned char* glyph = glyphs_ + code * rowBytes_ * height_;
    for (int row = 0; row < height_; ++row) {
        // The glyph's first row is its bottom one.
        const unsigned char* bits = glyph + (height_ - 1 - row) * rowBytes_;
        for (int column = 0; column < width_; ++column) {
            // Column 0 is bit 7 of the first byte, column 9 is bit 6 of the second.
            const bool set = (bits[column / 8] >> (7 - column % 8)) & 1;
            // Missing ink and ink where the glyph has none both rule the glyph out.
            if (set != isInk(image, ink, x + column, y + row))
                return false;
        }
    }
    return true;
}

char BitmapTextReader::readCell(const ImageFile& image, const Rgb& ink, int x, int y) const {
    if (!valid())
        return '?';
    for (int code = 32; code < 127; ++code)
        if (matches(image, ink, x, y, static_cast<unsigned char>(code)))
            return static_cast<char>(code);
    // The counter is an int because an unsigned char could never reach 256 and end the loop.
    for (int code = 0; code < 256; ++code)
        if ((code < 32 || code >= 127) &&
            matches(image, ink, x, y, static_cast<unsigned char>(code)))
            return static_cast<char>(code);
    return '?';
}

std::string BitmapTextReader::read(const ImageFile& image, const Rgb& ink, int x, int y,
                                   int cells) const {
    std::string text;
    for (int i = 0; i < cells; ++i)
        text += readCell(image, ink, x + i * width_, y);
    return text;
}

std::string BitmapTextReader::readWord(const ImageFile& image, const Rgb& ink, int x, int y,
                                       int cells) const {
    const std::string text = read(image, ink, x, y, cells);
    const size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        return "";
    // A '?' stands for an unreadable cell and ends the word: "  42?" gives "42", and a '?' as the
    // first non-blank gives an empty string.
    const size_t end = text.find_first_of(" ?", start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool BitmapTextReader::find(const ImageFile& image, const Rgb& ink, const std::string& text, int& x,
                            int& y) const {
    if (!valid() || text.empty())
        return false;
    const int span = static_cast<int>(text.size()) * width_;
    for (int top = 0; top + height_ <= image.height; ++top) {
        for (int left = 0; left + span <= image.width; ++left) {
            bool all = true;
            // Stops at the first character that fails; x and y are written only after a full
            // match.
            for (size_t i = 0; all && i < text.size(); ++i)
                all = matches(image, ink, left + static_cast<int>(i) * width_, top,
                              static_cast<unsigned char>(text[i]));
            if (all) {
                x = left;
                y = top;
                return true;
            }
        }
    }
    return false;
}
