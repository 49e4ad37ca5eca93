// The Unicode font without drawing: its header, loading raw and compressed bodies, refusing bad
// ones, and the built-in fontUnicode checked glyph by glyph against the .hex file it came from.
#include "render/ZelFontUnicode.h"
#include "render/fonts/UnicodeFontData.h"
#include "render/fonts/UnicodeFontSource.h"

#include "foundation/Blob.h"
#include "tests/support/BlobData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

// One size byte is kept for each 16-bit code unit, and this table comes before the glyphs in a
// font body.
const unsigned codeUnits = 65536;

// Ends a header with the NUL that separates it from the payload.
std::string withNul(std::string text) {
    text.push_back('\0');
    return text;
}

// A body with a glyph of the given size for each listed code unit; every glyph byte tells its
// code unit and row apart.
std::string fontBody(const std::map<unsigned, int>& sizes) {
    std::string body(codeUnits, '\0');
    std::string glyphs;
    // The map runs through its keys in ascending order, which the format needs: a glyph has no
    // stored position and is found by adding up the sizes before it.
    for (const auto& [code, size] : sizes) {
        body[code] = static_cast<char>(size);
        for (int i = 0; i < size; ++i)
            glyphs.push_back(static_cast<char>(code * 7 + i));
    }
    return body + glyphs;
}

// Puts a compressed body behind a header with the given flag. A crcOffset other than 0 stores a
// checksum that does not match the body.
std::string compressedFont(const std::string& flag, const std::string& body,
                           unsigned crcOffset = 0) {
    return withNul("ZELU " + flag) +
           makeBlob(2, zlibCompress(body), unsigned(body.size()), zlibCrc32(body) + crcOffset);
}

// Glyphs have 16 rows, so 16 bytes make one 8 wide and 32 bytes one 16 wide. 0xFFFF is included
// because it uses the last entry of the size table.
const std::map<unsigned, int> sampleSizes = {{'A', 16}, {0x4E00, 32}, {0xFFFF, 16}};

void expectSampleWidths(ZelFontUnicode& font) {
    EXPECT_EQ(font.width(L'A'), 8);
    EXPECT_EQ(font.width(wchar_t(0x4E00)), 16);
    EXPECT_EQ(font.width(wchar_t(0xFFFF)), 8);
    // A code unit with size 0 has no glyph and takes no width.
    EXPECT_EQ(font.width(L'B'), 0);
}

// Without a font, widths are 0 and print returns false, so this can run with no OpenGL context.
void expectUnloaded(ZelFontUnicode& font) {
    EXPECT_EQ(font.width(L'A'), 0);
    EXPECT_FALSE(font.print(L'A'));
    EXPECT_FALSE(font.print(std::wstring(L"A")));
}

// Glyph bytes of each code unit of the .hex file, top row first as the file holds them.
std::map<unsigned, std::string> readHexGlyphs(const char* path) {
    std::map<unsigned, std::string> glyphs;
    // A file that does not open yields an empty map, so callers have to check how many glyphs they
    // got.
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        // A line is a hexadecimal code, a colon and the glyph's bytes as pairs of digits. Lines
        // without a colon are skipped.
        size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string bytes;
        // The limit i + 1 leaves out a single character at the end, which could not form a pair.
        for (size_t i = colon + 1; i + 1 < line.size(); i += 2)
            bytes.push_back(static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16)));
        glyphs[std::stoul(line.substr(0, colon), nullptr, 16)] = bytes;
    }
    return glyphs;
}

// The font body stores rows from the bottom up, the .hex file from the top down. A glyph of 32
// bytes has 2 bytes in each row, and their order within the row stays as it is.
std::string bottomRowFirst(const std::string& topRowFirst) {
    size_t rowBytes = topRowFirst.size() / 16;
    std::string flipped;
    for (int row = 15; row >= 0; --row)
        flipped += topRowFirst.substr(row * rowBytes, rowBytes);
    return flipped;
}

} // namespace

// The flag follows C notation with its prefixes, so 010 is 8, and text between the number and the
// NUL is ignored.
TEST(UnicodeFontHeader, ReadsTheFlagAsCDoes) {
    const struct {
        const char* text;
        int flag;
    } readable[] = {{"ZELU 1", 1},   {"ZELU 0", 0},    {"ZELU 0x1", 1},
                    {"ZELU 010", 8}, {"ZELU  -3", -3}, {"ZELU 2 and more", 2}};
    for (const auto& c : readable) {
        SCOPED_TRACE(c.text);
        std::string data = withNul(c.text) + "payload";
        // No header here holds 99, so a flag that was not written would be noticed.
        int flag = 99;
        EXPECT_EQ(parseUnicodeFontHeader(data.c_str(), flag),
                  data.c_str() + std::strlen(c.text) + 1);
        EXPECT_EQ(flag, c.flag);
    }
    for (const char* text : {"ZELU ", "ZELU x1", "zelu 1", "ZELU1", "ZELF 1", "ZEL", ""}) {
        SCOPED_TRACE(text);
        // The digit lies behind the NUL: for "ZELU " a parser that read on past the end of the
        // header would find a number and accept it.
        std::string data = withNul(text) + "1";
        int flag = 99;
        EXPECT_EQ(parseUnicodeFontHeader(data.c_str(), flag), nullptr);
    }
}

// Flag 0 means that the body follows as it is, and 1 that it is a compressed blob. Both have to
// give the same font.
TEST(UnicodeFont, LoadsRawAndCompressedBodies) {
    const std::string body = fontBody(sampleSizes);
    for (const std::string& data :
         {withNul("ZELU 0") + body, compressedFont("1", body), compressedFont("0x1", body)}) {
        SCOPED_TRACE(data.substr(0, 8));
        ZelFontUnicode font(data.data());
        expectSampleWidths(font);
        // Without an argument, width gives the full cell of 16, not the width of any one glyph.
        EXPECT_EQ(font.width(), 16);
        EXPECT_EQ(font.height(), 16);
    }
}

// Each bad input is tried on a new font and on one already loaded. A failed init leaves the font
// empty and does not keep the earlier glyphs, so a caller cannot rely on the old font after it.
TEST(UnicodeFont, RefusesBadDataAndForgetsTheFontItHad) {
    const std::string body = fontBody(sampleSizes);
    // One byte less and one byte more than the size table adds up to; both have to be refused
    // although their checksums match.
    const std::string shortBody = body.substr(0, body.size() - 1);
    const std::string longBody = body + '\0';
    const struct {
        const char* what;
        std::string data;
    } cases[] = {
        {"no number", withNul("ZELU ") + body},
        {"another magic", withNul("ZELF 0") + body},
        {"bad CRC", compressedFont("1", body, 1)},
        {"glyph bytes missing", compressedFont("1", shortBody)},
        {"bytes beyond the glyphs", compressedFont("1", longBody)},
        {"shorter than the size bytes", compressedFont("1", std::string(1000, '\0'))},
        {"no blob", withNul("ZELU 1") + body},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ZelFontUnicode font(c.data.data());
        expectUnloaded(font);

        // The string is gone after this statement, so the widths checked next must not depend on
        // the source bytes.
        ZelFontUnicode loaded(compressedFont("1", body).data());
        expectSampleWidths(loaded);
        loaded.init(c.data.data());
        expectUnloaded(loaded);
        // Goes through the whole table, since a load that failed halfway could leave sizes behind
        // for code units outside the sample.
        for (unsigned code = 0; code < codeUnits; ++code)
            ASSERT_EQ(loaded.width(wchar_t(code)), 0) << code;
    }
}

// With the size given, init has to stay within it for the header, the size table, the glyphs and
// the blob alike, and its result says whether a font was loaded.
TEST(UnicodeFont, BoundedFormLoadsOnlyWhatTheGivenBytesHold) {
    const std::string body = fontBody(sampleSizes);
    const std::string raw = withNul("ZELU 0") + body;
    const std::string compressed = compressedFont("1", body);
    const struct {
        const char* what;
        // Refers to the strings above instead of copying them, so they have to outlive the table.
        const std::string& data;
        // "ZELU 0" has 6 characters, so size 6 ends just before the NUL, and 7 + 1000 ends inside
        // the 65536 size bytes.
        std::size_t size;
        bool loads;
    } cases[] = {
        {"a whole raw body", raw, raw.size(), true},
        {"a whole compressed body", compressed, compressed.size(), true},
        {"no bytes", raw, 0, false},
        {"a header without its NUL", raw, 6, false},
        {"part of the size bytes", raw, 7 + 1000, false},
        {"one glyph byte short", raw, raw.size() - 1, false},
        {"a blob one byte short", compressed, compressed.size() - 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy of exactly the given bytes, so that a read past them leaves the allocation.
        const std::unique_ptr<char[]> bytes(new char[c.size]);
        std::memcpy(bytes.get(), c.data.data(), c.size);
        ZelFontUnicode font;
        EXPECT_EQ(font.init(bytes.get(), c.size), c.loads);
        if (c.loads)
            expectSampleWidths(font);
        else
            expectUnloaded(font);
    }
}

// Passing null unloads the font instead of leaving it unchanged, as clear does, and the font can
// be loaded again afterwards.
TEST(UnicodeFont, NullAndClearUnload) {
    const std::string data = compressedFont("1", fontBody(sampleSizes));
    ZelFontUnicode font(data.data());
    font.init(nullptr);
    expectUnloaded(font);
    font.init(data.data());
    expectSampleWidths(font);
    font.clear();
    expectUnloaded(font);
    expectUnloaded(*std::make_unique<ZelFontUnicode>());
}

TEST(UnicodeFont, BuiltInWidthsAndTheGlyphOfA) {
    ZelFontUnicode font;
    ASSERT_TRUE(font.init(fontUnicode, fontUnicodeSize));
    EXPECT_EQ(font.width(L'A'), 8);
    EXPECT_EQ(font.width(wchar_t(0x4E00)), 16);
    // This code unit has no glyph in the built-in font.
    EXPECT_EQ(font.width(wchar_t(0xE000)), 0);
    EXPECT_EQ(font.width(wchar_t(0)), 16);
    EXPECT_EQ(font.width(wchar_t(0x10041)), 8) << "only the low 16 bits count";
    // The printable Latin-1 characters; the soft hyphen (0xAD) is a format character, drawn as
    // a 16-wide "SHY" box like the control codes.
    for (unsigned code = 0x20; code <= 0xFF; ++code) {
        if ((code < 0x7F || code >= 0xA0) && code != 0xAD) {
            EXPECT_EQ(font.width(wchar_t(code)), 8) << code;
        }
    }
    // The CJK ideographs and, in the next loop, the Hangul syllables fill the whole cell without
    // gaps.
    for (unsigned code = 0x4E00; code <= 0x9FFF; ++code)
        ASSERT_EQ(font.width(wchar_t(code)), 16) << code;
    for (unsigned code = 0xAC00; code <= 0xD7A3; ++code)
        ASSERT_EQ(font.width(wchar_t(code)), 16) << code;
    // This range, which takes in the surrogates and the private use area, is left out of the
    // built-in font.
    for (unsigned code = 0xD7A4; code <= 0xF8FF; ++code)
        ASSERT_EQ(font.width(wchar_t(code)), 0) << code;
    int width = 0, height = 0;
    // The first line is 8 + 16 + 0 = 24 wide, the missing glyph adding nothing, and two lines of
    // 16 make 32.
    font.size(width, height, std::wstring(L"A") + wchar_t(0x4E00) + wchar_t(0xE000) + L"\nB");
    EXPECT_EQ(width, 24);
    EXPECT_EQ(height, 32);

    std::string body;
    int compressed = 0;
    const char* payload =
        parseUnicodeFontHeader(reinterpret_cast<const char*>(fontUnicode), compressed);
    // Stops here on a null payload, which must not reach decodeBlob.
    ASSERT_NE(payload, nullptr);
    EXPECT_EQ(compressed, 1);
    ASSERT_TRUE(decodeBlob(body, payload));
    // The glyphs start behind the size table. Adding the sizes of all code units below 'A' gives
    // the place of its glyph.
    size_t offset = codeUnits;
    for (unsigned code = 0; code < 'A'; ++code)
        offset += static_cast<unsigned char>(body[code]);
    // Rows run from the bottom up: blank rows first, then the legs 0x42, the crossbar 0x7E and,
    // near the end, the tip 0x18.
    const unsigned char glyphOfA[16] = {0x00, 0x00, 0x42, 0x42, 0x42, 0x42, 0x7E, 0x42,
                                        0x42, 0x24, 0x24, 0x18, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(body.substr(offset, 16), std::string(reinterpret_cast<const char*>(glyphOfA), 16));
}

TEST(UnicodeFont, BuiltInDataHoldsEveryGlyphOfTheHexSource) {
    std::map<unsigned, std::string> hex = readHexGlyphs(ZEL_UNICODE_FONT_SOURCE);
    // Guards against a source file that is missing or cut short; the comparison below would then
    // be made with too few glyphs.
    ASSERT_GT(hex.size(), 50000u) << ZEL_UNICODE_FONT_SOURCE;
    std::string body;
    int compressed = 0;
    ASSERT_TRUE(decodeBlob(
        body, parseUnicodeFontHeader(reinterpret_cast<const char*>(fontUnicode), compressed)));
    ZelFontUnicode font;
    ASSERT_TRUE(font.init(fontUnicode, fontUnicodeSize));
    size_t offset = codeUnits;
    // Walks the size table and the glyph bytes together, with offset at the current glyph. Code
    // units that the source lacks or that were left out must have size 0.
    for (unsigned code = 0; code < codeUnits; ++code) {
        auto found = hex.find(code);
        bool excluded = code >= 0xD7A4 && code <= 0xF8FF;
        std::string expected =
            found == hex.end() || excluded ? std::string() : bottomRowFirst(found->second);
        size_t size = static_cast<unsigned char>(body[code]);
        ASSERT_EQ(size, expected.size()) << std::hex << code;
        ASSERT_EQ(body.substr(offset, size), expected) << std::hex << code;
        // With 16 rows of 8 pixels to a byte, the width is size * 8 / 16, so 32 bytes give 16.
        ASSERT_EQ(font.width(wchar_t(code)), int(size / 2)) << std::hex << code;
        offset += size;
    }
    // No bytes may be left over once the last glyph has been passed.
    EXPECT_EQ(offset, body.size());
}
