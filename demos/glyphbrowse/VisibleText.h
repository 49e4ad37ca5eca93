// Glyph browser: the part of a text that a window shows, so that a text of any length costs
// only what fits the window to measure and draw.
#pragma once

#include <string>

class ZelFont;

// out becomes the lines of text that start within height pixels, each cut after the last
// character that starts within width pixels, as the font prints them from a top-left corner.
// Carriage returns are dropped, as the text output drops them before printing.
void visibleText(std::wstring& out, const std::wstring& text, ZelFont& font, int width, int height);
