// Rendering layer: a bitmap font read from "ZELF" data (a header text with the glyph size, then
// 256 glyph bitmaps); every glyph becomes a display list that draws it with glBitmap.
#pragma once

#include "render/ZelFont.h"

class ZelFontAscii : public ZelFont {
public:
    // Needs a current OpenGL context when data is given.
    explicit ZelFontAscii(const void* data = nullptr);
    ~ZelFontAscii() override;

    void init(const void* data) override;
    void clear() override;
    bool print(const std::wstring& line) override;
    // Draws the glyph of the low byte of the unit.
    bool print(wchar_t character) override;
    using ZelFont::width;

    // Compiles the 256 glyph lists unless lists are held already.
    void compileLists(const void* glyphs);

private:
    int glyphWidth_ = 0;
    int glyphHeight_ = 0;
    int listBase_ = -1;
};

// Reads "ZELF <width> <height>" and returns the address after the header's NUL, or NULL.
const char* parseFontHeader(const char* data, int& width, int& height);
