#include "demos/glyphbrowse/VisibleText.h"

#include "render/ZelFontUnicode.h"

void visibleText(std::wstring& out, const std::wstring& text, ZelFontUnicode& font, int width,
                 int height) {
    out.clear();
    size_t position = 0;
    for (int top = 0; top < height && position <= text.size(); top += font.height()) {
        if (top > 0)
            out.push_back(L'\n');
        for (int x = 0; x < width && position < text.size() && text[position] != L'\n';
             ++position) {
            const wchar_t unit = text[position];
            const int advance = unit == L'\r' ? 0 : font.width(unit);
            if (advance > 0) {
                out.push_back(unit);
                x += advance;
            }
        }
        const size_t lineEnd = text.find(L'\n', position);
        position = lineEnd == std::wstring::npos ? text.size() + 1 : lineEnd + 1;
        // A font without line height would never reach the bottom.
        if (font.height() <= 0)
            break;
    }
}
