/*
 * Loads PNG and binary PNM files into one plain pixel layout and compares colours in it. Both
 * readers fill the result only once the pixel data is known to be complete, so a failure at any
 * step returns an empty image. The counting functions go through rgb(), which hides the number of
 * channels.
 */
#include "tests/support/ImageFile.h"

#include "tests/support/TestFiles.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

const std::uint8_t* ImageFile::at(int x, int y) const {
    // The cast comes first so that the product is not computed in int. In an RGB picture 10 wide,
    // (2, 1) lies at byte (10 + 2) * 3 = 36. The coordinates are not checked.
    return pixels.data() + (static_cast<size_t>(y) * width + x) * channels;
}

Rgb ImageFile::rgb(int x, int y) const {
    const std::uint8_t* p = at(x, y);
    // Grey is repeated in all three channels; an alpha value is left out.
    if (channels < 3)
        return {p[0], p[0], p[0]};
    return {p[0], p[1], p[2]};
}

ImageFile readPng(const std::string& path) {
    ImageFile image;
    png_image reader{};
    reader.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&reader, path.c_str()))
        return image;
    const bool grey = (reader.format & PNG_FORMAT_FLAG_COLOR) == 0;
    const bool alpha = (reader.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // Asks libpng for 8 bits per component while keeping colour and alpha as the file has them, so
    // palette and 16-bit files arrive in one of the four plain layouts.
    reader.format = grey ? (alpha ? PNG_FORMAT_GA : PNG_FORMAT_GRAY)
                         : (alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB);
    std::vector<std::uint8_t> buffer(PNG_IMAGE_SIZE(reader));
    if (!png_image_finish_read(&reader, nullptr, buffer.data(), 0, nullptr)) {
        png_image_free(&reader);
        return image;
    }
    image.width = static_cast<int>(reader.width);
    image.height = static_cast<int>(reader.height);
    image.channels = static_cast<int>(PNG_IMAGE_PIXEL_CHANNELS(reader.format));
    image.pixels = std::move(buffer);
    return image;
}

ImageFile readPnm(const std::string& path) {
    ImageFile image;
    const std::string bytes = readFile(path);
    std::istringstream header(bytes);
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    header >> magic >> width >> height >> maxValue;
    if (!header || (magic != "P5" && magic != "P6") || maxValue != 255 || width <= 0 || height <= 0)
        return image;
    const int channels = magic == "P5" ? 1 : 3;
    // For "P6 2 1 255" and a newline, reading stops at byte 10 and the pixels start at byte 11.
    const size_t start = static_cast<size_t>(header.tellg()) + 1; // one white-space byte
    const size_t size = static_cast<size_t>(width) * height * channels;
    // A file cut short is refused; bytes after the pixels are ignored.
    if (bytes.size() < start + size)
        return image;
    image.width = width;
    image.height = height;
    image.channels = channels;
    image.pixels.assign(bytes.begin() + static_cast<long>(start),
                        bytes.begin() + static_cast<long>(start + size));
    return image;
}

// The maximum, not the sum: (10, 0, 0) and (0, 5, 0) are 10 apart.
int colorDistance(const Rgb& a, const Rgb& b) {
    return std::max(
        {std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
}

// Walks over the size of a, so b must be at least as wide and as high.
int countDifferingPixels(const ImageFile& a, const ImageFile& b, int tolerance) {
    int differing = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            differing += colorDistance(a.rgb(x, y), b.rgb(x, y)) > tolerance;
    return differing;
}

int countPixelsOfColor(const ImageFile& image, const Rgb& color, int tolerance, int rows) {
    // A negative or too large number of rows means the whole picture; 0 counts nothing.
    const int height = rows < 0 || rows > image.height ? image.height : rows;
    int count = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < image.width; ++x)
            count += colorDistance(image.rgb(x, y), color) <= tolerance;
    return count;
}
