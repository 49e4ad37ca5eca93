// The seventeen built-in bitmap fonts: block sizes and headers, their code-page layouts checked
// glyph by glyph against the console fonts they were generated from, and the box drawing of the
// PC code pages.
#include "render/fonts/BuiltInFontSources.h"
#include "tools/bitmapfonts/BoxDrawingCheck.h"
#include "tools/bitmapfonts/PsfFont.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <bitset>
#include <cstring>
#include <map>
#include <set>
#include <string>

namespace {

const BuiltInFontSource* findFont(const std::string& name) {
    for (const BuiltInFontSource& font : builtInFontSources)
        if (name == font.name)
            return &font;
    return nullptr;
}

// Glyph record of a code as the blocks store it: bottom row first.
std::string glyphOf(const BuiltInFontSource& font, int code) {
    const size_t header = std::strlen(reinterpret_cast<const char*>(font.data)) + 1;
    const unsigned char* record = font.data + header + code * font.height;
    return std::string(record, record + font.height);
}

std::string flipped(const std::string& glyph) {
    return std::string(glyph.rbegin(), glyph.rend());
}

struct LoadedSources {
    PsfFont source;
    std::vector<PsfFont> fallbacks;
};

// Reads the console fonts named for a font; fails the test when one is missing.
bool loadSources(const BuiltInFontSource& font, LoadedSources& loaded) {
    std::string folder = builtInFontFolder;
    if (!readPsfFont(folder + "/" + font.source, loaded.source)) {
        ADD_FAILURE() << "cannot read " << font.source;
        return false;
    }
    for (const char* fallback : font.fallbacks) {
        if (!fallback)
            continue;
        loaded.fallbacks.emplace_back();
        if (!readPsfFont(folder + "/" + fallback, loaded.fallbacks.back())) {
            ADD_FAILURE() << "cannot read " << fallback;
            return false;
        }
    }
    return true;
}

// The code of a code point in a single-byte charset, or -1 when the charset has none.
int encodeInCharset(const char* charset, uint32_t codePoint) {
    iconv_t converter = iconv_open(charset, "UTF-32LE");
    if (converter == reinterpret_cast<iconv_t>(-1))
        return -1;
    char in[4] = {static_cast<char>(codePoint), static_cast<char>(codePoint >> 8),
                  static_cast<char>(codePoint >> 16), static_cast<char>(codePoint >> 24)};
    char out[4] = {};
    char *inPointer = in, *outPointer = out;
    size_t inLeft = sizeof in, outLeft = sizeof out;
    size_t result = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
    iconv_close(converter);
    return result == static_cast<size_t>(-1) || outLeft != 3 ? -1
                                                             : static_cast<unsigned char>(out[0]);
}

// The source glyph a code of the font must show, top row first; empty when no source has it.
std::string expectedGlyph(const BuiltInFontSource& font, const LoadedSources& loaded, int code,
                          uint32_t codePoint) {
    // A source in the font's own encoding gives the glyph of the same code, unless a box-drawing
    // glyph has the wrong shape.
    if (font.sourceCharset && std::strcmp(font.sourceCharset, font.codePage) == 0 &&
        hasBoxDrawingShape(codePoint, loaded.source.glyphs.at(code)))
        return loaded.source.glyphs.at(code);
    // A blank glyph listed for a visible character counts as missing, and so does a misshapen
    // box-drawing glyph.
    auto visible = [codePoint](const std::string* glyph) {
        return glyph && glyph->find_first_not_of('\0') != std::string::npos &&
               hasBoxDrawingShape(codePoint, *glyph);
    };
    const std::string* sourceGlyph = loaded.source.glyphFor(codePoint);
    // A source without a Unicode table is read in its own encoding (printable codes only).
    if (!loaded.source.hasUnicodeTable() && font.sourceCharset && codePoint >= 32) {
        int native = encodeInCharset(font.sourceCharset, codePoint);
        if (native >= 0 && native < static_cast<int>(loaded.source.glyphs.size()))
            sourceGlyph = &loaded.source.glyphs[native];
    }
    if (visible(sourceGlyph))
        return *sourceGlyph;
    for (const PsfFont& fallback : loaded.fallbacks)
        if (const std::string* glyph = fallback.glyphFor(codePoint); visible(glyph))
            return *glyph;
    return std::string();
}

// Code page 437 from 176 to 223: shades, then single and double box-drawing lines and blocks.
const uint32_t boxDrawing437[48] = {
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580};

} // namespace

TEST(BuiltInFontsTest, EveryBlockHasItsHeaderAndExactSize) {
    const std::map<std::string, int> heights = {
        {"fontAntique", 14}, {"fontArt", 16},      {"fontBroadway", 14}, {"fontCourier", 14},
        {"fontSquare", 16},  {"fontIso", 14},      {"fontLcd", 14},      {"fontMacBig", 16},
        {"fontMacSmall", 8}, {"fontPolice", 16},   {"fontRoman", 14},    {"fontSanserif", 14},
        {"fontSpranto", 14}, {"fontThindemo", 14}, {"fontVgaBig", 14},   {"fontVgaSmall", 8},
        {"fontWiggly", 16}};
    ASSERT_EQ(std::size(builtInFontSources), heights.size());
    const std::map<int, size_t> blockSizes = {{8, 2057}, {14, 3594}, {16, 4106}};
    EXPECT_EQ(sizeof fontIso, 3594u);
    EXPECT_EQ(sizeof fontArt, 4106u);
    EXPECT_EQ(sizeof fontVgaSmall, 2057u);
    for (const auto& [name, height] : heights) {
        const BuiltInFontSource* font = findFont(name);
        ASSERT_NE(font, nullptr) << name;
        EXPECT_EQ(font->height, height) << name;
        const std::string header = "ZELF 8 " + std::to_string(height);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(font->data)), header) << name;
        EXPECT_EQ(header.size() + 1 + 256 * height, blockSizes.at(height)) << name;
    }
}

TEST(BuiltInFontsTest, VgaSmallCapitalAIsTheClassicVgaGlyph) {
    const unsigned char expected[8] = {0x00, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0x78, 0x30};
    EXPECT_EQ(0, std::memcmp(fontVgaSmall + 9 + 65 * 8, expected, 8));
}

TEST(BuiltInFontsTest, CodePageLayoutsMatchTheSourceGlyphs) {
    struct Probe {
        int code;
        uint32_t codePoint;
    };
    std::vector<Probe> common = {{65, 'A'}, {103, 'g'}, {1, 0x263A}, {3, 0x2665}, {126, '~'}};
    std::vector<Probe> pc437 = {{128, 0x00C7}, {224, 0x03B1}, {225, 0x00DF}, {156, 0x00A3}};
    for (int i = 0; i < 48; ++i)
        pc437.push_back({176 + i, boxDrawing437[i]});
    const std::map<std::string, std::vector<Probe>> layouts = {
        {"ISO-8859-1", {{196, 0x00C4}, {255, 0x00FF}, {233, 0x00E9}, {169, 0x00A9}}},
        {"MACINTOSH", {{128, 0x00C4}, {142, 0x00E9}, {167, 0x00DF}, {169, 0x00A9}}},
        {"CP866", {{128, 0x0410}, {159, 0x042F}, {160, 0x0430}, {176, 0x2591}, {205, 0x2550}}},
        {"CP437", pc437}};
    for (const BuiltInFontSource& font : builtInFontSources) {
        SCOPED_TRACE(font.name);
        LoadedSources loaded;
        if (!loadSources(font, loaded))
            continue;
        std::vector<Probe> probes = layouts.at(font.codePage);
        // The control-code symbols come from Unicode sources, not from a native encoding.
        for (const Probe& probe : common) {
            if (probe.code >= 32 || !font.sourceCharset)
                probes.push_back(probe);
        }
        for (const Probe& probe : probes) {
            std::string expected = expectedGlyph(font, loaded, probe.code, probe.codePoint);
            ASSERT_FALSE(expected.empty()) << "no source glyph for code " << probe.code;
            EXPECT_EQ(flipped(glyphOf(font, probe.code)), expected) << "code " << probe.code;
        }
    }
}

bool isPcCodePage(const BuiltInFontSource& font) {
    return std::strcmp(font.codePage, "CP437") == 0 || std::strcmp(font.codePage, "CP866") == 0;
}

// Rows that are entirely ink or entirely empty, the inked ones together at one end.
bool isHalfBlock(const std::string& glyph, bool upper) {
    const int height = static_cast<int>(glyph.size());
    int full = 0;
    for (int i = 0; i < height; ++i) {
        const unsigned row = static_cast<unsigned char>(glyph[upper ? i : height - 1 - i]);
        if (row == 0xFF && full == i)
            ++full;
        else if (row != 0)
            return false;
    }
    return full >= height / 2 - 1 && full <= height / 2 + 1;
}

TEST(BuiltInFontsTest, PcCodePagesDrawLinesAndBlocksWhereTheBoxDrawingCodesAre) {
    int checked = 0;
    for (const BuiltInFontSource& font : builtInFontSources) {
        if (!isPcCodePage(font))
            continue;
        SCOPED_TRACE(font.name);
        ++checked;
        const std::string line = flipped(glyphOf(font, 196));
        EXPECT_NE(line.find('\xFF'), std::string::npos) << "196 has no full-width row";
        EXPECT_TRUE(line.front() == 0 && line.back() == 0) << "196 is more than a line";

        const std::string bar = flipped(glyphOf(font, 179));
        unsigned columns = 0xFF;
        for (char row : bar)
            columns &= static_cast<unsigned char>(row);
        EXPECT_NE(columns, 0u) << "179 has no full-height column";
        EXPECT_EQ(columns & 0x81, 0u) << "179 reaches the cell's sides";

        EXPECT_EQ(glyphOf(font, 219), std::string(font.height, '\xFF'));
        EXPECT_TRUE(isHalfBlock(flipped(glyphOf(font, 220)), false)) << "220";
        EXPECT_TRUE(isHalfBlock(flipped(glyphOf(font, 223)), true)) << "223";

        // 176 to 223 hold the same shades, lines and blocks in both code pages.
        for (int code = 176; code <= 223; ++code) {
            EXPECT_TRUE(hasBoxDrawingShape(boxDrawing437[code - 176], flipped(glyphOf(font, code))))
                << "code " << code;
        }
    }
    EXPECT_EQ(checked, 15);
}

TEST(BuiltInFontsTest, EveryCodeButTheBlanksDrawsSomething) {
    for (const BuiltInFontSource& font : builtInFontSources) {
        SCOPED_TRACE(font.name);
        EXPECT_EQ(glyphOf(font, 0), std::string(font.height, '\0'));
        std::set<int> blanks = {0, 32};
        // No-break space: 255 in the PC code pages, 160 in ISO 8859-1, 202 in Macintosh Roman.
        blanks.insert(std::strcmp(font.codePage, "ISO-8859-1") == 0  ? 160
                      : std::strcmp(font.codePage, "MACINTOSH") == 0 ? 202
                                                                     : 255);
        for (int code = 0; code < 256; ++code) {
            if (blanks.count(code))
                continue;
            EXPECT_NE(glyphOf(font, code), std::string(font.height, '\0')) << "code " << code;
        }
    }
}

// Pixels in which two glyphs differ, at the best of small shifts: a face moved by a row or a
// column, or with a few retouched letters, is still the same face.
int glyphDistance(const std::string& a, const std::string& b) {
    const int height = static_cast<int>(a.size());
    int best = 8 * height;
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            int differing = 0;
            for (int row = -2; row < height + 2; ++row) {
                unsigned rowA = row >= 0 && row < height ? static_cast<unsigned char>(a[row]) : 0;
                int rowInB = row - dy;
                unsigned rowB =
                    rowInB >= 0 && rowInB < height ? static_cast<unsigned char>(b[rowInB]) : 0;
                rowB = dx > 0 ? rowB >> dx : (rowB << -dx) & 0x1FF;
                differing += static_cast<int>(std::bitset<9>((rowA ^ rowB) & 0x1FF).count());
            }
            best = std::min(best, differing);
        }
    }
    return best;
}

TEST(BuiltInFontsTest, GlyphDistanceIgnoresSmallShifts) {
    const std::string glyph = {0, 0x18, 0x24, 0x42, 0x7E, 0x42, 0x42, 0};
    std::string moved(glyph.size(), '\0');
    for (size_t row = 0; row + 1 < glyph.size(); ++row)
        moved[row + 1] = static_cast<char>(static_cast<unsigned char>(glyph[row]) >> 1);
    EXPECT_EQ(glyphDistance(glyph, moved), 0);
    std::string bolder = glyph;
    bolder[4] = static_cast<char>(0xFF);
    EXPECT_EQ(glyphDistance(glyph, bolder), 2);
}

TEST(BuiltInFontsTest, FontsOfOneHeightShowDifferentFaces) {
    for (const BuiltInFontSource& a : builtInFontSources) {
        for (const BuiltInFontSource& b : builtInFontSources) {
            if (&a >= &b || a.height != b.height)
                continue;
            int differing = 0;
            for (int code = 33; code < 127; ++code)
                differing += glyphDistance(glyphOf(a, code), glyphOf(b, code));
            // Over the 94 printable ASCII glyphs: two VGA variants that share their letters
            // differ in well under a pixel a glyph; distinct faces in one and a half or more.
            EXPECT_GE(differing, 140) << a.name << " and " << b.name;
        }
    }
}
