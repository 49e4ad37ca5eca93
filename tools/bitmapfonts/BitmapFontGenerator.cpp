// Build tool: writes the seventeen built-in "ZELF" bitmap fonts as C++ data. Each font takes its
// glyphs from Debian's console fonts, code by code through Unicode, in its own code page; box
// drawing and block glyphs only where they have the shape of their character.
// Usage: zelBitmapFonts <console font folder> <output .cpp> <output sources header>
#include "foundation/BitmapFontFormat.h"
#include "tools/bitmapfonts/BoxDrawingCheck.h"
#include "tools/bitmapfonts/PsfFont.h"
#include "tools/common/GeneratedFile.h"

#include <iconv.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

const Generator zelBitmapFonts = {"zelBitmapFonts", "tools/bitmapfonts"};

struct FontRecipe {
    const char* name;
    int height;
    const char* codePage;      // target layout of codes 128 to 255, as iconv names it
    const char* source;        // main source font file
    const char* sourceCharset; // for sources without a Unicode table: their own encoding
    // Same-height fonts, in order, for the codes the main source lacks.
    const char* fallbacks[2];
};

// Fallbacks: the most complete VGA fonts of each height, then the most complete Fixed fonts.
const char* const vga8 = "FullGreek-VGA8.psf.gz";
const char* const vga14 = "FullGreek-VGA14.psf.gz";
const char* const vga16 = "FullGreek-VGA16.psf.gz";
const char* const wide14 = "FullGreek-Fixed14.psf.gz";
const char* const wide16 = "FullGreek-Fixed16.psf.gz";
const char* const bold14 = "FullGreek-TerminusBold14.psf.gz";

// Seventeen different faces: fonts of one height share no design, and no design serves at two
// heights.
const FontRecipe fontRecipes[] = {
    {"fontAntique", 14, "CP437", "Lat2-VGA14.psf.gz", nullptr, {vga14, wide14}},
    {"fontArt", 16, "CP437", "tis-ptlight.f16.psf.gz", nullptr, {vga16, wide16}},
    {"fontBroadway", 14, "CP437", "Uni2-TerminusBold14.psf.gz", nullptr, {bold14, vga14}},
    {"fontCourier", 14, "CP437", "lat9w-14.psf.gz", nullptr, {vga14, wide14}},
    {"fontSquare", 16, "CP437", "altb-8x16.psf.gz", "CP866", {vga16, wide16}},
    {"fontIso", 14, "ISO-8859-1", "iso01a-8x14.psf.gz", "ISO-8859-1", {vga14, wide14}},
    {"fontLcd", 14, "CP437", "Uni2-Terminus14.psf.gz", nullptr, {wide14, vga14}},
    {"fontMacBig", 16, "CP866", "cp866-8x16.psf.gz", "CP866", {vga16, wide16}},
    {"fontMacSmall", 8, "MACINTOSH", "Uni2-VGA8.psf.gz", nullptr, {vga8, nullptr}},
    {"fontPolice", 16, "CP437", "tis-ptsmall.f16.psf.gz", nullptr, {vga16, wide16}},
    {"fontRoman", 14, "CP437", "Lat7-VGA14.psf.gz", nullptr, {vga14, wide14}},
    {"fontSanserif", 14, "CP437", "Uni2-Fixed14.psf.gz", nullptr, {wide14, vga14}},
    {"fontSpranto", 14, "CP437", "Hebrew-VGA14.psf.gz", nullptr, {vga14, wide14}},
    {"fontThindemo", 14, "CP437", "gr.f14.psf.gz", "ISO-8859-7", {vga14, wide14}},
    {"fontVgaBig", 14, "CP437", "Uni2-VGA14.psf.gz", nullptr, {vga14, wide14}},
    {"fontVgaSmall", 8, "CP437", "Lat2-VGA8.psf.gz", nullptr, {"Arabic-VGA8.psf.gz", vga8}},
    {"fontWiggly", 16, "CP437", "ka8x16thin-1.psf.gz", nullptr, {vga16, wide16}},
};

// The symbols that the PC shows for the control codes 1 to 31 (code 0 stays blank) and 127.
const uint32_t controlSymbols[32] = {
    0,      0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
const uint32_t houseSymbol = 0x2302;
const uint32_t noCodePoint = 0xFFFFFFFFu;

// Code point of one byte in a code page; noCodePoint when iconv has none or gives a control.
uint32_t decodeByte(const char* charset, unsigned char byte) {
    iconv_t converter = iconv_open("UTF-32LE", charset);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return noCodePoint;
    char in[1] = {static_cast<char>(byte)};
    unsigned char out[8] = {};
    char* inPointer = in;
    char* outPointer = reinterpret_cast<char*>(out);
    size_t inLeft = 1, outLeft = sizeof out;
    size_t result = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
    iconv_close(converter);
    if (result == static_cast<size_t>(-1) || outLeft != 4)
        return noCodePoint;
    uint32_t codePoint = out[0] | out[1] << 8 | out[2] << 16 | uint32_t(out[3]) << 24;
    if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0))
        return noCodePoint;
    return codePoint;
}

// Code point that a code of the target layout shows.
uint32_t codePointOf(const char* codePage, int code) {
    if (code < 32)
        return code == 0 ? noCodePoint : controlSymbols[code];
    if (code < 127)
        return code;
    if (code == 127)
        return houseSymbol;
    return decodeByte(codePage, static_cast<unsigned char>(code));
}

// A source without a Unicode table gets one from its own encoding (printable codes only).
void addNativeTable(PsfFont& font, const char* charset) {
    for (int code = 32; code < 256 && code < static_cast<int>(font.glyphs.size()); ++code) {
        uint32_t codePoint = code < 127 ? code : decodeByte(charset, code);
        if (codePoint != noCodePoint)
            font.unicode.emplace(codePoint, code);
    }
}

// Visible stand-in for a code no source has: a hollow box inside the cell, top row first.
std::string replacementGlyph(int height) {
    std::string glyph(height, '\0');
    for (int row = 1; row < height - 1; ++row)
        glyph[row] = static_cast<char>(row == 1 || row == height - 2 ? 0x7E : 0x42);
    return glyph;
}

bool loadSource(const std::string& folder, const char* file, const char* charset, int height,
                PsfFont& font) {
    std::string path = folder + "/" + file;
    if (!readPsfFont(path, font)) {
        reportError(zelBitmapFonts, "cannot read console font " + path +
                                        " (install the Debian packages console-data and "
                                        "console-setup-linux)");
        return false;
    }
    if (font.width != 8 || font.height != height) {
        reportError(zelBitmapFonts, path + " is " + std::to_string(font.width) + "x" +
                                        std::to_string(font.height) + ", expected 8x" +
                                        std::to_string(height));
        return false;
    }
    if (charset)
        addNativeTable(font, charset);
    if (!font.hasUnicodeTable()) {
        reportError(zelBitmapFonts, path + " has no Unicode table");
        return false;
    }
    return true;
}

// Fonts draw some symbols under a neighbouring code point.
uint32_t alternativeOf(uint32_t codePoint) {
    switch (codePoint) {
    case 0x25BA:
        return 0x25B6; // black right-pointing pointer / triangle
    case 0x25C4:
        return 0x25C0; // black left-pointing pointer / triangle
    default:
        return noCodePoint;
    }
}

bool isSpace(uint32_t codePoint) {
    return codePoint == 0x20 || codePoint == 0xA0 || (codePoint >= 0x2000 && codePoint <= 0x200A);
}

// A source's glyph for a code point; blank glyphs of visible characters count as missing.
const std::string* findGlyph(const PsfFont& font, uint32_t codePoint) {
    const std::string* glyph = font.glyphFor(codePoint);
    uint32_t alternative = alternativeOf(codePoint);
    if (!glyph && alternative != noCodePoint)
        glyph = font.glyphFor(alternative);
    if (glyph && !isSpace(codePoint) && glyph->find_first_not_of('\0') == std::string::npos)
        return nullptr;
    return glyph;
}

struct BuiltFont {
    std::string block;
    int taken[3] = {}; // glyphs from the source and from each fallback
    int replaced = 0;
    // Box drawing and block glyphs: taken from each source, and refused for their shape.
    int boxTaken[3] = {};
    int boxRefused[3] = {};
};

bool buildFont(const std::string& folder, const FontRecipe& recipe, BuiltFont& built) {
    std::vector<PsfFont> fonts(1);
    if (!loadSource(folder, recipe.source, recipe.sourceCharset, recipe.height, fonts[0]))
        return false;
    for (const char* fallback : recipe.fallbacks) {
        if (!fallback)
            continue;
        fonts.emplace_back();
        if (!loadSource(folder, fallback, nullptr, recipe.height, fonts.back()))
            return false;
    }
    built.block = std::string(bitmapFontMagic) + "8 " + std::to_string(recipe.height);
    built.block.push_back('\0');
    const std::string blank(recipe.height, '\0');
    const std::string replacement = replacementGlyph(recipe.height);
    for (int code = 0; code < 256; ++code) {
        uint32_t codePoint = codePointOf(recipe.codePage, code);
        const bool checkShape = isBoxDrawingOrBlock(codePoint);
        const std::string* glyph = code == 0 ? &blank : nullptr;
        for (size_t i = 0; !glyph && codePoint != noCodePoint && i < fonts.size(); ++i) {
            glyph = findGlyph(fonts[i], codePoint);
            // Some Unicode tables list letters or single lines for these characters.
            if (glyph && checkShape && !hasBoxDrawingShape(codePoint, *glyph)) {
                ++built.boxRefused[i];
                glyph = nullptr;
            }
            if (glyph) {
                ++built.taken[i];
                built.boxTaken[i] += checkShape;
            }
        }
        // A hollow box in a frame would be as wrong as a letter.
        if (!glyph && checkShape) {
            char character[16];
            std::snprintf(character, sizeof character, "U+%04X", codePoint);
            reportError(zelBitmapFonts, std::string("no source of ") + recipe.name +
                                            " has a well-shaped glyph for " + character +
                                            " (code " + std::to_string(code) + ")");
            return false;
        }
        if (!glyph) {
            glyph = &replacement;
            ++built.replaced;
        }
        // Stored bottom row first, as glBitmap reads it.
        for (int row = recipe.height - 1; row >= 0; --row)
            built.block.push_back((*glyph)[row]);
    }
    return true;
}

// Where a font's box drawing and block glyphs came from, and which sources had them misshapen.
void writeBoxDrawingSources(std::ostream& out, const FontRecipe& recipe, const BuiltFont& built) {
    const char* const names[3] = {recipe.source, recipe.fallbacks[0], recipe.fallbacks[1]};
    if (built.boxTaken[0] + built.boxTaken[1] + built.boxTaken[2] == 0)
        return;
    out << "//   box drawing and blocks, checked for their shape: from";
    for (int i = 0; i < 3; ++i) {
        if (names[i])
            out << (i ? ", " : " ") << names[i] << " (" << built.boxTaken[i] << ")";
    }
    out << "; refused as misshapen";
    for (int i = 0; i < 3; ++i) {
        if (names[i])
            out << (i ? ", " : " ") << names[i] << " (" << built.boxRefused[i] << ")";
    }
    out << "\n";
}

std::string quoted(const char* text) {
    return text ? "\"" + std::string(text) + "\"" : std::string("nullptr");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: zelBitmapFonts <console font folder> <output.cpp> "
                             "<output sources header>\n");
        return 2;
    }
    std::string folder = argv[1];
    GeneratedFile data(zelBitmapFonts, argv[2], " from Debian's console fonts");
    GeneratedFile sources(zelBitmapFonts, argv[3]);
    sources << "// Where each built-in font's glyphs come from, for checks against the sources.\n"
               "#pragma once\n\n"
               "#include \"render/fonts/BuiltInFonts.h\"\n\n"
               "struct BuiltInFontSource {\n"
               "    const char* name;\n"
               "    const unsigned char* data;\n"
               "    int height;\n"
               "    const char* codePage;\n"
               "    const char* source;\n"
               "    const char* sourceCharset;\n"
               "    const char* fallbacks[2];\n"
               "};\n\n"
               "inline const char* const builtInFontFolder = \""
            << folder << "\";\n\n"
            << "inline const BuiltInFontSource builtInFontSources[] = {\n";
    std::ostringstream blocks;
    for (const FontRecipe& recipe : fontRecipes) {
        BuiltFont built;
        if (!buildFont(folder, recipe, built))
            return 1;
        data << "// " << recipe.name << ": 8x" << recipe.height << ", code page " << recipe.codePage
             << ", glyphs from " << folder << "/" << recipe.source << " (" << built.taken[0] << ")";
        for (int i = 0; i < 2; ++i) {
            if (recipe.fallbacks[i])
                data << ", " << recipe.fallbacks[i] << " (" << built.taken[i + 1] << ")";
        }
        data << ", replacement box (" << built.replaced << ")\n";
        writeBoxDrawingSources(data.text(), recipe, built);
        blocks << "\n";
        writeByteArray(blocks, recipe.name, built.block);
        sources << "    {\"" << recipe.name << "\", " << recipe.name << ", " << recipe.height
                << ", \"" << recipe.codePage << "\", \"" << recipe.source << "\", "
                << quoted(recipe.sourceCharset) << ", {" << quoted(recipe.fallbacks[0]) << ", "
                << quoted(recipe.fallbacks[1]) << "}},\n";
    }
    sources << "};\n";
    data << "\n#include \"render/fonts/BuiltInFonts.h\"\n" << blocks.str();
    return data.write() && sources.write() ? 0 : 1;
}
