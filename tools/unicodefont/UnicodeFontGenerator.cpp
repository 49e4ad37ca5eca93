// Build tool: writes the built-in Unicode font fontUnicode as C++ data, read from the GNU Unicode
// font's .hex glyph file of the Basic Multilingual Plane. The data is "ZELU 1" and a zlib "ZELZ"
// blob of the font body: 65,536 size bytes, then the glyphs bottom row first.
// Usage: zelUnicodeFont <unifont.hex> <output .cpp> <output source header>
#include "foundation/UnicodeFontFormat.h"
#include "tools/common/GeneratedFile.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

const Generator zelUnicodeFont = {"zelUnicodeFont", "tools/unicodefont"};

const unsigned codeUnitCount = 65536;
const int glyphRows = 16;
// Surrogates and the private-use area get no glyph.
const unsigned firstExcluded = 0xD7A4;
const unsigned lastExcluded = 0xF8FF;

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool parseHex(const std::string& text, std::vector<unsigned char>& bytes) {
    if (text.size() % 2 != 0)
        return false;
    bytes.clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        int high = hexDigit(text[i]), low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes.push_back(static_cast<unsigned char>(high * 16 + low));
    }
    return true;
}

// One glyph per code unit, each 16 rows top row first as the .hex file holds them.
bool readHexFile(const char* path, std::vector<std::vector<unsigned char>>& glyphs) {
    std::ifstream file(path);
    if (!file) {
        reportError(zelUnicodeFont,
                    std::string("cannot read ") + path + "; install the Debian package unifont");
        return false;
    }
    glyphs.assign(codeUnitCount, {});
    std::string line;
    int lineNumber = 0;
    while (std::getline(file, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        size_t colon = line.find(':');
        unsigned codePoint = 0;
        std::vector<unsigned char> bitmap;
        bool ok = colon != std::string::npos && colon >= 1 && colon <= 6 &&
                  parseHex(line.substr(colon + 1), bitmap) &&
                  (bitmap.size() == glyphRows || bitmap.size() == 2 * glyphRows);
        for (size_t i = 0; ok && i < colon; ++i) {
            int digit = hexDigit(line[i]);
            ok = digit >= 0;
            codePoint = codePoint * 16 + digit;
        }
        if (!ok) {
            reportError(zelUnicodeFont, std::string(path) + ":" + std::to_string(lineNumber) +
                                            ": not a glyph line of 8x16 or 16x16");
            return false;
        }
        if (codePoint >= codeUnitCount)
            continue; // beyond the Basic Multilingual Plane
        glyphs[codePoint] = bitmap;
    }
    return true;
}

std::string fontBody(const std::vector<std::vector<unsigned char>>& glyphs, unsigned& glyphCount) {
    std::string sizes(codeUnitCount, '\0'), bitmaps;
    glyphCount = 0;
    for (unsigned c = 0; c < codeUnitCount; ++c) {
        const std::vector<unsigned char>& glyph = glyphs[c];
        if (glyph.empty() || (c >= firstExcluded && c <= lastExcluded))
            continue;
        sizes[c] = static_cast<char>(glyph.size());
        size_t rowBytes = glyph.size() / glyphRows;
        for (int row = glyphRows - 1; row >= 0; --row)
            bitmaps.append(reinterpret_cast<const char*>(glyph.data()) + row * rowBytes, rowBytes);
        ++glyphCount;
    }
    return sizes + bitmaps;
}

// Names the .hex file the font came from, for checks against it.
bool writeSourceHeader(const std::string& path, const char* hexPath) {
    GeneratedFile header(zelUnicodeFont, path);
    header << "// The GNU Unicode font file that fontUnicode was made from.\n"
              "#pragma once\n\n"
              "#define ZEL_UNICODE_FONT_SOURCE \"";
    for (const char* c = hexPath; *c; ++c) {
        if (*c == '\\' || *c == '"')
            header << '\\';
        header << *c;
    }
    header << "\"\n";
    return header.write();
}

bool writeSource(const std::string& path, const std::string& data, unsigned glyphCount,
                 size_t bodySize) {
    GeneratedFile source(zelUnicodeFont, path, " from the GNU Unicode font");
    source << "// " << glyphCount << " glyphs, a font body of " << bodySize << " bytes.\n"
           << "#include \"render/fonts/UnicodeFontData.h\"\n\n";
    writeByteArray(source.text(), "fontUnicode", data);
    source << "\nconst std::size_t fontUnicodeSize = sizeof fontUnicode;\n";
    return source.write();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: zelUnicodeFont <unifont.hex> <output.cpp> <output source header>\n");
        return 2;
    }
    std::vector<std::vector<unsigned char>> glyphs;
    if (!readHexFile(argv[1], glyphs))
        return 1;
    unsigned glyphCount = 0;
    std::string body = fontBody(glyphs, glyphCount);
    if (glyphCount == 0) {
        reportError(zelUnicodeFont, std::string(argv[1]) + " holds no glyphs");
        return 1;
    }
    // Flag 1: the body follows as a blob.
    std::string data = std::string(unicodeFontMagic) + "1";
    data.push_back('\0');
    std::string blob;
    if (!zlibBlob(zelUnicodeFont, body, blob))
        return 1;
    data += blob;
    return writeSource(argv[2], data, glyphCount, body.size()) &&
                   writeSourceHeader(argv[3], argv[1])
               ? 0
               : 1;
}
