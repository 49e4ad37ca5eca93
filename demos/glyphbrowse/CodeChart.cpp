#include "demos/glyphbrowse/CodeChart.h"

#include "foundation/TextHelpers.h"
#include "render/ZelFont.h"

void CodeChart::fit(int width, int height, int border) {
    const int freeWidth = width - border;
    columns_ = freeWidth >= labelWidth ? (freeWidth - labelWidth) / cellWidth : 0;
    // A window of no height gives no rows rather than a negative count.
    rows_ = height - border > 0 ? (height - border) / rowHeight : 0;
}

unsigned short CodeChart::scrolled(unsigned short start, int rowCount) const {
    return static_cast<unsigned short>(start + rowCount * columns_);
}

bool CodeChart::write(std::wstring& text, unsigned short start, ZelFont& font) const {
    text.clear();
    // Label, line feed and at most four units a cell.
    text.reserve(static_cast<size_t>(6 + 4 * columns_) * static_cast<size_t>(rows_));
    unsigned short code = start;
    for (int row = 0; row < rows_; ++row) {
        for (int shift = 12; shift >= 0; shift -= 4)
            text.push_back(static_cast<wchar_t>(hexDigit(code >> shift)));
        text.push_back(L' ');
        for (int column = 0; column < columns_; ++column) {
            // NUL and the line feed show as empty cells; a line feed would break the row.
            if (code != 0 && code != 10) {
                text.push_back(static_cast<wchar_t>(code));
                const int glyphWidth = font.width(static_cast<wchar_t>(code));
                if (glyphWidth < 16)
                    text.append(static_cast<size_t>((16 - glyphWidth + 7) / 8), L' ');
            } else {
                text.append(2, L' ');
            }
            text.push_back(L' ');
            ++code;
        }
        text.push_back(L'\n');
    }
    return rows_ > 0;
}
