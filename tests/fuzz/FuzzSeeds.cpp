// Writes the data compiled into the programs as seed inputs of the fuzz targets, one folder a
// target: the texture images, the bitmap fonts, the Unicode font and the blobs inside them.
#include "demos/glyphbrowse/GlyphBrowserTextures.h"
#include "demos/texture/CubeTextures.h"
#include "demos/zelFont/FontDemoTextures.h"
#include "render/fonts/BuiltInFonts.h"
#include "render/fonts/UnicodeFontData.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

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

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zelFuzzSeeds <output folder>\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const struct {
        const char* name;
        const unsigned char* data;
        std::size_t size;
    } images[] = {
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

    const struct {
        const char* name;
        const unsigned char* data;
        std::size_t size;
    } fonts[] = {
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
    return ok ? 0 : 1;
}
