// Build tool: paints the texture images embedded in the demo programs (backgrounds, camouflage,
// ice, stone, carving, cube faces) and writes them as "ZELT" images carrying zlib "ZELZ" blobs.
// Usage: zelTextures <program> <output .h> <output .cpp>; writes the images of that program.
#include "foundation/TextureFormat.h"
#include "tools/common/GeneratedFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

const double pi = 3.14159265358979323846;

// Value noise on a lattice that wraps every `period` cells, so that images tile seamlessly.
class TilingNoise {
public:
    explicit TilingNoise(uint32_t seed) : seed_(seed) {}

    // x and y in lattice cells; result in [0, 1].
    double value(double x, double y, int period) const {
        double fx = std::floor(x), fy = std::floor(y);
        int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
        double tx = smooth(x - fx), ty = smooth(y - fy);
        double a = lattice(ix, iy, period), b = lattice(ix + 1, iy, period);
        double c = lattice(ix, iy + 1, period), d = lattice(ix + 1, iy + 1, period);
        return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
    }

    // Octaves of noise over an image of `size` pixels, the coarsest with `cells` cells across.
    double fractal(double x, double y, int size, int cells, int octaves,
                   double persistence = 0.5) const {
        double sum = 0, amplitude = 1, total = 0;
        for (int octave = 0; octave < octaves; ++octave) {
            sum += amplitude * value(x * cells / size, y * cells / size, cells);
            total += amplitude;
            amplitude *= persistence;
            cells *= 2;
        }
        return sum / total;
    }

    // Distances to the nearest and second-nearest of one jittered point per cell (wrapping).
    void cells(double x, double y, int size, int count, double& nearest, double& second) const {
        double cell = static_cast<double>(size) / count;
        int cx = static_cast<int>(x / cell), cy = static_cast<int>(y / cell);
        nearest = second = 1e9;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                int gx = cx + dx, gy = cy + dy;
                double px = (gx + 0.15 + 0.7 * lattice(gx, gy, count)) * cell;
                double py = (gy + 0.15 + 0.7 * lattice(gx + 101, gy + 37, count)) * cell;
                double distance = std::hypot(px - x, py - y);
                if (distance < nearest) {
                    second = nearest;
                    nearest = distance;
                } else if (distance < second) {
                    second = distance;
                }
            }
        }
    }

private:
    static double smooth(double t) { return t * t * (3 - 2 * t); }

    double lattice(int x, int y, int period) const {
        x = ((x % period) + period) % period;
        y = ((y % period) + period) % period;
        uint32_t h = seed_ ^ (static_cast<uint32_t>(x) * 0x9E3779B1u) ^
                     (static_cast<uint32_t>(y) * 0x85EBCA77u);
        h ^= h >> 15;
        h *= 0x2C1B3C6Du;
        h ^= h >> 12;
        h *= 0x297A2D39u;
        h ^= h >> 15;
        return (h & 0xFFFFFF) / double(0xFFFFFF);
    }

    uint32_t seed_;
};

struct Rgb {
    double r, g, b;
};

Rgb mix(const Rgb& a, const Rgb& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

unsigned char toByte(double value) {
    return static_cast<unsigned char>(std::clamp(std::lround(value), 0L, 255L));
}

double clamp01(double value) {
    return std::clamp(value, 0.0, 1.0);
}

// A colour of a palette ramp and where it stands on it, 0 to 1.
struct ColourStop {
    double position, red, green, blue;
    Rgb colour() const { return {red, green, blue}; }
};

// A palette of 256 colours interpolated between stops in ascending position.
std::string rampPalette(const std::vector<ColourStop>& stops) {
    std::string palette;
    for (int i = 0; i < 256; ++i) {
        double t = i / 255.0;
        size_t k = 0;
        while (k + 2 < stops.size() && t > stops[k + 1].position)
            ++k;
        double span = stops[k + 1].position - stops[k].position;
        Rgb c = mix(stops[k].colour(), stops[k + 1].colour(),
                    clamp01(span > 0 ? (t - stops[k].position) / span : 0));
        palette += static_cast<char>(toByte(c.r));
        palette += static_cast<char>(toByte(c.g));
        palette += static_cast<char>(toByte(c.b));
    }
    return palette;
}

// Palette image: 768 palette bytes, then one index a pixel, rows from the bottom.
std::string paletteImage(const std::string& palette, int size,
                         const std::function<double(int, int)>& shade) {
    std::string image = palette;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image += static_cast<char>(toByte(clamp01(shade(x, y)) * 255));
    return image;
}

std::string rgbImage(int size, const std::function<Rgb(int, int)>& colour) {
    std::string image;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Rgb c = colour(x, y);
            image += static_cast<char>(toByte(c.r));
            image += static_cast<char>(toByte(c.g));
            image += static_cast<char>(toByte(c.b));
        }
    }
    return image;
}

// --- The pictures -----------------------------------------------------------------------------

// Woodland camouflage: four colour bands cut from smooth noise, each band slightly mottled.
std::string army() {
    const Rgb colours[4] = {{176, 158, 112}, {104, 112, 58}, {96, 70, 44}, {34, 38, 28}};
    std::string palette;
    for (int i = 0; i < 256; ++i) {
        Rgb c = colours[i / 64];
        double f = 0.88 + 0.24 * (i % 64) / 63.0;
        palette += static_cast<char>(toByte(c.r * f));
        palette += static_cast<char>(toByte(c.g * f));
        palette += static_cast<char>(toByte(c.b * f));
    }
    TilingNoise shapes(11), blotches(12), grain(13);
    std::string image = palette;
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            double a = shapes.fractal(x, y, 256, 4, 4, 0.45);
            double b = blotches.fractal(x, y, 256, 6, 3, 0.5);
            int band = a < 0.44 ? 0 : a < 0.56 ? 1 : 2;
            if (b > 0.62)
                band = 3;
            int shade = static_cast<int>(grain.fractal(x, y, 256, 32, 2) * 63.99);
            image += static_cast<char>(band * 64 + shade);
        }
    }
    return image;
}

// Wood with a carved relief of rosettes in a square grid, lit from the upper left.
std::string carving() {
    std::string palette = rampPalette(
        {{0.0, 46, 26, 12}, {0.45, 128, 82, 42}, {0.8, 196, 146, 88}, {1.0, 236, 200, 140}});
    TilingNoise grain(21);
    auto height = [&](double x, double y) {
        double cx = std::fmod(x, 64.0) - 32, cy = std::fmod(y, 64.0) - 32;
        double r = std::hypot(cx, cy);
        double angle = std::atan2(cy, cx);
        double petals = 22 + 5 * std::cos(6 * angle);
        double rosette = r < petals ? std::cos(r / petals * pi * 0.5) : 0;
        double ring = std::max(0.0, 1 - std::fabs(r - 28) / 2.5);
        double frame =
            std::max(0.0, 1 - std::min(std::fabs(cx), std::fabs(cy)) / 1.5) * (r > 30 ? 1 : 0);
        return 6 * rosette + 3 * ring - 3 * frame;
    };
    return paletteImage(palette, 256, [&](int x, int y) {
        double slope = height(x - 1 + 256, y + 1) - height(x + 1, y - 1 + 256);
        double wood = 0.5 + 0.5 * std::sin((y + 14 * grain.fractal(x, y, 256, 4, 3)) * 0.35);
        return 0.5 + 0.12 * slope + 0.12 * (wood - 0.5) +
               0.1 * (grain.fractal(x, y, 256, 16, 3) - 0.5);
    });
}

// Pale blue ice with frost clouds and white cracks along cell borders.
std::string ice() {
    std::string palette = rampPalette(
        {{0.0, 30, 78, 128}, {0.5, 120, 180, 220}, {0.85, 206, 232, 246}, {1.0, 252, 254, 255}});
    TilingNoise frost(31), cracks(32);
    return paletteImage(palette, 256, [&](int x, int y) {
        double nearest, second;
        cracks.cells(x, y, 256, 6, nearest, second);
        double crack = std::max(0.0, 1 - (second - nearest) / 3.0);
        double fine;
        double fineNearest;
        cracks.cells(x, y, 256, 16, fineNearest, fine);
        double fineCrack = std::max(0.0, 1 - (fine - fineNearest) / 1.5);
        return 0.25 + 0.45 * frost.fractal(x, y, 256, 4, 5, 0.55) + 0.35 * crack + 0.12 * fineCrack;
    });
}

// Grey granite: a mottled ground with dark and light specks (a luminance image).
std::string stone() {
    TilingNoise ground(41), specks(42);
    std::string image;
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            double value = 0.45 + 0.35 * (ground.fractal(x, y, 256, 8, 5) - 0.5);
            double speck = specks.value(x * 0.5, y * 0.5, 128);
            if (speck > 0.86)
                value -= 0.25;
            else if (speck < 0.1)
                value += 0.2;
            image += static_cast<char>(toByte(clamp01(value) * 255));
        }
    }
    return image;
}

// A calm background for the glyph chart: soft, low-contrast clouds in blue grey.
std::string glyphBackground() {
    std::string palette = rampPalette({{0.0, 58, 66, 88}, {1.0, 92, 104, 130}});
    TilingNoise clouds(51);
    return paletteImage(palette, 256,
                        [&](int x, int y) { return clouds.fractal(x, y, 256, 2, 4, 0.45); });
}

// Cube face +Z: a red and cream chequerboard with soft bevelled squares.
std::string cubeChequers() {
    std::string palette = rampPalette(
        {{0.0, 120, 16, 20}, {0.45, 210, 40, 40}, {0.55, 220, 210, 180}, {1.0, 255, 250, 232}});
    return paletteImage(palette, 256, [](int x, int y) {
        bool light = ((x / 32) + (y / 32)) % 2 == 0;
        int ex = std::min(x % 32, 31 - x % 32), ey = std::min(y % 32, 31 - y % 32);
        double bevel = std::min(1.0, std::min(ex, ey) / 3.0);
        return light ? 0.62 + 0.38 * bevel : 0.1 + 0.35 * bevel;
    });
}

// Cube face -X: a blue and yellow target of rings.
std::string cubeTarget() {
    std::string palette = rampPalette({{0.0, 20, 40, 150}, {1.0, 250, 210, 40}});
    return paletteImage(palette, 256, [](int x, int y) {
        double r = std::hypot(x - 127.5, y - 127.5);
        return static_cast<int>(r / 16) % 2 ? 0.0 : 1.0;
    });
}

// Cube face +X: green and white diagonal stripes (a 128-pixel image).
std::string cubeStripes() {
    std::string palette = rampPalette({{0.0, 16, 110, 40}, {1.0, 240, 250, 240}});
    return paletteImage(palette, 128, [](int x, int y) {
        double s = std::sin((x + y) * 2 * pi / 32);
        return clamp01(0.5 + 2.5 * s);
    });
}

// Cube face +Y: a colour wheel fading to white at its centre (RGB).
std::string cubeColourWheel() {
    return rgbImage(128, [](int x, int y) {
        double dx = x - 63.5, dy = y - 63.5;
        double hue = (std::atan2(dy, dx) / (2 * pi) + 0.5) * 6;
        double saturation = std::min(1.0, std::hypot(dx, dy) / 64);
        auto channel = [&](double offset) {
            double h = std::fmod(hue + offset, 6.0);
            double v = clamp01(std::fabs(h - 3) - 1);
            return 255 * (1 - saturation + saturation * v);
        };
        return Rgb{channel(0), channel(4), channel(2)};
    });
}

// Cube face -Z: a plasma of interfering waves (RGB).
std::string cubePlasma() {
    return rgbImage(128, [](int x, int y) {
        double u = x / 128.0 * 2 * pi, v = y / 128.0 * 2 * pi;
        double p = std::sin(u * 2) + std::sin(v * 3) + std::sin((u + v) * 2) +
                   std::sin(std::hypot(x - 64, y - 64) / 8);
        return Rgb{128 + 127 * std::sin(p * pi / 2), 128 + 127 * std::sin(p * pi / 2 + 2.1),
                   128 + 127 * std::sin(p * pi / 2 + 4.2)};
    });
}

// Cube face -Y: a brick wall with mortar joints.
std::string cubeBricks() {
    std::string palette = rampPalette(
        {{0.0, 70, 30, 20}, {0.7, 170, 70, 45}, {0.8, 190, 185, 170}, {1.0, 220, 215, 200}});
    TilingNoise bricks(61);
    return paletteImage(palette, 256, [&](int x, int y) {
        int row = y / 32;
        int shifted = x + (row % 2) * 32;
        bool mortar = y % 32 < 3 || shifted % 64 < 3;
        if (mortar)
            return 0.85 + 0.1 * bricks.value(x * 0.5, y * 0.5, 128);
        double tone = bricks.value(shifted / 64, row, 8);
        return 0.2 + 0.4 * tone + 0.15 * bricks.fractal(x, y, 256, 32, 2);
    });
}

// Background of the texturing demo: a tiling night sky with a faint nebula and stars.
std::string cubeBackground() {
    std::string palette = rampPalette({{0.0, 4, 6, 20},
                                       {0.5, 40, 28, 80},
                                       {0.75, 110, 70, 140},
                                       {0.9, 200, 200, 230},
                                       {1.0, 255, 255, 255}});
    TilingNoise nebula(71), stars(72);
    return paletteImage(palette, 256, [&](int x, int y) {
        double sky = 0.55 * std::pow(nebula.fractal(x, y, 256, 4, 5, 0.55), 2.0);
        double star = stars.value(x, y, 256);
        return star > 0.995 ? 1.0 : star > 0.985 ? 0.9 : sky;
    });
}

// --- Output -----------------------------------------------------------------------------------

const Generator zelTextures = {"zelTextures", "tools/textures"};

struct Texture {
    const char* name;
    int type, size, bytesPerPixel;
    std::string pixels;
};

// The "ZELT" header of a compressed image: type, width, height, bytes per pixel and the
// compressed flag.
std::string textureHeader(const Texture& texture) {
    std::ostringstream header;
    header << textureMagic << texture.type << " " << texture.size << " " << texture.size << " "
           << texture.bytesPerPixel << " 1";
    return header.str();
}

// The images of one program and where its files go. With a table name the images are also
// reachable as one table of that name, and their sizes as a table named sizesName.
struct TextureSet {
    const char* program;
    const char* file;
    const char* purpose;
    std::vector<Texture> (*paint)();
    const char* tableName;
    const char* sizesName;
};

const TextureSet textureSets[] = {
    {"zelFont", "FontDemoTextures", "Backgrounds of the font demo",
     [] {
         return std::vector<Texture>{{"textureArmy", texturePalette, 256, 1, army()},
                                     {"textureCarving", texturePalette, 256, 1, carving()},
                                     {"textureIce", texturePalette, 256, 1, ice()},
                                     {"textureStone", textureLuminance, 256, 1, stone()}};
     },
     nullptr, nullptr},
    {"glyphbrowse", "GlyphBrowserTextures", "Background of the glyph browser's chart",
     [] {
         return std::vector<Texture>{
             {"textureGlyphBackground", texturePalette, 256, 1, glyphBackground()}};
     },
     nullptr, nullptr},
    {"texture", "CubeTextures", "The texturing demo's cube faces (0 to 5) and background (6)",
     [] {
         return std::vector<Texture>{{"cubeTexture0", texturePalette, 256, 1, cubeChequers()},
                                     {"cubeTexture1", texturePalette, 256, 1, cubeTarget()},
                                     {"cubeTexture2", texturePalette, 128, 1, cubeStripes()},
                                     {"cubeTexture3", textureRgb, 128, 3, cubeColourWheel()},
                                     {"cubeTexture4", textureRgb, 128, 3, cubePlasma()},
                                     {"cubeTexture5", texturePalette, 256, 1, cubeBricks()},
                                     {"cubeTexture6", texturePalette, 256, 1, cubeBackground()}};
     },
     "cubeTextures", "cubeTextureSizes"},
};

// Writes the header declaring a program's images and the source defining them: each image its
// "ZELT" header, a NUL and a zlib "ZELZ" blob of its pixels.
bool writeTextureSet(const TextureSet& set, const std::string& headerPath,
                     const std::string& sourcePath) {
    const std::vector<Texture> textures = set.paint();
    GeneratedFile header(zelTextures, headerPath), source(zelTextures, sourcePath);
    header << "// " << set.purpose
           << ": \"ZELT\" images with zlib \"ZELZ\" blobs.\n#pragma once\n\n#include <cstddef>\n\n";
    source << "#include \"demos/" << set.program << "/" << set.file << ".h\"\n\n";
    for (const Texture& texture : textures) {
        std::string blob;
        if (!zlibBlob(zelTextures, texture.pixels, blob))
            return false;
        const std::string image = textureHeader(texture) + '\0' + blob;
        header << "// \"" << textureHeader(texture) << "\", " << texture.pixels.size()
               << " bytes unpacked\n";
        if (set.tableName) {
            writeByteArray(source.text(), texture.name, image, ArrayLinkage::internal);
        } else {
            header << "extern const unsigned char " << texture.name << "[" << image.size()
                   << "];\n";
            writeByteArray(source.text(), texture.name, image);
        }
    }
    if (set.tableName) {
        header << "extern const unsigned char* const " << set.tableName << "[" << textures.size()
               << "];\n// The bytes of each image of " << set.tableName
               << ".\nextern const std::size_t " << set.sizesName << "[" << textures.size()
               << "];\n";
        source << "\nconst unsigned char* const " << set.tableName << "[" << textures.size()
               << "] = {";
        for (const Texture& texture : textures)
            source << texture.name << ", ";
        source << "};\n\nconst std::size_t " << set.sizesName << "[" << textures.size() << "] = {";
        for (const Texture& texture : textures)
            source << "sizeof " << texture.name << ", ";
        source << "};\n";
    }
    return header.write() && source.write();
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4) {
        for (const TextureSet& set : textureSets)
            if (std::strcmp(argv[1], set.program) == 0)
                return writeTextureSet(set, argv[2], argv[3]) ? 0 : 1;
    }
    std::fprintf(stderr,
                 "usage: zelTextures zelFont|glyphbrowse|texture <output.h> <output.cpp>\n");
    return 2;
}
