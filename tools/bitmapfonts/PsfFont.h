// Build tools: reads a Linux console font (PSF1 or PSF2, gzip-compressed or plain) and maps
// Unicode code points to its glyphs. Header-only, so that the tests can read the same sources.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Wider or higher glyphs are refused; the console fonts go up to 32 x 64.
constexpr uint32_t psfLargestSide = 256;

struct PsfFont {
    int width = 0;
    int height = 0;
    int bytesPerRow = 0;
    // Glyph bitmaps as stored: top row first, bytesPerRow bytes a row, bit 7 leftmost.
    std::vector<std::string> glyphs;
    // First glyph listed for each code point; empty for fonts without a Unicode table.
    std::map<uint32_t, int> unicode;

    bool hasUnicodeTable() const { return !unicode.empty(); }

    // The glyph for a code point, or null when the font has none.
    const std::string* glyphFor(uint32_t codePoint) const {
        auto found = unicode.find(codePoint);
        if (found == unicode.end() || found->second >= static_cast<int>(glyphs.size()))
            return nullptr;
        return &glyphs[found->second];
    }
};

inline bool readWholeGzipFile(const std::string& path, std::string& bytes) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file)
        return false;
    char buffer[65536];
    int count;
    bytes.clear();
    while ((count = gzread(file, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, count);
    bool ok = count == 0;
    gzclose(file);
    return ok;
}

inline uint32_t psfLittleEndian(const std::string& bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Decodes one UTF-8 sequence at bytes[at]; advances at. Returns false on a malformed sequence.
inline bool psfDecodeUtf8(const std::string& bytes, size_t& at, size_t end, uint32_t& codePoint) {
    unsigned char lead = bytes[at];
    int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    if (lead >= 0x80 && lead < 0xC0)
        return ++at, false;
    if (at + extra >= end)
        return at = end, false;
    codePoint = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i)
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(bytes[at + i]) & 0x3F);
    at += extra + 1;
    return true;
}

// Reads a PSF file; false when it cannot be read or is no PSF font.
inline bool readPsfFont(const std::string& path, PsfFont& font) {
    std::string bytes;
    if (!readWholeGzipFile(path, bytes))
        return false;
    font = PsfFont();
    size_t glyphStart, glyphSize, count;
    uint32_t width, height;
    bool table;
    bool version2 = bytes.size() >= 32 && psfLittleEndian(bytes, 0, 4) == 0x864ab572u;
    if (version2) {
        glyphStart = psfLittleEndian(bytes, 8, 4);
        table = psfLittleEndian(bytes, 12, 4) & 1;
        count = psfLittleEndian(bytes, 16, 4);
        glyphSize = psfLittleEndian(bytes, 20, 4);
        height = psfLittleEndian(bytes, 24, 4);
        width = psfLittleEndian(bytes, 28, 4);
    } else if (bytes.size() >= 4 && bytes[0] == 0x36 && bytes[1] == 0x04) {
        unsigned mode = static_cast<unsigned char>(bytes[2]);
        glyphStart = 4;
        table = mode & 0x06;
        count = mode & 1 ? 512 : 256;
        height = static_cast<unsigned char>(bytes[3]);
        width = 8;
        glyphSize = height;
    } else {
        return false;
    }
    // Sides are checked before any arithmetic on them, and the glyph count against what the
    // file holds by division, so no header number can make a size wrap around.
    if (width == 0 || height == 0 || width > psfLargestSide || height > psfLargestSide)
        return false;
    font.width = static_cast<int>(width);
    font.height = static_cast<int>(height);
    font.bytesPerRow = (font.width + 7) / 8;
    if (glyphSize != static_cast<size_t>(font.bytesPerRow) * height || glyphStart > bytes.size() ||
        count > (bytes.size() - glyphStart) / glyphSize)
        return false;
    for (size_t i = 0; i < count; ++i)
        font.glyphs.push_back(bytes.substr(glyphStart + i * glyphSize, glyphSize));
    if (!table)
        return true;

    // Unicode table: per glyph a list of code points, then sequences (ignored), then an end mark.
    size_t at = glyphStart + count * glyphSize;
    size_t end = bytes.size();
    int glyph = 0;
    bool inSequence = false;
    while (at < end && glyph < static_cast<int>(count)) {
        uint32_t codePoint;
        if (version2) {
            unsigned char byte = bytes[at];
            if (byte == 0xFF) {
                ++glyph, ++at, inSequence = false;
                continue;
            }
            if (byte == 0xFE) {
                ++at, inSequence = true;
                continue;
            }
            if (!psfDecodeUtf8(bytes, at, end, codePoint))
                continue;
        } else {
            if (at + 2 > end)
                break;
            codePoint = psfLittleEndian(bytes, at, 2);
            at += 2;
            if (codePoint == 0xFFFF) {
                ++glyph, inSequence = false;
                continue;
            }
            if (codePoint == 0xFFFE) {
                inSequence = true;
                continue;
            }
        }
        if (!inSequence)
            font.unicode.emplace(codePoint, glyph);
    }
    return true;
}
