// Foundation layer: the magic of a "ZELF" bitmap font's header, which the reader
// (render/ZelFontAscii.h) and the bitmap font generator share. Header-only, so that the tools
// need no library of the toolkit.
#pragma once

// "ZELF ", the glyph width and height as numbers separated by a blank, a NUL; then one glyph
// record for each byte code.
inline constexpr char bitmapFontMagic[] = "ZELF ";
