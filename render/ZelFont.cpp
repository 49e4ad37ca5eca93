#include "render/ZelFont.h"

ZelFont::~ZelFont() {
    loaded_ = false;
}

void ZelFont::size(int& width, int& height, const std::wstring& text) {
    width = 0;
    height = 0;
    int lines = 0;
    size_t position = 0;
    while (position < text.size()) {
        int lineWidth = 0;
        while (position < text.size() && text[position] != L'\n')
            lineWidth += this->width(text[position++]);
        ++lines;
        if (lineWidth > width)
            width = lineWidth;
        // Step over the newline; a text that ends with it has no further line.
        ++position;
    }
    height = lines * this->height();
}

int ZelFont::width(wchar_t) {
    return cellWidth_;
}
