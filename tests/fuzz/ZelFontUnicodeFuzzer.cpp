// Fuzz target: Unicode fonts of a known length, loaded, measured and printed glyph by glyph.
#include "render/ZelFontUnicode.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/OpenGlStandIn.h"

#include <cstdint>
#include <string>

namespace {

// Enough glyphs to reach every part of the block without drawing all 65,536.
constexpr int glyphsDrawn = 400;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const long listsBefore = liveDisplayLists();
    {
        ZelFontUnicode font;
        font.init(data, size);
        // The last glyph of the block is the one most likely to be read past.
        std::wstring line;
        for (unsigned code = 65536; code-- > 0 && line.size() < glyphsDrawn;)
            if (font.width(wchar_t(code)) > 0)
                line.push_back(wchar_t(code));
        for (unsigned code = 0; code < 65536 && line.size() < 2 * glyphsDrawn; ++code)
            if (font.width(wchar_t(code)) > 0)
                line.push_back(wchar_t(code));
        const bool printed = font.print(line);
        if (printed) {
            for (wchar_t unit : line)
                fuzzCheck(font.width(unit) <= 127, "a glyph is at most 255 bytes");
        } else {
            fuzzCheck(line.empty(), "an unloaded font has no glyph");
        }
    }
    fuzzCheck(liveDisplayLists() == listsBefore, "a destroyed font leaves no lists");
    return 0;
}
