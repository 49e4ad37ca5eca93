// Rendering layer: a font whose glyphs are rectangles of one texture, read from TXF data (a
// header, a table of glyph entries, then the image). It draws textured quads under the model-view
// matrix and moves the pen by translating it, for the y-down pixel projection of ZelTextOutput.
#pragma once

#include "render/ZelFont.h"
#include "render/ZelTexture.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class ZelFontTexture : public ZelFont {
public:
    // One entry of the TXF glyph table, in native byte order.
    struct GlyphEntry {
        std::uint16_t code;
        std::uint8_t width;
        std::uint8_t height;
        std::int8_t xOffset;
        std::int8_t yOffset;
        std::int8_t advance;
        std::uint8_t padding;
        std::int16_t x; // lower-left texel of the glyph in the image
        std::int16_t y;
    };

    // A glyph ready to draw. Corners run lower-left, lower-right, upper-right, upper-left as seen
    // on the screen; positions are pixels from the pen, growing downwards.
    struct GlyphQuad {
        struct Corner {
            float s, t;
            short x, y;
        };
        Corner corners[4];
        unsigned char width;
        float advance;
    };

    // Needs a current OpenGL context when data is given.
    explicit ZelFontTexture(const void* txf = nullptr);
    ~ZelFontTexture() override;

    // For compiled-in data, which must hold everything its header claims.
    void init(const void* txf) override;
    // For data from outside: refuses, with the "not recognised" line, data shorter than its
    // header, glyph table and image claim, a texture of no or absurd size and glyph rectangles
    // that leave the texture. Never reads past length bytes. True when the font is loaded.
    bool init(const void* txf, std::size_t length);
    void clear() override;
    bool print(const std::wstring& line) override;
    bool print(wchar_t character) override;
    // The advance of the character's glyph, 0 for a character without one.
    int width(wchar_t character) override;
    using ZelFont::width;

    std::uint32_t glyphCount() const { return static_cast<std::uint32_t>(entries_.size()); }
    int firstCode() const { return firstCode_; }
    int codeRange() const { return codeRange_; }
    const std::vector<GlyphEntry>& entries() const { return entries_; }
    const std::vector<GlyphQuad>& quads() const { return quads_; }
    // The quad drawn for a code, or null.
    const GlyphQuad* glyph(unsigned code) const;
    ZelTexture& texture() { return texture_; }

private:
    bool load(const unsigned char* txf, std::size_t length, bool bounded);
    bool drawGlyph(unsigned code);

    ZelTexture texture_;
    int firstCode_ = 0;
    int codeRange_ = 0;
    std::vector<GlyphEntry> entries_;
    std::vector<GlyphQuad> quads_;
    std::vector<const GlyphQuad*> lookup_;
};
