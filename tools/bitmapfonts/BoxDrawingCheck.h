// Build tools: tells whether an 8-pixel-wide console glyph has the shape of the box-drawing,
// block or shade character it is listed for. Console fonts' Unicode tables are not always right
// about these, and a wrong one breaks every frame drawn with them.
#pragma once

#include <cstdint>
#include <string>

// Whether the generator checks the shape of this code point's glyphs: the light and double
// lines, the half and full blocks and the three shades of the PC code pages.
bool isBoxDrawingOrBlock(uint32_t codePoint);

// glyph: one byte a row, top row first, bit 7 the leftmost pixel. Lines must reach the cell's
// edges where the character has arms (one line for a single arm, two for a double one) and
// leave the other edges empty; blocks must be filled as named and shades evenly spread.
// Code points that isBoxDrawingOrBlock does not know pass.
bool hasBoxDrawingShape(uint32_t codePoint, const std::string& glyph);
