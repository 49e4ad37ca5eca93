// The glyph browser's six sample texts: well-formed UTF-8 of the Basic Multilingual Plane in the
// browser's line layout, every character drawn by the built-in Unicode font.
#include "demos/glyphbrowse/SampleTexts.h"
#include "foundation/TextHelpers.h"
#include "render/ZelFontUnicode.h"
#include "render/fonts/UnicodeFontData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Code points of strict UTF-8 (no over-long forms, surrogates or sequences beyond three
// bytes); an empty result for anything else.
std::vector<unsigned> strictCodePoints(const std::string& bytes) {
    std::vector<unsigned> points;
    for (size_t i = 0; i < bytes.size();) {
        const unsigned lead = static_cast<unsigned char>(bytes[i]);
        // The lead byte's high bits give the length. Continuation bytes (0x80 to 0xBF) and leads
        // from 0xF0 up fall through to 0 and are rejected, as is a sequence cut off by the end of
        // the text.
        const int length = lead < 0x80             ? 1
                           : (lead & 0xE0) == 0xC0 ? 2
                           : (lead & 0xF0) == 0xE0 ? 3
                                                   : 0;
        if (length == 0 || i + length > bytes.size())
            return {};
        // Only the payload bits of the lead are kept, and each further byte adds six. E2 82 AC
        // starts as 0x2, becomes 0x82 and ends as 0x20AC.
        unsigned point = length == 1 ? lead : length == 2 ? lead & 0x1F : lead & 0x0F;
        for (int k = 1; k < length; ++k) {
            const unsigned next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return {};
            point = point << 6 | (next & 0x3F);
        }
        // C0 80 would decode to 0 although one byte is enough for it, so it is over-long. ED A0 80
        // gives 0xD800, a surrogate.
        if ((length == 2 && point < 0x80) || (length == 3 && point < 0x800) ||
            (point >= 0xD800 && point <= 0xDFFF))
            return {};
        points.push_back(point);
        i += static_cast<size_t>(length);
    }
    return points;
}

// Splits at line ends and drops them. The rest after the last one is always a line too, so an
// empty text gives one empty line.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0, end;
    while ((end = text.find('\n', start)) != std::string::npos) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

} // namespace

TEST(SampleTextsTest, EachDecodesToOneUnitACharacterWithAGlyphForEach) {
    ZelFontUnicode font(fontUnicode);
    for (int sample = 0; sample < sampleCount; ++sample) {
        const std::string bytes = sampleText[sample];
        const std::vector<unsigned> points = strictCodePoints(bytes);
        ASSERT_FALSE(points.empty()) << "sample " << sample << " is not strict UTF-8";
        std::wstring units;
        appendUtf8(units, bytes);
        // Stops the test on a mismatch because the loop below indexes both sequences with the same
        // i.
        ASSERT_EQ(units.size(), points.size()) << "sample " << sample;
        for (size_t i = 0; i < units.size(); ++i) {
            EXPECT_EQ(static_cast<unsigned>(units[i]), points[i]) << "sample " << sample;
            // Line ends belong to the layout and are not drawn, so they need no glyph.
            if (units[i] != L'\n') {
                EXPECT_GT(font.width(units[i]), 0)
                    << "sample " << sample << ": no glyph for U+" << std::hex << points[i];
            }
        }
    }
}

TEST(SampleTextsTest, LayoutOfBlankLedLines) {
    for (int sample = 0; sample < sampleCount; ++sample) {
        const std::string text = sampleText[sample];
        EXPECT_EQ(text.find('\r'), std::string::npos) << "sample " << sample;
        ASSERT_NE(text.back(), '\n') << "sample " << sample;
        const std::vector<std::string> lines = linesOf(text);
        // The checks below reach at most index 4: a two-line title ends at index 3, and the line
        // after that is read as well.
        ASSERT_GE(lines.size(), 5u) << "sample " << sample;
        EXPECT_EQ(lines[0], " ") << "sample " << sample;
        for (const std::string& line : lines)
            EXPECT_EQ(line[0], ' ') << "sample " << sample << ": \"" << line << "\"";
        // A title of one or two English lines, then the blank line before the anthem.
        const size_t titleEnd = lines[2] == " " ? 2 : 3;
        EXPECT_EQ(lines[titleEnd], " ") << "sample " << sample;
        for (size_t i = 1; i < titleEnd; ++i) {
            // More than the leading space alone, so a title line has to carry text.
            EXPECT_GT(lines[i].size(), 1u);
            for (char c : lines[i])
                EXPECT_TRUE(c >= 32 && c < 127) << "sample " << sample << ": " << lines[i];
        }
        EXPECT_GT(lines[titleEnd + 1].size(), 1u) << "sample " << sample;
    }
}
