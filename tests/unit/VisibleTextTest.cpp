// The part of a text that the glyph browser's window shows: the lines that start inside it,
// each cut after its last character that starts inside it, for texts of any length.
#include "demos/glyphbrowse/VisibleText.h"
#include "render/ZelFontUnicode.h"
#include "render/fonts/UnicodeFontData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class VisibleTextTest : public ::testing::Test {
protected:
    std::wstring visible(const std::wstring& text, int width, int height) {
        std::wstring out = L"old";
        visibleText(out, text, font_, width, height);
        return out;
    }

    ZelFontUnicode font_{fontUnicode};
};

const wchar_t ideograph = wchar_t(0x4E00); // 16 pixels; Latin letters are 8

} // namespace

TEST_F(VisibleTextTest, TextThatFitsStaysAsItIs) {
    EXPECT_EQ(visible(L"", 100, 100), L"");
    EXPECT_EQ(visible(L" one\n two", 100, 100), L" one\n two");
    // The text output prints an empty line after a final line feed: so does the cut.
    EXPECT_EQ(visible(L"one\n", 100, 100), L"one\n");
    EXPECT_EQ(visible(L"\n\n", 100, 100), L"\n\n");
}

TEST_F(VisibleTextTest, LinesAndCharactersBeyondTheWindowAreCut) {
    struct Case {
        std::wstring text;
        int width, height;
        std::wstring shown;
    };
    const Case cases[] = {
        {L"abcdef", 24, 16, L"abc"},
        {L"abcdef", 17, 16, L"abc"},          // c starts at 16, inside
        {L"abcdef", 16, 16, L"ab"},           // c would start at the edge
        {L"a\nb\nc\nd", 100, 32, L"a\nb"},    // lines start at 0 and 16
        {L"a\nb\nc\nd", 100, 33, L"a\nb\nc"}, // the third starts at 32, inside
        {L"a\r\rbc", 16, 16, L"ab"},          // carriage returns take no room
        {std::wstring(5, ideograph) + L"x", 40, 16, std::wstring(3, ideograph)},
        {L"abc\ndef", 0, 16, L""},
        {L"abc\ndef", 16, 0, L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(visible(c.text, c.width, c.height), c.shown)
            << c.width << " x " << c.height << ", text of " << c.text.size();
}

TEST_F(VisibleTextTest, MegabytesOfTextGiveOneWindowOfIt) {
    // 20,000 lines of 200 letters, then one line of a million.
    std::wstring text;
    for (int line = 0; line < 20000; ++line)
        text += std::wstring(200, wchar_t('a' + line % 26)) + L"\n";
    text += std::wstring(1000000, L'z');
    const std::wstring shown = visible(text, 544, 304);
    std::wstring expected;
    for (int line = 0; line < 19; ++line)
        expected += std::wstring(68, wchar_t('a' + line % 26)) + (line < 18 ? L"\n" : L"");
    EXPECT_EQ(shown, expected);

    const std::wstring lastLine = visible(std::wstring(1000000, L'z'), 544, 304);
    EXPECT_EQ(lastLine, std::wstring(68, L'z'));
}
