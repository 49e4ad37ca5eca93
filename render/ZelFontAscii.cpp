#include "render/ZelFontAscii.h"

#include "foundation/TextHelpers.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>
#include <limits>

namespace {

constexpr int glyphCount = 256;

// The header text ends at the first NUL within size bytes; without one there is no header.
const char* readHeader(const char* data, std::size_t size, int& width, int& height) {
    if (!data)
        return nullptr;
    const std::size_t length = strnlen(data, size);
    if (length == size || length < 5 || std::memcmp(data, "ZELF ", 5) != 0)
        return nullptr;
    if (std::sscanf(data + 5, "%i %i", &width, &height) != 2)
        return nullptr;
    return data + length + 1;
}

std::size_t glyphRecordSize(int width, int height) {
    return (static_cast<std::size_t>(width) + 7) / 8 * static_cast<std::size_t>(height);
}

} // namespace

const char* parseFontHeader(const char* data, int& width, int& height) {
    return readHeader(data, std::numeric_limits<std::size_t>::max(), width, height);
}

ZelFontAscii::ZelFontAscii(const void* data) {
    if (data)
        init(data);
}

ZelFontAscii::~ZelFontAscii() {
    ZelFontAscii::init(nullptr);
}

void ZelFontAscii::init(const void* data) {
    // Without a length the records are trusted to follow the header.
    load(static_cast<const char*>(data), std::numeric_limits<std::size_t>::max());
}

bool ZelFontAscii::init(const void* data, std::size_t size) {
    load(static_cast<const char*>(data), size);
    return loaded_;
}

void ZelFontAscii::load(const char* data, std::size_t size) {
    clear();
    glyphWidth_ = glyphHeight_ = 0;
    if (!data)
        return;
    int width = 0, height = 0;
    const char* glyphs = readHeader(data, size, width, height);
    // Negative sizes would make glBitmap fail and the record size meaningless.
    if (!glyphs || width <= 0 || height <= 0 || width > maxBitmapGlyphSide ||
        height > maxBitmapGlyphSide)
        return;
    if (glyphCount * glyphRecordSize(width, height) >
        size - static_cast<std::size_t>(glyphs - data))
        return;
    glyphWidth_ = width;
    glyphHeight_ = height;
    cellWidth_ = glyphWidth_;
    lineHeight_ = glyphHeight_;
    compileLists(glyphs);
    loaded_ = true;
}

void ZelFontAscii::clear() {
    loaded_ = false;
    if (listBase_ != -1) {
        glDeleteLists(listBase_, 256);
        listBase_ = -1;
    }
}

void ZelFontAscii::compileLists(const void* glyphs) {
    if (listBase_ != -1 || !glyphs)
        return;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    listBase_ = glGenLists(256);
    const GLubyte* record = static_cast<const GLubyte*>(glyphs);
    const std::size_t recordSize = glyphRecordSize(glyphWidth_, glyphHeight_);
    for (int code = 0; code < 256; ++code) {
        glNewList(listBase_ + code, GL_COMPILE);
        // The origin puts the top-left pixel at the raster position: glyphs hang down from it.
        glBitmap(glyphWidth_, glyphHeight_, 0, glyphHeight_ - 1, width(), 0, record);
        glEndList();
        record += recordSize;
    }
}

bool ZelFontAscii::print(const std::wstring& line) {
    if (!loaded_)
        return false;
    std::string bytes;
    toNarrow(bytes, line);
    glPushAttrib(GL_LIST_BIT | GL_CURRENT_BIT);
    glListBase(listBase_);
    glCallLists(static_cast<GLsizei>(bytes.size()), GL_UNSIGNED_BYTE, bytes.data());
    glPopAttrib();
    glBitmap(0, 0, 0, 0, 0, static_cast<GLfloat>(-height()), nullptr);
    return true;
}

bool ZelFontAscii::print(wchar_t character) {
    if (!loaded_)
        return false;
    glCallList(listBase_ + (static_cast<unsigned>(character) & 0xFF));
    return true;
}
