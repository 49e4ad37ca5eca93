// Rendering layer: the font of all 65,536 UTF-16 code units, read from "ZELU" data (16 pixels
// high, 8 or 16 wide). Each glyph becomes a display list when first drawn; at most 3000 exist.
#pragma once

#include "render/ZelDisplayListCache.h"
#include "render/ZelFont.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class ZelFontUnicode : public ZelFont, public ZelDisplayListCache {
public:
    // Loading makes no OpenGL call; drawing needs a current context.
    explicit ZelFontUnicode(const void* data = nullptr);
    ~ZelFontUnicode() override;

    // A compressed body is refused unless it is exactly the 65,536 size bytes and the glyph
    // bytes they announce; an uncompressed body is trusted.
    void init(const void* data) override;
    // The same for data of size bytes, which also refuses an uncompressed body shorter than
    // its size bytes announce and a blob longer than the bytes given; nothing past them is read.
    // True when the font is loaded.
    bool init(const void* data, std::size_t size);
    // Frees the glyphs and deletes every glyph list.
    void clear() override;
    bool print(const std::wstring& line) override;
    bool print(wchar_t character) override;
    // 0 for a code unit without glyph.
    int width(wchar_t character) override;
    using ZelFont::width;

protected:
    void compile(unsigned int key) override;

private:
    static constexpr unsigned codeUnitCount = 65536;

    bool hasGlyphs() const { return !glyphs_.empty(); }
    // glBitmap of the glyph bytes themselves, which Mesa gathers a line at a time into one draw;
    // nothing for a code unit without glyph.
    void drawGlyph(unsigned int key);

    std::vector<unsigned char> glyphs_;
    // offsets_[c] is where the glyph of c starts; the last entry is the size of all glyphs.
    std::vector<std::uint32_t> offsets_;
};

// Reads "ZELU <flag>" (decimal, octal or hexadecimal) and returns the address after the header's
// NUL, or NULL.
const char* parseUnicodeFontHeader(const char* data, int& compressed);
