// Independent readers for the pictures the toolkit writes: PNG through libpng's own reader and
// binary PPM/PGM, so tests check the written files rather than our encoder's idea of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    int red = 0, green = 0, blue = 0;
};

struct ImageFile {
    int width = 0;
    int height = 0;
    int channels = 0;                 // 1 grey, 2 grey+alpha, 3 RGB, 4 RGBA
    std::vector<std::uint8_t> pixels; // top row first, as stored in the file

    bool empty() const { return width == 0 || height == 0; }
    // (x, y) with y counted from the top row of the picture.
    const std::uint8_t* at(int x, int y) const;
    Rgb rgb(int x, int y) const;
};

// Empty image when the file is missing or not a readable PNG.
ImageFile readPng(const std::string& path);
// P5 (grey) or P6 (RGB) with maxval 255; empty image otherwise.
ImageFile readPnm(const std::string& path);

// Largest per-channel difference between two colours.
int colorDistance(const Rgb& a, const Rgb& b);
// Pixels within the tolerance of a colour in the top rows of a picture (all rows by default).
int countPixelsOfColor(const ImageFile& image, const Rgb& color, int tolerance, int rows = -1);
// Pixels of two pictures of one size whose colours differ by more than the tolerance.
int countDifferingPixels(const ImageFile& a, const ImageFile& b, int tolerance = 8);
