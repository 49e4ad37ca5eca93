// The console-font reader of the bitmap-font generator on damaged headers.
#include "tools/bitmapfonts/PsfFont.h"

#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

void putLittleEndian(std::string& bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A PSF2 header (32 bytes, no Unicode table) followed by the given glyph bytes.
std::string psf2(uint32_t count, uint32_t glyphSize, uint32_t height, uint32_t width,
                 const std::string& glyphs, uint32_t glyphStart = 32) {
    std::string bytes;
    putLittleEndian(bytes, 0x864ab572u);
    for (uint32_t value : {0u, glyphStart, 0u, count, glyphSize, height, width})
        putLittleEndian(bytes, value);
    return bytes + glyphs;
}

} // namespace

TEST(PsfFontTest, ReadsAPlainPsf2Font) {
    TempDir folder;
    ASSERT_TRUE(writeFile(folder.file("font.psf"), psf2(2, 16, 8, 9, std::string(32, 'x'))));
    PsfFont font;
    ASSERT_TRUE(readPsfFont(folder.file("font.psf"), font));
    EXPECT_EQ(font.width, 9);
    EXPECT_EQ(font.height, 8);
    EXPECT_EQ(font.bytesPerRow, 2);
    EXPECT_EQ(font.glyphs.size(), 2u);
}

TEST(PsfFontTest, HeadersWhoseSizesOverflowOrExceedTheFileAreRefused) {
    const std::string glyphs(64, 'x');
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        // 0x7fffffff + 7 overflows an int; wrapped, the row size times 16 came out as 16 and
        // the font was taken with a negative row size.
        {"the widest width", psf2(1, 16, 16, 0x7fffffffu, glyphs)},
        {"a negative width", psf2(1, 1, 1, 0xfffffff9u, glyphs)},
        {"the highest height", psf2(1, 0x80000000u, 0x80000000u, 8, glyphs)},
        {"a side beyond the limit", psf2(1, 257, 257, 8, glyphs)},
        {"a count far beyond the file", psf2(0x80000000u, 2, 2, 8, glyphs)},
        {"more glyphs than the file holds", psf2(5, 16, 16, 8, glyphs)},
        {"glyphs that start past the end", psf2(1, 16, 16, 8, glyphs, 0xfffffff0u)},
    };
    TempDir folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeFile(folder.file("font.psf"), c.bytes));
        PsfFont font;
        EXPECT_FALSE(readPsfFont(folder.file("font.psf"), font));
    }
}
