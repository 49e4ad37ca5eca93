// The glyph browser's cut of a long text to what its window shows draws the very pixels that the
// whole text draws, at the right and bottom edges too.
#include "demos/glyphbrowse/VisibleText.h"
#include "render/ZelFontUnicode.h"
#include "render/ZelTextOverlay.h"
#include "render/fonts/UnicodeFontData.h"
#include "tests/support/GLTestContext.h"

#include <GL/gl.h>

#include <string>
#include <vector>

namespace {

class VisibleTextGLTest : public GLTest {
protected:
    std::vector<unsigned char> drawn(const std::wstring& text) {
        glClear(GL_COLOR_BUFFER_BIT);
        overlay_.text() = text;
        overlay_.draw();
        std::vector<unsigned char> pixels(windowWidth * windowHeight * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, windowWidth, windowHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    ZelFontUnicode font_{fontUnicode};
    ZelViewport window_{0, 0, windowWidth, windowHeight};
    ZelTextOverlay overlay_{&font_, &window_};
};

} // namespace

TEST_F(VisibleTextGLTest, CutTextDrawsWhatTheWholeTextDraws) {
    // As the browser draws: no box, white text with its black shadow, 8 pixels from the corner.
    overlay_.border() = false;
    overlay_.fadeColor().alpha() = 0.0;
    const int inset = overlay_.margin() + overlay_.padding();
    // Lines that run past the right edge, past the bottom edge by part of a line, mixed widths,
    // carriage returns and empty lines.
    std::wstring text;
    for (int line = 0; line < 40; ++line) {
        text += L" line " + std::to_wstring(line) + L" \r";
        for (int i = 0; i < 3 + line % 5; ++i)
            text += std::wstring{wchar_t(0x6F22), wchar_t(0x5B57), L'a', wchar_t(0x3B1), L'\r'};
        text += line % 7 == 3 ? L"\n\n" : L"\n";
    }
    for (int height : {windowHeight, windowHeight - 5, windowHeight - 12}) {
        window_.height() = height;
        std::wstring shown;
        visibleText(shown, text, font_, window_.width() - inset, window_.height() - inset);
        ASSERT_LT(shown.size(), text.size() / 2);
        EXPECT_TRUE(drawn(shown) == drawn(text)) << height;
    }
}
