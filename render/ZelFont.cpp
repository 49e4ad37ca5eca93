#include "render/ZelFont.h"

#include <algorithm>
#include <climits>

namespace {

// Very wide characters or very many lines measure INT_MAX rather than wrap around.
int saturatedSum(int sum, int addend) {
    return static_cast<int>(std::min<long long>(static_cast<long long>(sum) + addend, INT_MAX));
}

} // namespace

ZelFont::~ZelFont() {
    loaded_ = false;
}

void ZelFont::size(int& width, int& height, const std::wstring& text) {
    width = 0;
    height = 0;
    long long lines = 0;
    size_t position = 0;
    while (position < text.size()) {
        int lineWidth = 0;
        while (position < text.size() && text[position] != L'\n')
            lineWidth = saturatedSum(lineWidth, this->width(text[position++]));
        ++lines;
        if (lineWidth > width)
            width = lineWidth;
        // Step over the newline; a text that ends with it has no further line.
        ++position;
    }
    height = static_cast<int>(std::min<long long>(lines * this->height(), INT_MAX));
}

int ZelFont::width(wchar_t) {
    return cellWidth_;
}
