// Rendering layer: the seventeen built-in "ZELF" bitmap fonts, each a header text and 256 glyph
// records. The data is generated at build time from Debian's console fonts (tools/bitmapfonts).
#pragma once

#include "render/ZelFontAscii.h"

#include <cstddef>

// A block: its header text "ZELF 8 <rows>" with the NUL, then a glyph of one byte a row for each
// code, bottom row first.
constexpr std::size_t fontBlockSize(std::size_t headerWithNul, std::size_t rows) {
    return headerWithNul + bitmapGlyphCount * rows;
}
constexpr std::size_t fontBlockSize14 = fontBlockSize(sizeof "ZELF 8 14", 14);
constexpr std::size_t fontBlockSize16 = fontBlockSize(sizeof "ZELF 8 16", 16);
constexpr std::size_t fontBlockSize8 = fontBlockSize(sizeof "ZELF 8 8", 8);

extern const unsigned char fontAntique[fontBlockSize14];
extern const unsigned char fontBroadway[fontBlockSize14];
extern const unsigned char fontCourier[fontBlockSize14];
extern const unsigned char fontIso[fontBlockSize14];
extern const unsigned char fontLcd[fontBlockSize14];
extern const unsigned char fontRoman[fontBlockSize14];
extern const unsigned char fontSanserif[fontBlockSize14];
extern const unsigned char fontSpranto[fontBlockSize14];
extern const unsigned char fontThindemo[fontBlockSize14];
extern const unsigned char fontVgaBig[fontBlockSize14];

extern const unsigned char fontArt[fontBlockSize16];
extern const unsigned char fontSquare[fontBlockSize16];
extern const unsigned char fontMacBig[fontBlockSize16];
extern const unsigned char fontPolice[fontBlockSize16];
extern const unsigned char fontWiggly[fontBlockSize16];

extern const unsigned char fontMacSmall[fontBlockSize8];
extern const unsigned char fontVgaSmall[fontBlockSize8];
