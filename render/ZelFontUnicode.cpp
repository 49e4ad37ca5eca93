#include "render/ZelFontUnicode.h"

#include "foundation/Blob.h"
#include "foundation/HeaderText.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnicodeFontFormat.h"
#include "render/BitmapTextDrawing.h"

#include <GL/gl.h>

#include <cstdio>
#include <limits>
#include <string>

namespace {

const int glyphHeight = 16;
const unsigned glyphListCapacity = 3000;
// glBitmap reads whole rows of ceil(width / 8) bytes; a size byte that is no multiple of 16
// makes it read up to 14 bytes past its glyph, so the block ends in zeros that cover it.
const size_t glyphPadding = 16;

// The font body (or its blob) follows the header; null when there is none.
const char* readHeader(const char* data, std::size_t size, int& compressed) {
    const char* body = nullptr;
    const char* fields = headerFields(data, size, unicodeFontMagic, body);
    if (!fields || std::sscanf(fields, "%i", &compressed) != 1)
        return nullptr;
    return body;
}

} // namespace

const char* parseUnicodeFontHeader(const char* data, int& compressed) {
    return readHeader(data, std::numeric_limits<std::size_t>::max(), compressed);
}

ZelFontUnicode::ZelFontUnicode(const void* data)
    : ZelDisplayListCache(glyphListCapacity), offsets_(codeUnitCount + 1, 0) {
    cellWidth_ = glyphHeight;
    lineHeight_ = glyphHeight;
    init(data);
}

ZelFontUnicode::~ZelFontUnicode() {
    init(nullptr);
}

void ZelFontUnicode::init(const void* data) {
    // Without a length an uncompressed body is trusted to hold what its size bytes announce.
    init(data, std::numeric_limits<std::size_t>::max());
}

bool ZelFontUnicode::init(const void* data, std::size_t size) {
    clear();
    const char* bytes = static_cast<const char*>(data);
    int compressed = 0;
    const char* payload = readHeader(bytes, size, compressed);
    if (payload == nullptr)
        return false;
    std::size_t bodySize = size - static_cast<std::size_t>(payload - bytes);
    std::string decoded;
    const unsigned char* body = reinterpret_cast<const unsigned char*>(payload);
    if (compressed != 0) {
        if (!decodeBlob(decoded, payload, bodySize))
            return false;
        body = reinterpret_cast<const unsigned char*>(decoded.data());
        bodySize = decoded.size();
    }
    if (bodySize < codeUnitCount)
        return false;
    std::uint32_t total = 0;
    for (unsigned c = 0; c < codeUnitCount; ++c) {
        offsets_[c] = total;
        total += body[c];
    }
    offsets_[codeUnitCount] = total;
    // A decoded body must be exactly the glyphs its size bytes announce; a given one must hold
    // them at least.
    const std::size_t needed = codeUnitCount + std::size_t(total);
    if (compressed != 0 ? bodySize != needed : bodySize < needed) {
        offsets_.assign(codeUnitCount + 1, 0);
        return false;
    }
    glyphs_.assign(body + codeUnitCount, body + codeUnitCount + total);
    glyphs_.resize(total + glyphPadding, 0);
    loaded_ = true;
    return true;
}

void ZelFontUnicode::clear() {
    if (hasGlyphs()) {
        std::vector<unsigned char>().swap(glyphs_);
        offsets_.assign(codeUnitCount + 1, 0);
    }
    ZelDisplayListCache::clear();
    loaded_ = false;
}

bool ZelFontUnicode::print(const std::wstring& line) {
    if (!loaded_)
        return false;
    glPushAttrib(GL_CURRENT_BIT);
    bool ok = true;
    for (size_t i = 0; ok && i < line.size(); ++i)
        ok = print(line[i]);
    glPopAttrib();
    moveRasterPosition(0, static_cast<float>(-height()), recordingDisplayList());
    return ok;
}

bool ZelFontUnicode::print(wchar_t character) {
    if (!loaded_)
        return false;
    const unsigned key = codeUnit(character);
    if (!recordingDisplayList()) {
        // The glyph list is made and kept as always, but a listed glBitmap costs a draw of its
        // own: the glyph is drawn from its bytes.
        prepare(key);
        drawGlyph(key);
    } else if (holds(key)) {
        ZelDisplayListCache::draw(key);
    } else {
        // No list can be compiled inside the one being recorded: the glyph goes into it itself.
        drawGlyph(key);
    }
    return true;
}

int ZelFontUnicode::width(wchar_t character) {
    if (!loaded_)
        return 0;
    // The glyph's bytes are glyphHeight rows, each a byte for every 8 pixels of width.
    const unsigned unit = codeUnit(character);
    return int((offsets_[unit + 1] - offsets_[unit]) * 8 / glyphHeight);
}

void ZelFontUnicode::compile(unsigned int key) {
    drawGlyph(key);
}

void ZelFontUnicode::drawGlyph(unsigned int key) {
    if (!loaded_ || !hasGlyphs())
        return;
    const unsigned unit = codeUnit(static_cast<wchar_t>(key));
    int w = width(static_cast<wchar_t>(unit));
    if (w <= 0)
        return;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBitmap(w, glyphHeight, 0, glyphHeight - 1, w, 0, glyphs_.data() + offsets_[unit]);
}
