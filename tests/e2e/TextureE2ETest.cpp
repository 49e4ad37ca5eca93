// The texture program as a person sees it, from its own F9 screenshots: a cube whose visible
// faces carry their own images over a background tiled from the lower-left corner, turning at
// 30 degrees a second, and kept square in a wide window. The cube's turn in a picture is found
// by fitting the known cube to it: the angle at which every visible face shows its own image.
#include "demos/texture/CubeTextures.h"
#include "foundation/Blob.h"
#include "foundation/ImageOperations.h"
#include "render/ZelTexture.h"
#include "tests/support/E2ETest.h"
#include "tests/support/ImageFile.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
const char* const title = "ZEL Texturing Demo";
const double pi = 3.14159265358979323846;

// An embedded image as RGB rows, texture coordinate t = 0 first.
struct TextureImage {
    int size = 0;
    std::string rgb;

    std::array<double, 3> texel(int x, int y) const {
        // The textures repeat.
        x = ((x % size) + size) % size;
        y = ((y % size) + size) % size;
        const size_t at = (static_cast<size_t>(y) * size + x) * 3;
        return {static_cast<unsigned char>(rgb[at]) * 1.0,
                static_cast<unsigned char>(rgb[at + 1]) * 1.0,
                static_cast<unsigned char>(rgb[at + 2]) * 1.0};
    }
    // What linear filtering reads at texture coordinates (s, t).
    std::array<double, 3> sample(double s, double t) const {
        const double x = s * size - 0.5, y = t * size - 0.5;
        const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        const double fx = x - x0, fy = y - y0;
        std::array<double, 3> c{};
        const std::array<double, 3> a = texel(x0, y0), b = texel(x0 + 1, y0), d = texel(x0, y0 + 1),
                                    e = texel(x0 + 1, y0 + 1);
        for (int k = 0; k < 3; ++k)
            c[k] = (a[k] * (1 - fx) + b[k] * fx) * (1 - fy) + (d[k] * (1 - fx) + e[k] * fx) * fy;
        return c;
    }
};

TextureImage decode(const unsigned char* image) {
    TextureImage decoded;
    int type = 0, width = 0, height = 0, bytesPerPixel = 0, compressed = 0;
    const char* blob = parseTextureHeader(reinterpret_cast<const char*>(image), type, width, height,
                                          bytesPerPixel, compressed);
    std::string pixels;
    if (!blob || width != height || !decodeBlob(pixels, blob))
        return decoded;
    if (type == 6 && expandPalette(decoded.rgb, pixels) <= 0)
        return decoded;
    if (type == 0)
        decoded.rgb = pixels;
    decoded.size = width;
    return decoded;
}

const std::vector<TextureImage>& cubeImages() {
    static const std::vector<TextureImage> images = [] {
        std::vector<TextureImage> all;
        for (const unsigned char* image : cubeTextures)
            all.push_back(decode(image));
        return all;
    }();
    return images;
}

using Vector = std::array<double, 3>;

// A face as the program draws it: the point at texture coordinates (u, v) is
// origin + u along + v up, in the cube's own coordinates.
struct Face {
    const char* name;
    int texture;
    Vector origin, along, up, normal;
};
const Face faces[] = {
    {"+Z", 0, {-1, -1, 1}, {2, 0, 0}, {0, 2, 0}, {0, 0, 1}},
    {"-X", 1, {-1, -1, -1}, {0, 0, 2}, {0, 2, 0}, {-1, 0, 0}},
    {"-Z", 4, {1, -1, -1}, {-2, 0, 0}, {0, 2, 0}, {0, 0, -1}},
    {"+X", 2, {1, -1, 1}, {0, 0, -2}, {0, 2, 0}, {1, 0, 0}},
    {"+Y", 3, {-1, 1, 1}, {2, 0, 0}, {0, 0, -2}, {0, 1, 0}},
    {"-Y", 5, {-1, -1, -1}, {2, 0, 0}, {0, 0, 2}, {0, -1, 0}},
};

// The cube's view: half size, tilted 45 degrees about X, turned by the angle about its own Y.
Vector view(const Vector& p, double degrees, bool direction = false) {
    const double a = degrees * pi / 180, c = std::sqrt(0.5);
    const double x = p[0] * std::cos(a) + p[2] * std::sin(a);
    const double z = -p[0] * std::sin(a) + p[2] * std::cos(a);
    const Vector tilted{x, p[1] * c - z * c, p[1] * c + z * c};
    const double scale = direction ? 1.0 : 0.5;
    return {tilted[0] * scale, tilted[1] * scale, tilted[2] * scale};
}

// A face's projection into a picture, in pixels with y down from the top edge.
struct ProjectedFace {
    double facing; // z of the face's normal: above 0 when it faces the viewer
    double ox, oy, ux, uy, vx, vy;

    // Texture coordinates at a picture position.
    void unproject(double x, double y, double& u, double& v) const {
        const double det = ux * vy - uy * vx;
        u = ((x - ox) * vy - (y - oy) * vx) / det;
        v = ((y - oy) * ux - (x - ox) * uy) / det;
    }
};

ProjectedFace project(const Face& face, double degrees, int width, int height) {
    // The projection spans width / height across and 2 high.
    const double aspect = static_cast<double>(width) / height;
    auto toPicture = [&](const Vector& p, double& x, double& y) {
        const Vector q = view(p, degrees);
        x = (q[0] / aspect + 1) / 2 * width;
        y = height - (q[1] + 1) / 2 * height;
    };
    ProjectedFace projected{};
    projected.facing = view(face.normal, degrees, true)[2];
    double ax, ay, bx, by;
    toPicture(face.origin, projected.ox, projected.oy);
    const Vector alongEnd{face.origin[0] + face.along[0], face.origin[1] + face.along[1],
                          face.origin[2] + face.along[2]};
    const Vector upEnd{face.origin[0] + face.up[0], face.origin[1] + face.up[1],
                       face.origin[2] + face.up[2]};
    toPicture(alongEnd, ax, ay);
    toPicture(upEnd, bx, by);
    projected.ux = ax - projected.ox;
    projected.uy = ay - projected.oy;
    projected.vx = bx - projected.ox;
    projected.vy = by - projected.oy;
    return projected;
}

double distance(const Rgb& pixel, const std::array<double, 3>& expected) {
    return std::max({std::fabs(pixel.red - expected[0]), std::fabs(pixel.green - expected[1]),
                     std::fabs(pixel.blue - expected[2])});
}

// Mean colour difference between a face in the picture and its image, sampled on a grid inside
// the face at the pixel centres. Faces seen almost edge-on are left out.
bool faceError(const ImageFile& image, const Face& face, double degrees, double& error) {
    const ProjectedFace p = project(face, degrees, image.width, image.height);
    if (p.facing < 0.25)
        return false;
    const TextureImage& texture = cubeImages()[face.texture];
    double sum = 0;
    int count = 0;
    for (double u = 0.06; u < 0.95; u += 0.04) {
        for (double v = 0.06; v < 0.95; v += 0.04) {
            const int x = static_cast<int>(p.ox + u * p.ux + v * p.vx);
            const int y = static_cast<int>(p.oy + u * p.uy + v * p.vy);
            if (x < 0 || y < 0 || x >= image.width || y >= image.height)
                continue;
            double s, t;
            p.unproject(x + 0.5, y + 0.5, s, t);
            sum += distance(image.rgb(x, y), texture.sample(s, t));
            ++count;
        }
    }
    error = count ? sum / count : 255;
    return true;
}

struct Fit {
    double degrees = 0;
    double error = 255;
    int visibleFaces = 0;
};

double meanError(const ImageFile& image, double degrees, int* visible = nullptr) {
    double sum = 0;
    int faceCount = 0;
    for (const Face& face : faces) {
        double error;
        if (faceError(image, face, degrees, error)) {
            sum += error;
            ++faceCount;
        }
    }
    if (visible)
        *visible = faceCount;
    return faceCount ? sum / faceCount : 255;
}

// The turn at which the cube's faces match the picture best: every quarter degree, then finer.
Fit fitCube(const ImageFile& image) {
    Fit best;
    for (double degrees = 0; degrees < 360; degrees += 0.25) {
        const double error = meanError(image, degrees);
        if (error < best.error)
            best = {degrees, error, 0};
    }
    const double coarse = best.degrees;
    for (double degrees = coarse - 0.25; degrees <= coarse + 0.25; degrees += 0.01) {
        const double error = meanError(image, degrees);
        if (error < best.error)
            best = {degrees, error, 0};
    }
    meanError(image, best.degrees, &best.visibleFaces);
    best.degrees = std::fmod(best.degrees + 360, 360);
    return best;
}

// Every visible face shows its own image at the fitted turn. Tolerance: a mean difference of 4
// levels (the renderer's rounding of texture coordinates and filter weights gives well under
// 1); one degree off gives about 15, another image, or the right one turned or mirrored, far
// more.
// Returns the faces checked.
std::set<std::string> expectFacesShowTheirImages(const ImageFile& image, const Fit& fit) {
    EXPECT_LT(fit.error, 4) << "at " << fit.degrees << " degrees";
    // One or two sides and the top; the bottom and the far sides are culled.
    EXPECT_GE(fit.visibleFaces, 2);
    EXPECT_LE(fit.visibleFaces, 3);
    std::set<std::string> checked;
    for (const Face& face : faces) {
        double error;
        if (faceError(image, face, fit.degrees, error)) {
            EXPECT_LT(error, 6) << "face " << face.name << " at " << fit.degrees << " degrees";
            checked.insert(face.name);
        }
    }
    return checked;
}

// Outside the cube the picture is the background image repeated from the lower-left corner at
// its own pixel size. Returns the share of background pixels that differ by more than 8 levels.
double backgroundMismatch(const ImageFile& image, double degrees) {
    const TextureImage& background = cubeImages()[6];
    std::vector<ProjectedFace> front;
    for (const Face& face : faces) {
        const ProjectedFace p = project(face, degrees, image.width, image.height);
        if (p.facing > 0)
            front.push_back(p);
    }
    int outside = 0, differing = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            bool onCube = false;
            for (const ProjectedFace& p : front) {
                double u, v;
                p.unproject(x + 0.5, y + 0.5, u, v);
                // A margin of a few pixels around the cube's edges.
                onCube = onCube || (u > -0.04 && u < 1.04 && v > -0.04 && v < 1.04);
            }
            if (onCube)
                continue;
            ++outside;
            const int fromBottom = image.height - 1 - y;
            differing += distance(image.rgb(x, y), background.texel(x, fromBottom)) > 8;
        }
    }
    return outside ? static_cast<double>(differing) / outside : 1.0;
}

double secondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// A screenshot with the clock readings around it: the picture was drawn between them.
struct TimedShot {
    ImageFile image;
    Clock::time_point before, after;
};

TimedShot timedScreenshot(ProgramRun& program) {
    TimedShot shot;
    shot.before = Clock::now();
    shot.image = program.screenshot();
    shot.after = Clock::now();
    return shot;
}

using TextureE2ETest = E2ETest;

} // namespace

TEST_F(TextureE2ETest, EveryFaceButTheBottomShowsItsImageOverTheTiledBackground) {
    for (const TextureImage& texture : cubeImages())
        ASSERT_GT(texture.size, 0) << "an embedded image does not decode";
    // A GUI program: whatever is on its command line is ignored.
    ASSERT_TRUE(start("texture", title, {"--no-such-option"}));
    ProgramRun& texture = *program_;
    // A side faces the viewer for half a turn (12 s): pictures 75 degrees apart see each one.
    // The cube turns by the clock, however often the program draws, so the clock is what turns
    // it on between them.
    std::set<std::string> seen;
    for (int shot = 0; shot < 16 && seen.size() < 5; ++shot) {
        if (shot > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        const ImageFile image = texture.screenshot();
        ASSERT_FALSE(image.empty());
        ASSERT_EQ(image.width, 450);
        ASSERT_EQ(image.height, 450);
        const Fit fit = fitCube(image);
        SCOPED_TRACE("picture at " + std::to_string(fit.degrees) + " degrees");
        const std::set<std::string> faces = expectFacesShowTheirImages(image, fit);
        seen.insert(faces.begin(), faces.end());
        // Tolerance: exact texels up to rounding, on all but a few pixels along the cube.
        EXPECT_LT(backgroundMismatch(image, fit.degrees), 0.002);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"+Z", "-X", "-Z", "+X", "+Y"}));

    expectClosesOn(texture, "Escape");
}

TEST_F(TextureE2ETest, TurnFollowsWallTime) {
    ASSERT_TRUE(start("texture", title));
    ProgramRun& texture = *program_;
    const TimedShot first = timedScreenshot(texture);
    // The turn follows the clock: a second of it between the pictures.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const TimedShot second = timedScreenshot(texture);
    ASSERT_FALSE(first.image.empty());
    ASSERT_FALSE(second.image.empty());
    const Fit firstFit = fitCube(first.image);
    const Fit secondFit = fitCube(second.image);
    expectFacesShowTheirImages(first.image, firstFit);
    expectFacesShowTheirImages(second.image, secondFit);

    // 30 degrees a second: the pictures were drawn somewhere inside the clock readings around
    // their screenshots. Tolerance 6 degrees (0.2 s) for the frame each picture lags behind.
    const double least = 30 * secondsBetween(first.after, second.before) - 6;
    const double most = 30 * secondsBetween(first.before, second.after) + 6;
    const double turned = std::fmod(secondFit.degrees - firstFit.degrees + 360, 360);
    bool matches = most - least >= 360;
    for (double whole = 0; whole <= most && !matches; whole += 360)
        matches = turned + whole >= least && turned + whole <= most;
    EXPECT_TRUE(matches) << "turned " << turned << " degrees, expected " << least << " to " << most;

    texture.key("Escape");
    EXPECT_EQ(texture.waitExit(), 1);
}

TEST_F(TextureE2ETest, WideWindowKeepsTheCubeSquareAndTilesTheWholeBackground) {
    ASSERT_TRUE(start("texture", title));
    ProgramRun& texture = *program_;
    runCommand({"xdotool", "windowsize", std::to_string(texture.window()), "900", "450"},
               display_.name());
    ImageFile wide;
    waitUntil([&] { return (wide = texture.screenshot()).width == 900; });
    ASSERT_EQ(wide.width, 900);
    ASSERT_EQ(wide.height, 450);
    const Fit fit = fitCube(wide);
    expectFacesShowTheirImages(wide, fit);
    EXPECT_LT(backgroundMismatch(wide, fit.degrees), 0.002);

    expectClosesOn(texture, "q");
}
