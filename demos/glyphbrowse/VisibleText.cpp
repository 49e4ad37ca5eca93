/*
 * Copies line by line, adding up line heights and character widths until they reach the limits,
 * and skips the rest of a line that is cut.
 */
#include "demos/glyphbrowse/VisibleText.h"

#include "render/ZelFont.h"

#include <algorithm>

void visibleText(std::wstring& out, const std::wstring& text, ZelFont& font, int width,
                 int height) {
    out.clear();
    size_t position = 0;
    for (int top = 0; top < height && position <= text.size(); top += font.height()) {
        if (top > 0)
            out.push_back(L'\n');
        // On the last line find() returns npos, which min() turns into the text size; position
        // then becomes size + 1 and ends the loop.
        const size_t lineEnd = std::min(text.find(L'\n', position), text.size());
        int x = 0;
        // With width 20 and characters 8 wide, those at 0, 8 and 16 are kept, the last one
        // overhanging.
        for (; position < lineEnd && x < width; ++position) {
            const wchar_t unit = text[position];
            if (unit == 13)
                continue;
            out.push_back(unit);
            x += font.width(unit);
        }
        position = lineEnd + 1;
        // A font without line height would never reach the bottom.
        if (font.height() <= 0)
            break;
    }
}
