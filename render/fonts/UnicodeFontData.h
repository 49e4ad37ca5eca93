// Rendering layer: the built-in "ZELU" Unicode font, "ZELU 1" and a zlib "ZELZ" blob of the font
// body. The data is generated at build time from the GNU Unicode font (tools/unicodefont).
#pragma once

extern const unsigned char fontUnicode[];
