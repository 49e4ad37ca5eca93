/*
 * Turns font data into 256 equally sized glyph bitmaps and draws text with them. Loading checks
 * the header and size, then keeps the glyphs twice: as consecutive display lists and as raw bytes.
 * Printing asks whether a list is being recorded and picks the lists or the bytes accordingly.
 * Both forms hang glyphs from the raster position and advance it by the cell width.
 */
#include "render/ZelFontAscii.h"

#include "foundation/BitmapFontFormat.h"
#include "foundation/HeaderText.h"
#include "foundation/TextHelpers.h"
#include "render/BitmapTextDrawing.h"

#include <GL/gl.h>

#include <cstdio>
#include <limits>

namespace {

// The glyph rows are whole bytes without padding; the caller's unpack alignment comes back.
class PackedGlyphRows {
public:
    PackedGlyphRows() {
        glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }
    ~PackedGlyphRows() { glPopClientAttrib(); }
    // A copy would pop the client attribute stack once more than it was pushed.
    PackedGlyphRows(const PackedGlyphRows&) = delete;
    PackedGlyphRows& operator=(const PackedGlyphRows&) = delete;
};

// The glyph records follow the header; null when there is none.
const char* readHeader(const char* data, std::size_t size, int& width, int& height) {
    const char* records = nullptr;
    const char* fields = headerFields(data, size, bitmapFontMagic, records);
    // %i accepts prefixes: 0x10 reads as 16 and 010 as 8.
    if (!fields || std::sscanf(fields, "%i %i", &width, &height) != 2)
        return nullptr;
    return records;
}

std::size_t glyphRecordSize(int width, int height) {
    // Each row is rounded up to whole bytes: a 12 x 16 glyph takes 2 * 16 = 32 bytes.
    return (static_cast<std::size_t>(width) + 7) / 8 * static_cast<std::size_t>(height);
}

} // namespace

const char* parseFontHeader(const char* data, int& width, int& height) {
    // The largest size stands for an unknown length.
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
    init(data, std::numeric_limits<std::size_t>::max());
}

bool ZelFontAscii::init(const void* data, std::size_t size) {
    // Comes first because compileLists does nothing while lists are held.
    clear();
    glyphWidth_ = glyphHeight_ = 0;
    if (!data)
        return false;
    const char* bytes = static_cast<const char*>(data);
    int width = 0, height = 0;
    const char* glyphs = readHeader(bytes, size, width, height);
    // Negative sizes would make glBitmap fail and the record size meaningless.
    if (!glyphs || width <= 0 || height <= 0 || width > maxBitmapGlyphSide ||
        height > maxBitmapGlyphSide)
        return false;
    // All 256 records must fit after the header: an 8 x 16 font needs 256 * 16 = 4096 bytes there.
    // The side limit keeps the product at 2 MiB or less.
    if (bitmapGlyphCount * glyphRecordSize(width, height) >
        size - static_cast<std::size_t>(glyphs - bytes))
        return false;
    glyphWidth_ = width;
    glyphHeight_ = height;
    // Set before compileLists, which records width() as the advance of each glyph.
    cellWidth_ = glyphWidth_;
    lineHeight_ = glyphHeight_;
    compileLists(glyphs);
    loaded_ = true;
    return true;
}

void ZelFontAscii::clear() {
    loaded_ = false;
    if (listBase_ != -1) {
        glDeleteLists(listBase_, bitmapGlyphCount);
        listBase_ = -1;
    }
    std::vector<unsigned char>().swap(glyphs_);
}

void ZelFontAscii::compileLists(const void* glyphs) {
    if (listBase_ != -1 || !glyphs)
        return;
    // Rows are unpacked while a list is compiled. An alignment of 4 would skip three bytes after
    // each row of an 8-pixel glyph.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    listBase_ = glGenLists(bitmapGlyphCount);
    const GLubyte* record = static_cast<const GLubyte*>(glyphs);
    const std::size_t recordSize = glyphRecordSize(glyphWidth_, glyphHeight_);
    // The copy lets the caller's font data go away after loading.
    glyphs_.assign(record, record + bitmapGlyphCount * recordSize);
    for (int code = 0; code < bitmapGlyphCount; ++code) {
        glNewList(listBase_ + code, GL_COMPILE);
        // The origin puts the top-left pixel at the raster position: glyphs hang down from it.
        glBitmap(glyphWidth_, glyphHeight_, 0, glyphHeight_ - 1, width(), 0, record);
        glEndList();
        record += recordSize;
    }
}

void ZelFontAscii::drawGlyph(unsigned char code) const {
    // Records stand in code order: in an 8 x 16 font, code 65 starts at byte 65 * 16 = 1040.
    const std::size_t recordSize = glyphRecordSize(glyphWidth_, glyphHeight_);
    glBitmap(glyphWidth_, glyphHeight_, 0, static_cast<GLfloat>(glyphHeight_ - 1),
             static_cast<GLfloat>(width()), 0, glyphs_.data() + code * recordSize);
}

bool ZelFontAscii::print(const std::wstring& line) {
    if (!loaded_)
        return false;
    std::string bytes;
    toNarrow(bytes, line);
    // Both ways draw the same glyphs with the same moves; the raster position returns to the
    // start of the line.
    const bool recording = recordingDisplayList();
    if (recording) {
        // Saves the list base and the raster position, both of which change below.
        glPushAttrib(GL_LIST_BIT | GL_CURRENT_BIT);
        glListBase(listBase_);
        // OpenGL adds the list base to each byte, so byte 65 calls listBase_ + 65.
        glCallLists(static_cast<GLsizei>(bytes.size()), GL_UNSIGNED_BYTE, bytes.data());
        glPopAttrib();
    } else {
        glPushAttrib(GL_CURRENT_BIT);
        {
            PackedGlyphRows rows;
            for (char code : bytes)
                drawGlyph(static_cast<unsigned char>(code));
        }
        glPopAttrib();
    }
    // Window y grows upwards, so the next line lies at a negative offset. This follows the pop,
    // which would otherwise undo it.
    moveRasterPosition(0, static_cast<float>(-height()), recording);
    return true;
}

bool ZelFontAscii::print(wchar_t character) {
    if (!loaded_)
        return false;
    // Keeps the index within the 256 glyphs: 0x141 draws glyph 0x41.
    const unsigned code = static_cast<unsigned>(character) & 0xFF;
    if (recordingDisplayList()) {
        glCallList(listBase_ + code);
    } else {
        PackedGlyphRows rows;
        drawGlyph(static_cast<unsigned char>(code));
    }
    return true;
}
