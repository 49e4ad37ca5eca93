// Fuzz target: TXF texture fonts of a known length, loaded as data from outside is, then printed
// line by line and glyph by glyph, measured and cleared as a caller does.
#include "render/ZelFontTexture.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/OpenGlStandIn.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using GlyphEntry = ZelFontTexture::GlyphEntry;

// Enough glyphs drawn alone to reach every part of a large table without drawing thousands.
constexpr std::size_t glyphsDrawnAlone = 512;
// Texture coordinates are single precision: at the largest side a texture may have a texel boundary
// comes back from them off by far less than this.
constexpr float texelTolerance = 0.01f;

// The font's error lines, kept apart for each input.
class CapturedErrors {
public:
    CapturedErrors() : saved_(std::cerr.rdbuf(text_.rdbuf())) {}
    ~CapturedErrors() { std::cerr.rdbuf(saved_); }
    std::string text() const { return text_.str(); }

private:
    std::ostringstream text_;
    std::streambuf* saved_;
};

bool close(float a, float b) {
    return std::fabs(a - b) <= texelTolerance;
}

void checkNoDrawingFault() {
    const char* fault = drawingFault();
    fuzzCheck(fault == nullptr, fault ? fault : "");
}

// One glyph drawn with the pen at (penX, penY): its entry's rectangle of texels, one texel to a
// pixel, inside the texture the font uploaded, standing on the line moved by its y offset.
void checkGlyph(ZelFontTexture& font, unsigned code, const DrawnCorner* corners, float penX,
                float penY, const TextureUpload& texture) {
    const GlyphEntry& entry = font.entries()[font.glyph(code) - font.quads().data()];
    const GLuint name = font.texture().id();
    for (int i = 0; i < 4; ++i) {
        fuzzCheck(corners[i].blended, "glyphs are blended");
        fuzzCheck(corners[i].textured == (name != 0) && (name == 0 || corners[i].texture == name),
                  "glyphs are drawn with the font's own texture, or untextured without one");
    }
    // Lower-left, lower-right, upper-right, upper-left, with y growing downwards.
    const DrawnCorner &lowerLeft = corners[0], &lowerRight = corners[1], &upperRight = corners[2],
                      &upperLeft = corners[3];
    fuzzCheck(lowerLeft.x == penX && upperLeft.x == penX && lowerRight.x == penX + entry.width &&
                  upperRight.x == penX + entry.width,
              "a glyph spans its width right of the pen");
    const float bottom = penY + static_cast<float>(font.height() - entry.yOffset);
    fuzzCheck(lowerLeft.y == bottom && lowerRight.y == bottom &&
                  upperLeft.y == bottom - entry.height && upperRight.y == bottom - entry.height,
              "a glyph stands on the line, lowered by its y offset");
    if (name == 0 || entry.width == 0 || entry.height == 0)
        return;
    fuzzCheck(upperLeft.s == lowerLeft.s && upperRight.s == lowerRight.s &&
                  lowerRight.t == lowerLeft.t && upperLeft.t == upperRight.t,
              "a glyph's texels are an upright rectangle");
    // Texel coordinates of the rectangle's edges; the font samples at texel centres.
    const float w = static_cast<float>(texture.width), h = static_cast<float>(texture.height);
    const float left = lowerLeft.s * w - 0.5f, right = lowerRight.s * w - 0.5f;
    const float low = lowerLeft.t * h - 0.5f, high = upperLeft.t * h - 0.5f;
    fuzzCheck(close(left, entry.x) && close(low, entry.y), "a glyph's texels start at its entry");
    fuzzCheck(close(right - left, entry.width) && close(high - low, entry.height),
              "a glyph's texels map one to one onto its pixels");
    fuzzCheck(left >= -texelTolerance && low >= -texelTolerance && right <= w + texelTolerance &&
                  high <= h + texelTolerance,
              "a glyph's texels lie inside the texture");
}

// Prints the line and checks every glyph at the pen where the advances before it put it.
// Returns the index of the first corner drawn.
std::size_t checkLine(ZelFontTexture& font, const std::wstring& line,
                      const TextureUpload& texture) {
    float startX, startY;
    modelViewTranslation(startX, startY);
    const std::vector<DrawnCorner>& drawn = drawnCorners();
    const std::size_t first = drawn.size();
    fuzzCheck(font.print(line), "a loaded font prints a line");
    float penX = startX;
    std::size_t at = first;
    for (wchar_t unit : line) {
        // A line is printed narrowed: units beyond a byte become blanks.
        const unsigned byte = unit < 256 ? static_cast<unsigned>(unit) : ' ';
        if (font.glyph(byte) == nullptr)
            continue;
        fuzzCheck(at + 4 <= drawn.size(), "every glyph of a line is drawn");
        checkGlyph(font, byte, &drawn[at], penX, startY, texture);
        penX += static_cast<float>(font.width(static_cast<wchar_t>(byte)));
        at += 4;
    }
    fuzzCheck(at == drawn.size(), "characters without a glyph draw nothing");
    float endX, endY;
    modelViewTranslation(endX, endY);
    fuzzCheck(endX == startX && endY == startY + static_cast<float>(font.height()),
              "a line leaves the pen at the start of the next one");
    return first;
}

void checkLoaded(ZelFontTexture& font, const std::uint8_t* data) {
    const TextureUpload texture = lastTextureUploadSize();
    fuzzCheck(font.texture().id() == 0 ||
                  (lastTextureUpload() != 0 && texture.format == GL_LUMINANCE_ALPHA),
              "a font's texture is uploaded as luminance and alpha");

    // Every byte value but the newline, and a unit that narrows to a blank.
    std::wstring bytes;
    for (wchar_t unit = 1; unit < 256; ++unit)
        if (unit != L'\n')
            bytes += unit;
    const std::size_t lineCorners = checkLine(font, bytes + wchar_t(0x263A), texture);
    const std::size_t lineCornerCount = drawnCorners().size() - lineCorners;

    // Glyphs one at a time: codes of the table (beyond a byte too) and the codes around it.
    std::vector<unsigned> codes;
    for (const GlyphEntry& entry : font.entries())
        if (codes.size() < glyphsDrawnAlone)
            codes.push_back(entry.code);
    if (font.firstCode() > 0)
        codes.push_back(static_cast<unsigned>(font.firstCode() - 1));
    if (font.firstCode() + font.codeRange() <= 0xFFFF)
        codes.push_back(static_cast<unsigned>(font.firstCode() + font.codeRange()));
    for (unsigned code : codes) {
        float x, y;
        modelViewTranslation(x, y);
        const std::size_t before = drawnCorners().size();
        const bool drawn = font.print(static_cast<wchar_t>(code));
        float afterX, afterY;
        modelViewTranslation(afterX, afterY);
        fuzzCheck(drawn == (font.glyph(code) != nullptr),
                  "a character is drawn exactly when it has a glyph");
        if (drawn) {
            fuzzCheck(drawnCorners().size() == before + 4, "a glyph is one quad");
            checkGlyph(font, code, &drawnCorners()[before], x, y, texture);
        } else {
            fuzzCheck(drawnCorners().size() == before, "a character without a glyph draws nothing");
        }
        fuzzCheck(afterX == x + static_cast<float>(font.width(static_cast<wchar_t>(code))) &&
                      afterY == y,
                  "a character moves the pen by its width");
        fuzzCheck(!textureEnabled(), "texturing is left as it was");
    }

    // What a line measures is where printing it glyph by glyph leaves the pen.
    float startX, startY, endX, endY;
    modelViewTranslation(startX, startY);
    for (wchar_t unit : bytes)
        font.print(unit);
    modelViewTranslation(endX, endY);
    int width = -1, height = -1;
    font.size(width, height, bytes + L'\n' + bytes);
    fuzzCheck(width == std::max(0, static_cast<int>(endX - startX)) && height == 2 * font.height(),
              "size measures two lines as they print");

    // The pointer-only form reads what the bounded one checked, and loads the same font.
    {
        ZelFontTexture trusted;
        trusted.init(data);
        fuzzCheck(trusted.glyphCount() == font.glyphCount() &&
                      trusted.firstCode() == font.firstCode() &&
                      trusted.codeRange() == font.codeRange() && trusted.width() == font.width() &&
                      trusted.height() == font.height() &&
                      std::memcmp(trusted.entries().data(), font.entries().data(),
                                  font.glyphCount() * sizeof(GlyphEntry)) == 0,
                  "both forms of init load the same font");
        resetDrawing();
        const std::size_t first = checkLine(trusted, bytes + wchar_t(0x263A), texture);
        fuzzCheck(drawnCorners().size() - first == lineCornerCount,
                  "both forms of init draw the same line");
    }

    const wchar_t firstGlyph = static_cast<wchar_t>(font.entries()[0].code);
    const std::size_t before = drawnCorners().size();
    font.clear();
    fuzzCheck(font.glyphCount() == 0 && font.texture().id() == 0 && font.width(firstGlyph) == 0 &&
                  !font.print(firstGlyph) && !font.print(bytes) && drawnCorners().size() == before,
              "a cleared font is unloaded and draws nothing");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const long texturesBefore = liveTextures();
    resetDrawing();
    resetTextureUpload();
    // A pen away from the origin, as text is printed inside a window.
    glTranslatef(20, 40, 0);
    {
        ZelFontTexture font;
        bool loaded;
        {
            CapturedErrors errors;
            loaded = font.init(data, size);
            const std::string text = errors.text();
            fuzzCheck(loaded ? text.empty()
                             : text == "ERROR: Texture font not recognised\n" ||
                                   text == "ERROR: Texture font contains no glyphs\n",
                      "a refusal writes one error line, a load none");
        }
        fuzzCheck(loaded == (font.glyphCount() > 0), "a font is loaded exactly with its glyphs");
        if (loaded) {
            checkLoaded(font, data);
        } else {
            fuzzCheck(font.texture().id() == 0 && lastTextureUpload() == 0 &&
                          font.width(L'A') == 0 && !font.print(L'A') &&
                          !font.print(std::wstring(L"A")) && drawnCorners().empty(),
                      "a refused font is unloaded and draws nothing");
        }
    }
    fuzzCheck(liveTextures() == texturesBefore, "a destroyed font leaves no texture");
    fuzzCheck(stackDepth() == 0, "every push is popped");
    checkNoDrawingFault();
    return 0;
}
