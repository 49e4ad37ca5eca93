// Rendering layer: a bitmap font read from "ZELF" data (a header text with the glyph size, then
// 256 glyph bitmaps); every glyph becomes a display list that draws it with glBitmap, which text
// recorded into a display list calls, and text drawn at once takes the glyph bitmaps directly.
#pragma once

#include "render/ZelFont.h"

#include <cstddef>
#include <vector>

// A "ZELF" font holds one glyph record for each byte code.
constexpr int bitmapGlyphCount = 256;

// Glyphs wider or higher than this are refused (the built-in fonts are 8 x 8 to 8 x 16), so a
// header cannot make the record size overflow or the glyph block absurdly large.
constexpr int maxBitmapGlyphSide = 256;

class ZelFontAscii : public ZelFont {
public:
    // Needs a current OpenGL context when data is given.
    explicit ZelFontAscii(const void* data = nullptr);
    ~ZelFontAscii() override;

    // Loads nothing for a header without "ZELF ", two numbers, or sides from 1 to
    // maxBitmapGlyphSide; the glyph records after the header are trusted to be there.
    void init(const void* data) override;
    // The same for data of size bytes, which also loads nothing unless they hold the header and
    // all bitmapGlyphCount records; nothing past them is read. True when the font is loaded.
    bool init(const void* data, std::size_t size);
    void clear() override;
    bool print(const std::wstring& line) override;
    // Draws the glyph of the low byte of the unit.
    bool print(wchar_t character) override;
    using ZelFont::width;

    // Compiles the glyph lists unless lists are held already, and keeps the glyph bytes.
    void compileLists(const void* glyphs);

private:
    // glBitmap of the glyph bytes themselves; the unpack alignment must be 1.
    void drawGlyph(unsigned char code) const;

    int glyphWidth_ = 0;
    int glyphHeight_ = 0;
    int listBase_ = -1;
    // The glyph records as loaded. Text is drawn from them: Mesa gathers the glBitmap calls
    // of a line from client memory into one draw, while a listed glBitmap costs a draw of its
    // own. Only text recorded into a display list calls the glyph lists.
    std::vector<unsigned char> glyphs_;
};

// Reads "ZELF <width> <height>" and returns the address after the header's NUL, or NULL.
const char* parseFontHeader(const char* data, int& width, int& height);
