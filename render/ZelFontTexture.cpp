/*
 * Loads a TXF texture font from memory and draws its glyphs as textured quads. Loading runs in
 * stages: the header is checked, the glyph table is copied and byte-swapped if needed, quads and a
 * code lookup are computed from it, and the image is expanded into a texture. Printing looks up
 * each code's quad and uses the current matrix as the pen, which moves right by the glyph's
 * advance. The lookup points into the quad array, so the two are built and released together.
 */
#include "render/ZelFontTexture.h"

#include "foundation/TextHelpers.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <string>

namespace {

const unsigned char txfMagic[4] = {0xFF, 't', 'x', 'f'};
constexpr std::size_t headerSize = 32;
// Where the header's 32-bit words stand after the magic: byte order, image format, texture width
// and height, then (after ascent and descent) the glyph count.
enum HeaderWord : std::size_t {
    orderAt = 4,
    formatAt = 8,
    widthAt = 12,
    heightAt = 16,
    countAt = 28
};
constexpr std::size_t entrySize = 12;
constexpr std::uint32_t sameByteOrder = 0x12345678;
constexpr std::uint32_t oppositeByteOrder = 0x78563412;
// One byte per texel, or one bit per texel with the leftmost texel in the lowest bit.
constexpr std::uint32_t byteImage = 0;
constexpr std::uint32_t bitImage = 1;
// The table is copied into the entries with a single memcpy, so the struct must match the record
// size exactly.
static_assert(sizeof(ZelFontTexture::GlyphEntry) == entrySize, "TXF entries are 12 bytes");

std::uint32_t readWord(const unsigned char* at, bool swap) {
    std::uint32_t word;
    // memcpy reads the word at any alignment, which a cast pointer would not allow.
    std::memcpy(&word, at, sizeof word);
    return swap ? __builtin_bswap32(word) : word;
}

// Swaps the two bytes of a field, turning 0x0100 into 0x0001. The bits travel through an unsigned
// copy, so signed fields work too; T must be two bytes wide.
template <typename T> void swapHalfWord(T& value) {
    std::uint16_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    bits = __builtin_bswap16(bits);
    std::memcpy(&value, &bits, sizeof bits);
}

// Bytes of the image that follows the glyph table, for a size inside the limits; 0 for formats
// whose layout is unknown.
std::uint64_t imageSize(std::uint32_t format, std::int32_t width, std::int32_t height) {
    if (format == byteImage)
        return static_cast<std::uint64_t>(width) * height;
    // Each row starts on a new byte: a 12 x 3 image takes 2 * 3 = 6 bytes.
    if (format == bitImage)
        return static_cast<std::uint64_t>((width + 7) / 8) * height;
    return 0;
}

bool insideTexture(const ZelFontTexture::GlyphEntry& entry, std::int32_t width,
                   std::int32_t height) {
    // Blanks such as the space have no texels and are often placed at -1, -1.
    if (entry.width == 0 || entry.height == 0)
        return true;
    // The far edge may touch the border: in a texture 64 wide, a glyph 8 wide fits at x 56 but not
    // at 57.
    return entry.x >= 0 && entry.y >= 0 && entry.x + entry.width <= width &&
           entry.y + entry.height <= height;
}

void reportNotRecognised() {
    std::cerr << "ERROR: Texture font not recognised" << std::endl;
}

} // namespace

ZelFontTexture::ZelFontTexture(const void* txf) : texture_(GL_TEXTURE_2D) {
    if (txf)
        init(txf);
}

ZelFontTexture::~ZelFontTexture() {
    ZelFontTexture::clear();
}

void ZelFontTexture::init(const void* txf) {
    // load looks at the length only when bounded is true, so the 0 has no effect.
    load(static_cast<const unsigned char*>(txf), 0, false);
}

bool ZelFontTexture::init(const void* txf, std::size_t length) {
    return load(static_cast<const unsigned char*>(txf), length, true);
}

bool ZelFontTexture::load(const unsigned char* txf, std::size_t length, bool bounded) {
    // The old font is released before any check, so a failed load leaves no glyphs to draw.
    clear();
    if (!txf)
        return false;
    if (bounded && length < headerSize) {
        reportNotRecognised();
        return false;
    }
    if (std::memcmp(txf, txfMagic, sizeof txfMagic) != 0) {
        reportNotRecognised();
        return false;
    }
    // Read unswapped, because this word itself tells whether the others need swapping. On a
    // little-endian machine the bytes 12 34 56 78 read as 0x78563412 and select swapping.
    const std::uint32_t order = readWord(txf + orderAt, false);
    if (order != sameByteOrder && order != oppositeByteOrder) {
        reportNotRecognised();
        return false;
    }
    const bool swap = order == oppositeByteOrder;
    const std::uint32_t format = readWord(txf + formatAt, swap);
    const std::int32_t textureWidth = static_cast<std::int32_t>(readWord(txf + widthAt, swap));
    const std::int32_t textureHeight = static_cast<std::int32_t>(readWord(txf + heightAt, swap));
    const std::uint32_t count = readWord(txf + countAt, swap);
    // The ascent and descent words play no part in drawing.

    const std::uint64_t tableSize = static_cast<std::uint64_t>(count) * entrySize;
    // The header check above keeps the subtraction from wrapping. A count of 100 needs 1200 table
    // bytes; the 64-bit product holds even the largest count.
    if (bounded && tableSize > length - headerSize) {
        reportNotRecognised();
        return false;
    }
    // A texel buffer of no or absurd size cannot be made, whoever supplied the data.
    const bool sizeUsable = textureWidth > 0 && textureHeight > 0 &&
                            textureWidth <= maxTextureSide && textureHeight <= maxTextureSide;
    if (count != 0 && !sizeUsable) {
        reportNotRecognised();
        return false;
    }
    // Without glyphs nothing loads, whatever size the header gives; (width + 7) / 8 of such a
    // size would overflow.
    const std::uint64_t imageBytes =
        sizeUsable ? imageSize(format, textureWidth, textureHeight) : 0;
    // The table is already known to fit, so this difference cannot wrap either. An unknown format
    // counts as 0 bytes and passes.
    if (bounded && count != 0 && imageBytes > length - headerSize - tableSize) {
        reportNotRecognised();
        return false;
    }

    std::vector<GlyphEntry> entries(count);
    if (count != 0)
        std::memcpy(entries.data(), txf + headerSize, tableSize);
    for (GlyphEntry& entry : entries) {
        if (swap) {
            swapHalfWord(entry.code);
            swapHalfWord(entry.x);
            swapHalfWord(entry.y);
        }
        // Runs after the swap, since it needs the positions in the machine's own byte order.
        if (bounded && !insideTexture(entry, textureWidth, textureHeight)) {
            reportNotRecognised();
            return false;
        }
    }
    // An empty table gets its own message, and the code below may rely on entries_[0].
    if (count == 0) {
        std::cerr << "ERROR: Texture font contains no glyphs" << std::endl;
        return false;
    }
    // clear releases nothing until this is set, so it goes before the members are filled.
    loaded_ = true;
    // The entries are taken over only once every check has passed.
    entries_.swap(entries);

    unsigned firstCode = entries_[0].code, lastCode = entries_[0].code;
    cellWidth_ = entries_[0].advance;
    lineHeight_ = entries_[0].height;
    // The cell takes the widest advance and the line the tallest glyph, while the code limits give
    // the span of the lookup.
    for (const GlyphEntry& entry : entries_) {
        firstCode = std::min<unsigned>(firstCode, entry.code);
        lastCode = std::max<unsigned>(lastCode, entry.code);
        cellWidth_ = std::max<int>(cellWidth_, entry.advance);
        lineHeight_ = std::max<int>(lineHeight_, entry.height);
    }
    firstCode_ = static_cast<int>(firstCode);
    // Both ends count: codes 32 to 126 give a range of 95.
    codeRange_ = static_cast<int>(lastCode - firstCode + 1);

    // Sampling at texel centres, in single precision as the quads are drawn.
    const float w = static_cast<float>(textureWidth), h = static_cast<float>(textureHeight);
    quads_.resize(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const GlyphEntry& entry = entries_[i];
        // In a texture 64 wide, a glyph at x 3 with width 5 runs from 3.5 / 64 to 8.5 / 64.
        const float sLeft = entry.x / w + 0.5f / w;
        const float sRight = (entry.x + entry.width) / w + 0.5f / w;
        const float tBottom = entry.y / h + 0.5f / h;
        const float tTop = (entry.y + entry.height) / h + 0.5f / h;
        // y grows downwards: a glyph with y offset 0 stands on the line's lower boundary.
        const short bottom = static_cast<short>(lineHeight_ - entry.yOffset);
        // With a line height of 10, a glyph 7 high spans y 3 to 10 at offset 0, and 5 to 12 at
        // offset -2.
        const short top = static_cast<short>(bottom - entry.height);
        const short right = static_cast<short>(entry.width);
        GlyphQuad& quad = quads_[i];
        // The corners go round the quad from the bottom left. The lower t belongs to the bottom
        // edge, so image rows are taken as stored from the bottom up.
        quad.corners[0] = {sLeft, tBottom, 0, bottom};
        quad.corners[1] = {sRight, tBottom, right, bottom};
        quad.corners[2] = {sRight, tTop, right, top};
        quad.corners[3] = {sLeft, tTop, 0, top};
        quad.width = entry.width;
        quad.advance = static_cast<float>(entry.advance);
    }
    // Codes inside the range that have no glyph keep a null pointer. If a code occurs twice, the
    // later entry wins.
    lookup_.assign(static_cast<std::size_t>(codeRange_), nullptr);
    for (std::size_t i = 0; i < entries_.size(); ++i)
        lookup_[entries_[i].code - firstCode] = &quads_[i];

    // Luminance and alpha both carry the coverage, so the current colour shows through.
    const unsigned char* image = txf + headerSize + tableSize;
    // Widened before multiplying, so the product is not computed in 32-bit int where size_t is
    // wider.
    const std::size_t texels = static_cast<std::size_t>(textureWidth) * textureHeight;
    if (format == byteImage) {
        std::string texelPairs(2 * texels, '\0');
        for (std::size_t i = 0; i < texels; ++i)
            texelPairs[2 * i] = texelPairs[2 * i + 1] = static_cast<char>(image[i]);
        texture_.init(textureWidth, textureHeight, texelPairs.data(), 2, true);
    } else if (format == bitImage) {
        const std::size_t rowBytes = static_cast<std::size_t>(textureWidth + 7) / 8;
        std::string texelPairs(2 * texels, '\0');
        for (std::int32_t y = 0; y < textureHeight; ++y) {
            const unsigned char* row = image + y * rowBytes;
            for (std::int32_t x = 0; x < textureWidth; ++x) {
                // In a row 12 texels wide, x 10 is bit 2 of the second byte. In row 1 it sets
                // bytes 2 * (12 + 10) = 44 and 45.
                if (row[x / 8] & (1u << (x % 8))) {
                    const std::size_t at = 2 * (static_cast<std::size_t>(y) * textureWidth + x);
                    texelPairs[at] = texelPairs[at + 1] = static_cast<char>(0xFF);
                }
            }
        }
        texture_.init(textureWidth, textureHeight, texelPairs.data(), 2, true);
    }
    return true;
}

void ZelFontTexture::clear() {
    if (!loaded_)
        return;
    loaded_ = false;
    // Swapping with an empty vector gives the memory back, which clearing alone would not.
    std::vector<GlyphEntry>().swap(entries_);
    std::vector<GlyphQuad>().swap(quads_);
    std::vector<const GlyphQuad*>().swap(lookup_);
    texture_.clear();
}

const ZelFontTexture::GlyphQuad* ZelFontTexture::glyph(unsigned code) const {
    // Codes below the first are refused before the unsigned subtraction can wrap. For codes 32 to
    // 126, code 65 gives index 33, while 127 gives 95 and is refused.
    if (!loaded_ || code < static_cast<unsigned>(firstCode_) ||
        code - firstCode_ >= static_cast<unsigned>(codeRange_))
        return nullptr;
    return lookup_[code - firstCode_];
}

bool ZelFontTexture::drawGlyph(unsigned code) {
    const GlyphQuad* quad = glyph(code);
    if (!quad)
        return false;
    // Brings the texture and blend switches back at the end. The bound texture and the matrix are
    // not part of this group, so the pen move below survives the pop.
    glPushAttrib(GL_ENABLE_BIT);
    // A font of an unknown image format has no texture: its glyphs draw as plain quads, not
    // with whatever texture is bound.
    if (texture_.id() != 0) {
        texture_.bind();
        glEnable(GL_TEXTURE_2D);
    }
    // Only the switch is set here; the blend function is whichever one the caller has chosen.
    glEnable(GL_BLEND);
    glBegin(GL_QUADS);
    for (const GlyphQuad::Corner& corner : quad->corners) {
        // Each call reads two consecutive values, so s and x must each be directly followed by
        // their partner in Corner.
        glTexCoord2fv(&corner.s);
        glVertex2sv(&corner.x);
    }
    glEnd();
    // Moves the pen, so the next glyph can start at x 0 again. Matrix calls are not allowed
    // between glBegin and glEnd.
    glTranslatef(quad->advance, 0, 0);
    glPopAttrib();
    return true;
}

bool ZelFontTexture::print(const std::wstring& line) {
    if (!loaded_)
        return false;
    std::string bytes;
    toNarrow(bytes, line);
    // Remembers the start of the line, from which the next line is reached by one step down. A
    // code without a glyph draws nothing and leaves the pen in place.
    glPushMatrix();
    for (unsigned char byte : bytes)
        drawGlyph(byte);
    glPopMatrix();
    // y grows downwards here, so the step is positive, and it comes after the pop in order to
    // last.
    glTranslatef(0, static_cast<GLfloat>(lineHeight_), 0);
    return true;
}

bool ZelFontTexture::print(wchar_t character) {
    if (!loaded_)
        return false;
    // No matrix is saved, so successive calls place their characters side by side.
    return drawGlyph(codeUnit(character));
}

int ZelFontTexture::width(wchar_t character) {
    const GlyphQuad* quad = glyph(codeUnit(character));
    // Agrees with drawing, where a character without a glyph does not move the pen.
    return quad ? static_cast<int>(quad->advance) : 0;
}
