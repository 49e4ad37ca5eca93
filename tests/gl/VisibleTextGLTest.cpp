// The glyph browser's cut of a long text to what its window shows draws the very pixels that the
// whole text draws, at the right and bottom edges too, with the units without glyph left out.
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
    // The picture of the text in window_; a window narrower than the context ends at its edge.
    std::vector<unsigned char> drawn(const std::wstring& text) {
        glClear(GL_COLOR_BUFFER_BIT);
        overlay_.text() = text;
        glEnable(GL_SCISSOR_TEST);
        glScissor(window_.x(), window_.y(), window_.width(), window_.height());
        overlay_.draw();
        glDisable(GL_SCISSOR_TEST);
        std::vector<unsigned char> pixels(windowWidth * windowHeight * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, windowWidth, windowHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // No box: white text with its black shadow, 8 pixels from the corner.
    void asTheBrowserDraws() {
        overlay_.border() = false;
        overlay_.fadeColor().alpha() = 0.0;
    }
    int inset() { return overlay_.margin() + overlay_.padding(); }

    ZelFontUnicode font_{fontUnicode};
    ZelViewport window_{0, 0, windowWidth, windowHeight};
    ZelTextOverlay overlay_{&font_, &window_};
};

} // namespace

TEST_F(VisibleTextGLTest, CutTextDrawsWhatTheWholeTextDraws) {
    asTheBrowserDraws();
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
        visibleText(shown, text, font_, window_.width() - inset(), window_.height() - inset());
        ASSERT_LT(shown.size(), text.size() / 2);
        EXPECT_TRUE(drawn(shown) == drawn(text)) << height;
    }
}

TEST_F(VisibleTextGLTest, UnitsWithoutGlyphAreLeftOutAndTheRestDrawsTheSame) {
    asTheBrowserDraws();
    // Private use and surrogate halves draw nothing: runs of them before, among and after
    // glyphs, runs longer than the window is wide before a last glyph, and lines of them alone.
    std::wstring text;
    for (int line = 0; line < 30; ++line) {
        text += std::wstring(50 * line, wchar_t(0xE000 + line)) + L" line " + std::to_wstring(line);
        for (int i = 0; i < 2 + line % 4; ++i)
            text += std::wstring{wchar_t(0x6F22), wchar_t(0xD800 + i), L'a', wchar_t(0xF8FF),
                                 L'\r',           wchar_t(0x3B1)};
        text += std::wstring(3000 * (line % 3), wchar_t(0xDC00)) + L"W";
        text += line % 5 == 2 ? L"\n" + std::wstring(1000, wchar_t(0xE123)) + L"\n" : L"\n";
    }
    for (int width : {windowWidth, windowWidth - 7, 150}) {
        window_.width() = width;
        std::wstring shown;
        visibleText(shown, text, font_, window_.width() - inset(), window_.height() - inset());
        ASSERT_LT(shown.size(), text.size() / 50);
        EXPECT_TRUE(drawn(shown) == drawn(text)) << width;
    }
}
