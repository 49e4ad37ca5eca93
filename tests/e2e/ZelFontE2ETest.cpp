// The font demo end to end, through its own F9 screenshots of the 300 x 300 window: the font
// table in its box over the Ice background, and what the menu's font, background, fade, shadow,
// border, scheme and alignment entries change; "Close" and Esc end it with status 1.
#include "demos/zelFont/FontDemoTextures.h"
#include "foundation/Blob.h"
#include "foundation/ImageOperations.h"
#include "render/fonts/BuiltInFonts.h"
#include "tests/support/E2ETest.h"
#include "tests/support/ImageFile.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char* const title = "ZEL Font Demo";

// The box around the table of the ISO font (8 x 14), centred: 152 x 274 pixels at 74, 13; the
// text starts inside its 4 pixels of padding.
struct Box {
    int x, y, width, height;
    int right() const { return x + width - 1; }
    int bottom() const { return y + height - 1; }
};
constexpr Box centred{74, 13, 152, 274};

// A background image as the program tiles it from the window's lower-left corner.
class Background {
public:
    explicit Background(const unsigned char* image) {
        const char* header = reinterpret_cast<const char*>(image);
        std::string pixels;
        EXPECT_TRUE(decodeBlob(pixels, header + std::strlen(header) + 1));
        if (header[5] == '6') {
            expandPalette(rgb_, pixels);
        } else {
            for (char grey : pixels)
                rgb_ += std::string(3, grey);
        }
        EXPECT_EQ(rgb_.size(), 3u * 256 * 256);
    }

    // Under the window pixel (x, y), y counted from the top of the 300-pixel-high window.
    Rgb at(int x, int y) const {
        const size_t texel = 3 * (((299 - y) % 256) * 256 + x % 256);
        if (texel + 2 >= rgb_.size())
            return {};
        auto byte = [this](size_t i) {
            return static_cast<int>(static_cast<unsigned char>(rgb_[i]));
        };
        return {byte(texel), byte(texel + 1), byte(texel + 2)};
    }

private:
    std::string rgb_;
};

const Background& ice() {
    static const Background background(textureIce);
    return background;
}

// The background seen through the box: blended with the fade colour at its alpha.
Rgb faded(const Rgb& background, const Rgb& fade, double alpha) {
    auto mix = [alpha](int b, int f) {
        return static_cast<int>(std::lround(b * (1 - alpha) + f * alpha));
    };
    return {mix(background.red, fade.red), mix(background.green, fade.green),
            mix(background.blue, fade.blue)};
}

constexpr Rgb black{0, 0, 0};
constexpr Rgb white{255, 255, 255};
constexpr Rgb darkGreen{0, 100, 0};
constexpr Rgb lightGreen{144, 238, 144};

// Tolerance of a blended or textured pixel against its computed colour.
constexpr int tolerance = 2;

// Whether the border of the box is drawn in this colour along its four sides. The corner pixels
// are left out: whether a line loop lights them is the rasteriser's choice.
bool borderAt(const ImageFile& image, const Box& box, const Rgb& colour) {
    for (int i = 1; i < 4; ++i) {
        const int x = box.x + box.width * i / 4, y = box.y + box.height * i / 4;
        for (const auto& [px, py] :
             {std::pair{box.x, y}, {box.right(), y}, {x, box.y}, {x, box.bottom()}})
            if (colorDistance(image.rgb(px, py), colour) > tolerance)
                return false;
    }
    return true;
}

// A point in the box's padding, beside the middle of its left side: fill only.
Rgb fillOf(const ImageFile& image, const Box& box) {
    return image.rgb(box.x + 2, box.y + box.height / 2);
}

// One glyph of a built-in font ("ZELF 8 <height>", records bottom row first).
struct Glyph {
    Glyph(const unsigned char* font, int code) {
        const char* header = reinterpret_cast<const char*>(font);
        height = std::atoi(header + 7);
        record = font + std::strlen(header) + 1 + code * height;
    }
    // Row 0 is the top row.
    bool ink(int column, int row) const {
        return (record[height - 1 - row] & (0x80 >> column)) != 0;
    }
    int height;
    const unsigned char* record;
};

// Pixels of one character cell that break the glyph: its ink not in the text colour, or the
// text colour where it has none. The cell's top-left pixel is at (x, top).
int glyphMismatches(const ImageFile& image, const Glyph& glyph, int x, int top, const Rgb& text) {
    int mismatches = 0;
    for (int row = 0; row < glyph.height; ++row) {
        for (int column = 0; column < 8; ++column) {
            const int distance = colorDistance(image.rgb(x + column, top + row), text);
            mismatches += glyph.ink(column, row) ? distance > tolerance : distance <= tolerance;
        }
    }
    return mismatches;
}

// Top-left pixel of the cell of a code in the table of a box: the rows start on the text's
// fourth line. Row 0 loses its carriage return (13), so 14 and 15 move one cell left.
void cellOf(const Box& box, int code, int lineHeight, int& x, int& top) {
    int column = code % 16;
    if (code < 16 && code > 13)
        --column;
    x = box.x + 4 + 8 * column;
    top = box.y + 4 + lineHeight * (3 + code / 16);
}

int cellMismatches(const ImageFile& image, const Box& box, const unsigned char* font, int code,
                   const Rgb& text = white) {
    const Glyph glyph(font, code);
    int x, top;
    cellOf(box, code, glyph.height, x, top);
    return glyphMismatches(image, glyph, x, top, text);
}

// The box where the last choice put it, in its black border, with the font's "A" in its cell.
void expectBoxAt(const ImageFile& image, const Box& box, const unsigned char* font) {
    EXPECT_TRUE(borderAt(image, box, black));
    EXPECT_EQ(cellMismatches(image, box, font, 'A'), 0);
}

// A pixel of a code's cell that only the shadow covers: ink one pixel up and left, none here.
void shadowPixelOf(const Box& box, const unsigned char* font, int code, int& x, int& y) {
    const Glyph glyph(font, code);
    int cellX, top;
    cellOf(box, code, glyph.height, cellX, top);
    for (int row = 1; row < glyph.height; ++row) {
        for (int column = 1; column < 8; ++column) {
            if (glyph.ink(column - 1, row - 1) && !glyph.ink(column, row)) {
                x = cellX + column;
                y = top + row;
                return;
            }
        }
    }
    ADD_FAILURE() << "code " << code << " casts no shadow inside its cell";
}

class ZelFontE2ETest : public E2ETest {
protected:
    // Opens the menu at (20, 20) and picks a main entry, or an entry of its sub-menu, which opens
    // to the right of the 118-pixel-wide menu at the height of the entry it belongs to.
    static void choose(ProgramRun& run, int entry, int subEntry = -1) {
        if (subEntry < 0)
            chooseMenuEntry(run, 20, 20, entry);
        else
            chooseSubMenuEntry(run, 20, 20, entry, 118, subEntry);
    }

    enum MainEntry { font, horizontal, vertical, fade, shadow, border, background, scheme, close };
};

} // namespace

TEST_F(ZelFontE2ETest, OpensWithTheIsoTableCentredOverIceAndEscEnds) {
    ASSERT_TRUE(start("zelFont", title));
    ProgramRun& zelFont = *program_;
    const ImageFile image = zelFont.screenshot();
    ASSERT_EQ(image.width, 300);
    ASSERT_EQ(image.height, 300);

    // Outside the box the tiled Ice image, white-modulated, so unchanged.
    for (const auto& [x, y] : {std::pair{10, 10}, {30, 150}, {290, 290}, {260, 40}, {73, 150}})
        EXPECT_LE(colorDistance(image.rgb(x, y), ice().at(x, y)), tolerance) << x << ", " << y;
    // The black border, and inside it the Ice darkened by the black fade at alpha 0.3.
    EXPECT_TRUE(borderAt(image, centred, black));
    EXPECT_FALSE(borderAt(image, Box{73, 12, 154, 276}, black)) << "one pixel further out";
    for (const auto& [x, y] : {std::pair{76, 150}, {224, 100}, {150, 15}, {150, 285}})
        EXPECT_LE(colorDistance(image.rgb(x, y), faded(ice().at(x, y), black, 0.3)), tolerance)
            << x << ", " << y;

    // The title, then the table in the ISO font: white glyphs with their shadows one pixel
    // right and down.
    EXPECT_EQ(glyphMismatches(image, Glyph(fontIso, 'Z'), 78, 17, white), 0);
    EXPECT_EQ(glyphMismatches(image, Glyph(fontIso, '['), 78, 31, white), 0);
    for (int code : {1, 12, 14, 15, 33, 65, 103, 127, 128, 196, 233, 255})
        EXPECT_EQ(cellMismatches(image, centred, fontIso, code), 0) << "code " << code;
    int x = 0, y = 0, top;
    shadowPixelOf(centred, fontIso, 'A', x, y);
    EXPECT_LE(colorDistance(image.rgb(x, y), black), tolerance) << "the shadow";
    // Code 0 and the line feed show blanks; the cell after 15 stays empty.
    cellOf(centred, 0, 14, x, top);
    for (int column : {0, 10, 15})
        EXPECT_EQ(glyphMismatches(image, Glyph(fontIso, ' '), x + 8 * column, top, white), 0)
            << "column " << column;

    expectClosesOn(zelFont, "Escape");
}

TEST_F(ZelFontE2ETest, FontAndBackgroundEntries) {
    ASSERT_TRUE(start("zelFont", title));
    ProgramRun& zelFont = *program_;
    const ImageFile iso = zelFont.screenshot();

    // "Antique", the first font: its own glyphs, and a line across the cell at 196.
    choose(zelFont, font, 0);
    ImageFile image = zelFont.screenshot();
    EXPECT_GT(countDifferingPixels(iso, image), 500);
    for (int code : {65, 103, 196, 201, 219})
        EXPECT_EQ(cellMismatches(image, centred, fontAntique, code), 0) << "code " << code;
    // "VGA Small" is 8 pixels high: a smaller box, its glyphs in it.
    choose(zelFont, font, 14);
    image = zelFont.screenshot();
    const Box smaller{74, 70, 152, 160};
    expectBoxAt(image, smaller, fontVgaSmall);
    // "VGA Big": back to 14 pixels, in the VGA face.
    choose(zelFont, font, 13);
    image = zelFont.screenshot();
    expectBoxAt(image, centred, fontVgaBig);
    EXPECT_EQ(cellMismatches(image, centred, fontVgaBig, 179), 0);

    // "Stone": the luminance image, grey.
    choose(zelFont, background, 3);
    image = zelFont.screenshot();
    const Background stone(textureStone);
    for (const auto& [x, y] : {std::pair{10, 10}, {30, 150}, {290, 290}, {260, 40}}) {
        const Rgb c = image.rgb(x, y);
        EXPECT_LE(colorDistance(c, stone.at(x, y)), tolerance) << x << ", " << y;
        EXPECT_EQ(c.red, c.green);
        EXPECT_EQ(c.green, c.blue);
    }
    // "Army", then "Ice" again.
    choose(zelFont, background, 0);
    const Background army(textureArmy);
    EXPECT_LE(colorDistance(zelFont.screenshot().rgb(30, 150), army.at(30, 150)), tolerance);
    choose(zelFont, background, 2);
    EXPECT_LE(colorDistance(zelFont.screenshot().rgb(30, 150), ice().at(30, 150)), tolerance);

    expectClosesOn(zelFont, "Escape");
}

TEST_F(ZelFontE2ETest, FadeShadowBorderAndSchemeEntries) {
    ASSERT_TRUE(start("zelFont", title));
    ProgramRun& zelFont = *program_;
    const Box& box = centred;
    const int fillX = box.x + 2, fillY = box.y + box.height / 2;
    int x = 0, y = 0;
    shadowPixelOf(box, fontIso, 'A', x, y);

    // "  0%": only the outline is left; "100%": opaque black.
    choose(zelFont, fade, 0);
    ImageFile image = zelFont.screenshot();
    EXPECT_LE(colorDistance(fillOf(image, box), ice().at(fillX, fillY)), tolerance);
    EXPECT_TRUE(borderAt(image, box, black));
    choose(zelFont, fade, 7);
    image = zelFont.screenshot();
    EXPECT_LE(colorDistance(fillOf(image, box), black), tolerance);
    EXPECT_EQ(cellMismatches(image, box, fontIso, 'A'), 0);

    // Back to 30%: the shadow and the border switch off and on again.
    choose(zelFont, fade, 3);
    choose(zelFont, shadow);
    choose(zelFont, border);
    image = zelFont.screenshot();
    EXPECT_LE(colorDistance(image.rgb(x, y), faded(ice().at(x, y), black, 0.3)), tolerance)
        << "no shadow";
    EXPECT_LE(colorDistance(image.rgb(box.x, fillY), faded(ice().at(box.x, fillY), black, 0.3)),
              tolerance)
        << "no border";
    EXPECT_EQ(cellMismatches(image, box, fontIso, 'A'), 0);
    choose(zelFont, shadow);
    choose(zelFont, border);
    image = zelFont.screenshot();
    EXPECT_LE(colorDistance(image.rgb(x, y), black), tolerance);
    EXPECT_TRUE(borderAt(image, box, black));

    // "Green": light green text, dark green border and fade at 0.3.
    choose(zelFont, scheme, 3);
    image = zelFont.screenshot();
    EXPECT_EQ(cellMismatches(image, box, fontIso, 'A', lightGreen), 0);
    EXPECT_TRUE(borderAt(image, box, darkGreen));
    EXPECT_LE(colorDistance(fillOf(image, box), faded(ice().at(fillX, fillY), darkGreen, 0.3)),
              tolerance);
    // A later fade keeps the scheme's colour.
    choose(zelFont, fade, 7);
    EXPECT_LE(colorDistance(fillOf(zelFont.screenshot(), box), darkGreen), tolerance);
    // "Red": orange-red text, black border, dark red at 0.2.
    choose(zelFont, scheme, 2);
    image = zelFont.screenshot();
    EXPECT_EQ(cellMismatches(image, box, fontIso, 'A', Rgb{255, 69, 0}), 0);
    EXPECT_TRUE(borderAt(image, box, black));
    EXPECT_LE(colorDistance(fillOf(image, box), faded(ice().at(fillX, fillY), Rgb{139, 0, 0}, 0.2)),
              tolerance);

    zelFont.key("Escape");
    EXPECT_EQ(zelFont.waitExit(), 1);
}

TEST_F(ZelFontE2ETest, AlignmentEntriesMoveTheBoxAndCloseEnds) {
    ASSERT_TRUE(start("zelFont", title));
    ProgramRun& zelFont = *program_;

    // Inside the 4-pixel margin: left and top, then right and bottom.
    choose(zelFont, horizontal, 0);
    choose(zelFont, vertical, 0);
    ImageFile image = zelFont.screenshot();
    const Box topLeft{4, 4, 152, 274};
    expectBoxAt(image, topLeft, fontIso);
    EXPECT_LE(colorDistance(image.rgb(centred.right(), 150), ice().at(centred.right(), 150)),
              tolerance)
        << "the centred box is gone";

    choose(zelFont, horizontal, 2);
    choose(zelFont, vertical, 2);
    image = zelFont.screenshot();
    const Box bottomRight{144, 22, 152, 274};
    expectBoxAt(image, bottomRight, fontIso);

    choose(zelFont, horizontal, 1);
    choose(zelFont, vertical, 1);
    EXPECT_TRUE(borderAt(zelFont.screenshot(), centred, black));

    choose(zelFont, close);
    EXPECT_EQ(zelFont.waitExit(), 1);
    EXPECT_EQ(zelFont.unexpectedErrors(), "");
}
