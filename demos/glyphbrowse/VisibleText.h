// Glyph browser: the part of a text that a window shows, so that a text of any length, and of
// any characters, costs only what fits the window to measure and draw.
#pragma once

#include <string>

class ZelFontUnicode;

// out becomes the lines of text that start within height pixels, each cut after the last
// character that starts within width pixels, as the font prints them from a top-left corner.
// Units that draw nothing and take no room are left out: carriage returns, which the text output
// drops, and units without a glyph. So a line keeps no more units than glyphs fit its width
// (one for every 8 pixels with the built-in font's narrowest glyph), and what is left of a line
// past the right edge is skipped in one search for its end.
void visibleText(std::wstring& out, const std::wstring& text, ZelFontUnicode& font, int width,
                 int height);
