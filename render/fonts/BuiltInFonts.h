// Rendering layer: the seventeen built-in "ZELF" bitmap fonts, each a header text and 256 glyph
// records. The data is generated at build time from Debian's console fonts (tools/bitmapfonts).
#pragma once

// Header "ZELF 8 14" plus 256 glyphs of 14 rows.
extern const unsigned char fontAntique[3594];
extern const unsigned char fontBroadway[3594];
extern const unsigned char fontCourier[3594];
extern const unsigned char fontIso[3594];
extern const unsigned char fontLcd[3594];
extern const unsigned char fontRoman[3594];
extern const unsigned char fontSanserif[3594];
extern const unsigned char fontSpranto[3594];
extern const unsigned char fontThindemo[3594];
extern const unsigned char fontVgaBig[3594];

// Header "ZELF 8 16" plus 256 glyphs of 16 rows.
extern const unsigned char fontArt[4106];
extern const unsigned char fontSquare[4106];
extern const unsigned char fontMacBig[4106];
extern const unsigned char fontPolice[4106];
extern const unsigned char fontWiggly[4106];

// Header "ZELF 8 8" plus 256 glyphs of 8 rows.
extern const unsigned char fontMacSmall[2057];
extern const unsigned char fontVgaSmall[2057];
