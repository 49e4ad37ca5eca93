// Writes the data compiled into the programs as seed inputs of the fuzz targets, one folder a
// target: the texture images, the bitmap fonts, the Unicode font and the blobs inside them; and
// the real TXF fonts of a folder, as they are and in the opposite byte order.
#include "demos/glyphbrowse/GlyphBrowserTextures.h"
#include "demos/texture/CubeTextures.h"
#include "demos/zelFont/FontDemoTextures.h"
#include "render/fonts/BuiltInFonts.h"
#include "render/fonts/UnicodeFontData.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

struct EmbeddedData {
    const char* name;
    const unsigned char* data;
    std::size_t size;
};

bool writeSeed(const std::filesystem::path& folder, const std::string& name, const void* data,
               std::size_t size) {
    std::filesystem::create_directories(folder);
    std::ofstream file(folder / name, std::ios::binary);
    file.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    file.close();
    if (!file) {
        std::fprintf(stderr, "fuzz seeds: cannot write %s\n", (folder / name).c_str());
        return false;
    }
    return true;
}

// An image or font whose payload is a blob also seeds the blob reader with that payload.
bool writeWithBlob(const std::filesystem::path& root, const char* target, const std::string& name,
                   const unsigned char* data, std::size_t size) {
    const std::size_t header = std::strlen(reinterpret_cast<const char*>(data)) + 1;
    return writeSeed(root / target, name, data, size) &&
           writeSeed(root / "Blob", name, data + header, size - header);
}

// A TXF font as a machine of the other byte order writes it: the header words and the 16-bit
// fields of the glyph entries (code, x, y) reversed.
std::string inOppositeByteOrder(std::string txf) {
    const std::size_t headerSize = 32, entrySize = 12;
    auto reverse = [&txf](std::size_t at, std::size_t size) {
        std::reverse(&txf[at], &txf[at + size]);
    };
    std::uint32_t count;
    std::memcpy(&count, &txf[28], sizeof count);
    for (std::size_t at = 4; at < headerSize; at += 4)
        reverse(at, 4);
    for (std::size_t at = headerSize; at < headerSize + std::size_t(count) * entrySize;
         at += entrySize) {
        reverse(at, 2);
        reverse(at + 8, 2);
        reverse(at + 10, 2);
    }
    return txf;
}

// The real fonts are not ours to commit; a folder without any fails, so that the fuzzing does
// not lose them unnoticed.
bool writeTxfSeeds(const std::filesystem::path& root, const std::filesystem::path& fonts) {
    int written = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(fonts, error)) {
        if (entry.path().extension() != ".txf")
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string txf((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
        const std::string name = entry.path().filename().string();
        // Only a font whose table the file holds can be rewritten.
        std::uint32_t count = 0;
        if (txf.size() >= 32)
            std::memcpy(&count, &txf[28], sizeof count);
        if (txf.size() < 32 || txf.compare(4, 4, "\x78\x56\x34\x12") != 0 ||
            txf.size() < 32 + std::size_t(count) * 12) {
            std::fprintf(stderr, "fuzz seeds: %s is not a little-endian TXF font\n",
                         entry.path().c_str());
            return false;
        }
        const std::string opposite = inOppositeByteOrder(txf);
        if (!writeSeed(root / "ZelFontTexture", name, txf.data(), txf.size()) ||
            !writeSeed(root / "ZelFontTexture", "opposite-byte-order-" + name, opposite.data(),
                       opposite.size()))
            return false;
        ++written;
    }
    if (written == 0) {
        std::fprintf(stderr, "fuzz seeds: no TXF fonts in %s (Debian package crrcsim-data)\n",
                     fonts.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zelFuzzSeeds <output folder> <folder of TXF fonts>\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const EmbeddedData images[] = {
        {"textureArmy", textureArmy, sizeof textureArmy},
        {"textureCarving", textureCarving, sizeof textureCarving},
        {"textureIce", textureIce, sizeof textureIce},
        {"textureStone", textureStone, sizeof textureStone},
        {"textureGlyphBackground", textureGlyphBackground, sizeof textureGlyphBackground},
    };
    bool ok = true;
    for (const auto& image : images)
        ok = ok && writeWithBlob(root, "ZelTexture", image.name, image.data, image.size);
    for (std::size_t i = 0; i < std::size(cubeTextureSizes); ++i)
        ok = ok && writeWithBlob(root, "ZelTexture", "cubeTexture" + std::to_string(i),
                                 cubeTextures[i], cubeTextureSizes[i]);
    ok = ok && writeWithBlob(root, "ZelFontUnicode", "fontUnicode", fontUnicode, fontUnicodeSize);

    const EmbeddedData fonts[] = {
        {"fontAntique", fontAntique, sizeof fontAntique},
        {"fontArt", fontArt, sizeof fontArt},
        {"fontBroadway", fontBroadway, sizeof fontBroadway},
        {"fontCourier", fontCourier, sizeof fontCourier},
        {"fontSquare", fontSquare, sizeof fontSquare},
        {"fontIso", fontIso, sizeof fontIso},
        {"fontLcd", fontLcd, sizeof fontLcd},
        {"fontMacBig", fontMacBig, sizeof fontMacBig},
        {"fontMacSmall", fontMacSmall, sizeof fontMacSmall},
        {"fontPolice", fontPolice, sizeof fontPolice},
        {"fontRoman", fontRoman, sizeof fontRoman},
        {"fontSanserif", fontSanserif, sizeof fontSanserif},
        {"fontSpranto", fontSpranto, sizeof fontSpranto},
        {"fontThindemo", fontThindemo, sizeof fontThindemo},
        {"fontVgaBig", fontVgaBig, sizeof fontVgaBig},
        {"fontVgaSmall", fontVgaSmall, sizeof fontVgaSmall},
        {"fontWiggly", fontWiggly, sizeof fontWiggly},
    };
    for (const auto& font : fonts)
        ok = ok && writeSeed(root / "ZelFontAscii", font.name, font.data, font.size);
    ok = ok && writeTxfSeeds(root, argv[2]);
    return ok ? 0 : 1;
}
