// Fuzz target: bitmap fonts of a known length, loaded, measured and printed.
#include "render/ZelFontAscii.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/OpenGlStandIn.h"

#include <algorithm>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const long listsBefore = liveDisplayLists();
    {
        ZelFontAscii font;
        font.init(data, size);
        // One line: the input's newlines are drawn as the glyph of 'n' instead.
        std::wstring line(data, data + std::min<std::size_t>(size, 64));
        std::replace(line.begin(), line.end(), L'\n', L'n');
        const bool printed = font.print(line);
        fuzzCheck(printed == (font.width() > 0), "a font prints exactly when it loaded");
        if (printed) {
            fuzzCheck(font.width() <= maxBitmapGlyphSide && font.height() <= maxBitmapGlyphSide,
                      "a loaded font keeps the side limit");
            int width = -1, height = -1;
            font.size(width, height, line + L'\n' + line);
            fuzzCheck(width >= 0 && height == 2 * font.height(), "two lines measure two lines");
        }
    }
    fuzzCheck(liveDisplayLists() == listsBefore, "a destroyed font leaves no lists");
    return 0;
}
