#include "foundation/ImageOperations.h"

#include "foundation/ZelColor.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t paletteSize = 768;
// The double nearest 1/255; multiplying by it is what the colour tables are built with.
constexpr double byteToUnit = 0.00392156862745098;

double clampUnit(double x) {
    return x < 0.0 ? 0.0 : (x > 1.0 ? 1.0 : x);
}

// floor(unit * 255 + 0.5) as a byte; out-of-range values saturate instead of wrapping.
char unitToByte(double unit) {
    const double scaled = std::floor(unit * 255.0 + 0.5);
    if (!(scaled >= 0.0))
        return 0;
    return static_cast<char>(scaled > 255.0 ? 255 : static_cast<int>(scaled));
}

double byteToDouble(char byte) {
    return static_cast<unsigned char>(byte) * byteToUnit;
}

} // namespace

int expandPalette(std::string& rgb, const std::string& indexed) {
    if (indexed.size() < paletteSize)
        return static_cast<int>(indexed.size()) - static_cast<int>(paletteSize);
    const unsigned char* palette = reinterpret_cast<const unsigned char*>(indexed.data());
    const std::size_t count = indexed.size() - paletteSize;
    rgb.resize(3 * count);
    for (std::size_t i = 0; i < count; ++i)
        std::memcpy(&rgb[3 * i], palette + 3 * palette[paletteSize + i], 3);
    return static_cast<int>(indexed.size());
}

void applyGamma(std::string& image, double gamma) {
    const double exponent = 1.0 / gamma;
    unsigned char table[256];
    for (int i = 0; i < 256; ++i) {
        const double entry = std::floor(std::pow(i * byteToUnit, exponent) * 255.0 + 0.5);
        // Only a gamma of zero or below leaves 0..255 (infinite or NaN powers); never convert
        // such a value to an integer.
        table[i] = entry >= 0.0 && entry <= 255.0 ? static_cast<unsigned char>(entry)
                                                  : (entry > 255.0 ? 255 : 0);
    }
    for (char& byte : image)
        byte = static_cast<char>(table[static_cast<unsigned char>(byte)]);
}

void adjustHsv(std::string& image, unsigned width, unsigned height, double hue, double saturation,
               double value) {
    const std::uint64_t pixels = static_cast<std::uint64_t>(width) * height;
    if (pixels == 0 || image.size() < pixels)
        return;
    const std::size_t step = image.size() / pixels;
    // Grey pixels have no room for a colour; reading three bytes would run into the neighbours.
    if (step < 3)
        return;
    const double hueShift = hue + 360.0;
    for (std::size_t p = 0; p + 3 <= image.size(); p += step) {
        ZelColor colour(byteToDouble(image[p]), byteToDouble(image[p + 1]),
                        byteToDouble(image[p + 2]), 1.0);
        double h, s, v;
        colour.toHsv(h, s, v);
        colour.fromHsv(std::fmod(hueShift + h, 360.0), clampUnit(s + saturation),
                       clampUnit(v + value));
        image[p] = unitToByte(colour.red());
        image[p + 1] = unitToByte(colour.green());
        image[p + 2] = unitToByte(colour.blue());
    }
}
