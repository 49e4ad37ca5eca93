/*
 * Checks three in-place or string-to-string image operations against small results worked out by
 * hand: palette expansion, the gamma curve and the HSV shift. Each test builds its bytes, runs one
 * operation and compares the outcome. Input an operation cannot handle must leave the image as it
 * was, and only expandPalette reports it, through a negative result.
 */
#include "foundation/ImageOperations.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A palette whose entry k is (k, 255 - k, k / 2).
std::string palette() {
    std::string bytes;
    for (int k = 0; k < 256; ++k) {
        bytes.push_back(static_cast<char>(k));
        bytes.push_back(static_cast<char>(255 - k));
        bytes.push_back(static_cast<char>(k / 2));
    }
    return bytes;
}

} // namespace

TEST(ImageOperations, ExpandPaletteLooksUpEveryIndex) {
    std::string rgb = "old content";
    // The input is 768 palette bytes followed by one index for each pixel. Success returns the
    // whole input length, here 768 + 3, and the old content of rgb is replaced.
    EXPECT_EQ(expandPalette(rgb, palette() + bytesOf({0, 255, 7})), 771);
    EXPECT_EQ(rgb, bytesOf({0, 255, 0, 255, 0, 127, 7, 248, 3}));

    EXPECT_EQ(expandPalette(rgb, palette()), 768);
    EXPECT_TRUE(rgb.empty());

    rgb = "kept";
    // Input shorter than the palette returns the length minus 768, so 100 gives -668.
    EXPECT_EQ(expandPalette(rgb, std::string(100, '\0')), -668);
    EXPECT_EQ(rgb, "kept");
}

TEST(ImageOperations, ExpandPaletteOfTheTwoEndEntries) {
    std::string indexed = palette() + bytesOf({0, 255});
    // Rewrites palette entry 0, so the first pixel shows that the table is read from the very
    // start of the input.
    indexed[0] = 10;
    indexed[1] = 20;
    indexed[2] = 30;
    std::string rgb;
    EXPECT_EQ(expandPalette(rgb, indexed), 770);
    EXPECT_EQ(rgb, bytesOf({10, 20, 30, 255, 0, 127}));
}

TEST(ImageOperations, GammaCurve) {
    std::string all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<char>(i));

    std::string image = all;
    applyGamma(image, 1.0);
    EXPECT_EQ(image, all);

    image = bytesOf({0, 64, 255, 1});
    applyGamma(image, 2.0);
    // 64 -> floor(sqrt(64 / 255) * 255 + 0.5); 1 -> floor(sqrt(1 / 255) * 255 + 0.5).
    EXPECT_EQ(image, bytesOf({0, 128, 255, 16}));

    // The exponent is 1 / gamma, so 0.5 squares: (128 / 255)^2 * 255 + 0.5 = 64.75, which floors
    // to 64.
    image = bytesOf({128});
    applyGamma(image, 0.5);
    EXPECT_EQ(image, bytesOf({64}));
}

TEST(ImageOperations, GammaOfZeroOrBelowStaysInRange) {
    for (double gamma : {0.0, -1.0}) {
        std::string image = bytesOf({0, 100, 255});
        applyGamma(image, gamma);
        EXPECT_EQ(image.size(), 3u);
        // By the same curve, gamma 0 makes the exponent infinite and pulls 100 / 255 down to 0,
        // while -1 gives 255 / 100 = 2.55, which must be clamped to 255 and not wrap.
        EXPECT_EQ(static_cast<unsigned char>(image[1]), gamma == 0.0 ? 0 : 255);
    }
}

TEST(ImageOperations, HsvShiftOfPureColours) {
    // Hue is in degrees; saturation and value are added on a scale of 0 to 1 and clamped. For
    // -0.25 the grey goes from 0.502 to 0.252, which is 64; scaling by 0.75 would give 96. Grey
    // has no saturation, so no hue shift changes it.
    const struct {
        double hue, saturation, value;
        std::string expected;
    } cases[] = {
        {0, 0, 0, bytesOf({255, 0, 0, 0, 255, 0, 0, 0, 255, 128, 128, 128})},
        {120, 0, 0, bytesOf({0, 255, 0, 0, 0, 255, 255, 0, 0, 128, 128, 128})},
        {-120, 0, 0, bytesOf({0, 0, 255, 255, 0, 0, 0, 255, 0, 128, 128, 128})},
        {0, -1, 0, bytesOf({255, 255, 255, 255, 255, 255, 255, 255, 255, 128, 128, 128})},
        {0, 0, -0.25, bytesOf({191, 0, 0, 0, 191, 0, 0, 0, 191, 64, 64, 64})},
        {0, 0, 1, bytesOf({255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hue << " " << c.saturation << " " << c.value);
        std::string image = bytesOf({255, 0, 0, 0, 255, 0, 0, 0, 255, 128, 128, 128});
        adjustHsv(image, 2, 2, c.hue, c.saturation, c.value);
        EXPECT_EQ(image, c.expected);
    }
}

TEST(ImageOperations, HsvShiftKeepsTheFourthByte) {
    std::string image = bytesOf({255, 0, 0, 17, 0, 0, 255, 200});
    // Eight bytes for two pixels make four a pixel. Blue at 240 degrees plus 120 wraps round to 0,
    // which is red.
    adjustHsv(image, 2, 1, 120, 0, 0);
    EXPECT_EQ(image, bytesOf({0, 255, 0, 17, 255, 0, 0, 200}));
}

TEST(ImageOperations, HsvShiftLeavesImagesItCannotShiftAlone) {
    const struct {
        const char* what;
        unsigned width, height;
        std::string image;
    } cases[] = {
        {"grey", 2, 2, bytesOf({255, 0, 0, 9})},
        {"grey and alpha", 2, 1, bytesOf({255, 0, 0, 9})},
        {"zero width", 0, 1, bytesOf({255, 0, 0})},
        {"zero height", 1, 0, bytesOf({255, 0, 0})},
        {"fewer bytes than pixels", 4, 1, bytesOf({255, 0, 0})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string image = c.image;
        adjustHsv(image, c.width, c.height, 120, 0, 0);
        EXPECT_EQ(image, c.image);
    }
}

TEST(ImageOperations, HsvShiftStopsAtTheLastWholePixel) {
    // Seven bytes for two pixels: three a pixel, and the odd byte is not a pixel of its own.
    std::string image = bytesOf({255, 0, 0, 0, 0, 255, 77});
    // Stepping by three for as long as bytes remain would take the 77 as the start of a third
    // pixel and run past the end.
    adjustHsv(image, 2, 1, 120, 0, 0);
    EXPECT_EQ(image, bytesOf({0, 255, 0, 255, 0, 0, 77}));
}
