// Rendering layer: the built-in "ZELU" Unicode font, "ZELU 1" and a zlib "ZELZ" blob of the font
// body. The data is generated at build time from the GNU Unicode font (tools/unicodefont).
#pragma once

#include <cstddef>

extern const unsigned char fontUnicode[];
// The bytes of fontUnicode, for the bounded ZelFontUnicode::init.
extern const std::size_t fontUnicodeSize;
