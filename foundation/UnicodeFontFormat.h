// Foundation layer: the magic of a "ZELU" Unicode font's header, which the reader
// (render/ZelFontUnicode.h) and the Unicode font generator share. Header-only, so that the tools
// need no library of the toolkit.
#pragma once

// "ZELU ", the compressed flag as a number, a NUL; then the font body (65,536 glyph size bytes and
// the glyphs) or a "ZELZ" blob of it.
inline constexpr char unicodeFontMagic[] = "ZELU ";
