// The part of a text that the glyph browser's window shows: the lines that start inside it,
// each cut after its last character that starts inside it, for texts of any length and lines
// of any characters, those without a glyph too.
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
// Private use and surrogate halves: no glyph in the GNU Unicode font.
const std::wstring glyphless{wchar_t(0xE000), wchar_t(0xD800), wchar_t(0xDFFF)};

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
        {L"a" + glyphless + L"b" + glyphless + L"c", 17, 16, L"abc"}, // nor units without glyph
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

TEST_F(VisibleTextTest, UnitsWithoutGlyphAreLeftOutSoEveryLineIsBounded) {
    // 544 x 304 pixels: 19 lines of at most 68 units, as many as the narrowest glyphs fit.
    const size_t bound = 19 * (544 / 8) + 18;
    // Private use has no glyph in the GNU Unicode font.
    const std::wstring noGlyph(4000000, wchar_t(0xE000));
    const std::wstring alone = visible(noGlyph, 544, 304);
    EXPECT_EQ(alone.size(), 0u);

    // A W every 100,000 units of it: each shows, side by side.
    std::wstring sparse = noGlyph;
    for (size_t at = 50000; at < sparse.size(); at += 100000)
        sparse[at] = L'W';
    EXPECT_EQ(visible(sparse, 544, 304), std::wstring(40, L'W'));

    // Lines of it with glyphs after, and surrogate halves among them.
    std::wstring lines;
    for (int line = 0; line < 30; ++line)
        lines += std::wstring(200000, wchar_t(0xD800 + line)) + std::wstring(100, L'W') + L"\n";
    const std::wstring shown = visible(lines, 544, 304);
    EXPECT_LE(shown.size(), bound);
    std::wstring expected;
    for (int line = 0; line < 19; ++line)
        expected += std::wstring(68, L'W') + (line < 18 ? L"\n" : L"");
    EXPECT_EQ(shown, expected);
}
