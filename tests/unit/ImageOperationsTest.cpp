#include "foundation/ImageOperations.h"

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

std::string bytesOf(std::initializer_list<int> values) {
    std::string bytes;
    for (int value : values)
        bytes.push_back(static_cast<char>(value));
    return bytes;
}

} // namespace

TEST(ImageOperations, ExpandPaletteLooksUpEveryIndex) {
    std::string rgb = "old content";
    EXPECT_EQ(expandPalette(rgb, palette() + bytesOf({0, 255, 7})), 771);
    EXPECT_EQ(rgb, bytesOf({0, 255, 0, 255, 0, 127, 7, 248, 3}));

    EXPECT_EQ(expandPalette(rgb, palette()), 768);
    EXPECT_TRUE(rgb.empty());

    rgb = "kept";
    EXPECT_EQ(expandPalette(rgb, std::string(100, '\0')), -668);
    EXPECT_EQ(rgb, "kept");
}

TEST(ImageOperations, ExpandPaletteOfTheTwoEndEntries) {
    std::string indexed = palette() + bytesOf({0, 255});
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

    image = bytesOf({128});
    applyGamma(image, 0.5);
    EXPECT_EQ(image, bytesOf({64}));
}

TEST(ImageOperations, GammaOfZeroOrBelowStaysInRange) {
    for (double gamma : {0.0, -1.0}) {
        std::string image = bytesOf({0, 100, 255});
        applyGamma(image, gamma);
        EXPECT_EQ(image.size(), 3u);
        EXPECT_EQ(static_cast<unsigned char>(image[1]), gamma == 0.0 ? 0 : 255);
    }
}
