#include "foundation/ImageOperations.h"

#include <cmath>
#include <cstring>

namespace {

constexpr std::size_t paletteSize = 768;
// The double nearest 1/255; multiplying by it is what the colour tables are built with.
constexpr double byteToUnit = 0.00392156862745098;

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
