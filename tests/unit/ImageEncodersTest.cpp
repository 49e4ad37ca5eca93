/*
 * Checks the PNG, PPM and TGA encoders by fixed expected bytes and by a round trip through
 * independent readers. A source image is a packed string whose first row is the bottom of the
 * picture, while the decoded pictures are addressed from the top, so the comparisons mirror the
 * row number. The encoders take no pixel format: it follows from the string's length against width
 * times height. Refusals must return false and leave the output string as it was. Some round trips
 * run command line tools by absolute path and need ImageMagick and netpbm installed.
 */
#include "foundation/ImageEncoders.h"

#include "tests/support/ImageFile.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Every byte different from its neighbours, so a shifted row or pixel shows.
std::string patternImage(unsigned width, unsigned height, unsigned bytesPerPixel) {
    std::string image(width * height * bytesPerPixel, '\0');
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<char>((i * 29 + i / 7) & 0xFF);
    return image;
}

// Goes through unsigned char because plain char may be signed: a stored 0x89 would otherwise widen
// to a huge unsigned value and fail comparisons with pixel values.
unsigned byteAt(const std::string& s, std::size_t i) {
    return static_cast<unsigned char>(s[i]);
}

// Needs four readable bytes from at on. The operands are unsigned, so shifting a top byte of 128
// or more by 24 stays well defined.
unsigned bigEndian32(const std::string& s, std::size_t at) {
    return byteAt(s, at) << 24 | byteAt(s, at + 1) << 16 | byteAt(s, at + 2) << 8 |
           byteAt(s, at + 3);
}

// The chunk types of a PNG file in order; empty when the signature is wrong.
std::vector<std::string> pngChunks(const std::string& png) {
    std::vector<std::string> chunks;
    // A string shorter than eight bytes also compares unequal, so it ends here as well.
    if (png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0)
        return chunks;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, so 12 bytes is
    // the smallest one and fewer left over end the walk. The checksums themselves are not verified
    // here.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        chunks.push_back(png.substr(at + 4, 4));
        // The length counts the data alone. An IHDR with its 13 data bytes takes 25, which puts
        // the second chunk at byte 33.
        at += 12 + bigEndian32(png, at);
    }
    return chunks;
}

// Decodes a PNG held in memory with libpng's reader.
ImageFile decodePng(const std::string& png) {
    // The reader takes a path, so the bytes pass through a temporary file; the folder stays in
    // scope until the picture has been read.
    TempDir folder;
    writeFile(folder.file("image.png"), png);
    return readPng(folder.file("image.png"));
}

} // namespace

TEST(ImageEncoders, PngOfEveryColourTypeDecodesUprightAndInterlaced) {
    const unsigned width = 7, height = 5; // odd sides reach every Adam7 pass
    const struct {
        unsigned bytesPerPixel;
        int colourType;
        // Five bytes a pixel is no PNG layout and is expected to come out as grey, with one
        // channel, rather than be refused.
        int channels;
    } cases[] = {{1, 0, 1}, {2, 4, 2}, {3, 2, 3}, {4, 6, 4}, {5, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytesPerPixel);
        const std::string image = patternImage(width, height, c.bytesPerPixel);
        std::string png;
        ASSERT_TRUE(writePng(png, width, height, image));

        // IHDR comes first, so its data starts at 16: 8 bytes of signature, 4 of length and 4 of
        // type. Width and height fill 16 to 23, and the single-byte fields follow.
        EXPECT_EQ(bigEndian32(png, 16), width);
        EXPECT_EQ(bigEndian32(png, 20), height);
        EXPECT_EQ(byteAt(png, 24), 8u);                                  // bit depth
        EXPECT_EQ(byteAt(png, 25), static_cast<unsigned>(c.colourType)); // colour type
        EXPECT_EQ(byteAt(png, 28), 1u);                                  // Adam7
        const std::vector<std::string> chunks = pngChunks(png);
        ASSERT_GE(chunks.size(), 3u);
        EXPECT_EQ(chunks.front(), "IHDR");
        EXPECT_EQ(chunks.back(), "IEND");
        // Only IDAT may stand between the two ends, so a palette, a gamma or a text chunk would
        // fail here.
        for (std::size_t i = 1; i + 1 < chunks.size(); ++i)
            EXPECT_EQ(chunks[i], "IDAT");

        const ImageFile decoded = decodePng(png);
        ASSERT_EQ(decoded.width, static_cast<int>(width));
        ASSERT_EQ(decoded.height, static_cast<int>(height));
        ASSERT_EQ(decoded.channels, c.channels);
        // Taken from the buffer and not from the channels, because they differ in the five-byte
        // case: 175 / 5 gives rows of 35 bytes, of which only the first 7 are compared as grey
        // pixels. With three bytes a pixel it is 105 / 5 = 21, exactly 7 * 3.
        const std::size_t rowLength = image.size() / height;
        // Counted and checked once, so a wrong picture gives one failure instead of one for each
        // byte.
        int mismatches = 0;
        for (unsigned y = 0; y < height; ++y) {
            // Row y from the top of the file is the buffer's row height - 1 - y.
            const std::size_t row = (height - 1 - y) * rowLength;
            for (unsigned x = 0; x < width; ++x)
                for (int k = 0; k < c.channels; ++k)
                    mismatches += decoded.at(x, y)[k] != byteAt(image, row + x * c.channels + k);
        }
        EXPECT_EQ(mismatches, 0) << "exact match expected";
    }
}

// A picture of a few megabytes is filtered and deflated in pieces: libpng's reader and
// ImageMagick take the file as one 8-bit RGB Adam7 PNG and find every pixel.
TEST(ImageEncoders, LargePngReadsBackExactlyWithLibpngAndImageMagick) {
    const unsigned width = 1201, height = 803;
    std::string image(static_cast<std::size_t>(width) * height * 3, '\0');
    // A fixed seed and wrapping unsigned arithmetic give the same picture on every run.
    unsigned noise = 12345;
    for (std::size_t i = 0; i < image.size(); ++i) {
        noise = noise * 1103515245u + 12345u;
        // Smooth areas, edges and noise: every filter gets rows it suits.
        const std::size_t x = i / 3 % width, y = i / 3 / width;
        const unsigned smooth = static_cast<unsigned>(x / 4 + y / 3 + (i % 3) * 60);
        // Tiles of 64 by 64 pixels: those whose column and row numbers add up to a multiple of
        // three hold noise, the rest the gradient. Pixel (64, 128) is in tile 1 + 2 = 3, so it is
        // noise. The top byte of the generator is used because its low bits repeat in short
        // cycles.
        image[i] = static_cast<char>(((x / 64 + y / 64) % 3 == 0 ? noise >> 24 : smooth) & 0xFF);
    }
    std::string png;
    ASSERT_TRUE(writePng(png, width, height, image));
    TempDir folder;
    const std::string path = folder.file("large.png");
    ASSERT_TRUE(writeFile(path, png));

    // Walks the source's dimensions, not those of the decoded picture. The top left pixel, for
    // example, is compared with the bytes from 802 * 1201 * 3 = 2889606 on.
    auto mismatches = [&](const ImageFile& decoded) {
        int count = 0;
        for (unsigned y = 0; y < height; ++y)
            for (unsigned x = 0; x < width; ++x)
                for (int k = 0; k < 3; ++k)
                    count += decoded.at(x, y)[k] !=
                             byteAt(image, ((height - 1 - y) * std::size_t(width) + x) * 3 + k);
        return count;
    };
    const ImageFile byLibpng = readPng(path);
    ASSERT_EQ(byLibpng.width, static_cast<int>(width));
    ASSERT_EQ(byLibpng.height, static_cast<int>(height));
    ASSERT_EQ(byLibpng.channels, 3);
    EXPECT_EQ(mismatches(byLibpng), 0);

    // The last field is the interlace scheme, which ImageMagick calls PNG for Adam7, so the second
    // PNG in the expected text is not the format again. Error output goes into the same file, so
    // even a warning breaks the exact match.
    const std::string identify = "/usr/bin/identify -format '%m %w %h %z %[interlace]' '" + path +
                                 "' > '" + folder.file("identify.txt") + "' 2>&1";
    ASSERT_EQ(std::system(identify.c_str()), 0);
    EXPECT_EQ(readFile(folder.file("identify.txt")), "PNG 1201 803 8 PNG");
    const std::string convert =
        "/usr/bin/convert '" + path + "' '" + folder.file("large.ppm") + "' 2>/dev/null";
    ASSERT_EQ(std::system(convert.c_str()), 0);
    const ImageFile byImageMagick = readPnm(folder.file("large.ppm"));
    ASSERT_EQ(byImageMagick.width, static_cast<int>(width));
    ASSERT_EQ(byImageMagick.channels, 3);
    EXPECT_EQ(mismatches(byImageMagick), 0);
}

TEST(ImageEncoders, PngIsAppendedAfterWhatOutHolds) {
    const std::string image = patternImage(4, 4, 3);
    std::string alone, appended = "prefix";
    ASSERT_TRUE(writePng(alone, 4, 4, image));
    ASSERT_TRUE(writePng(appended, 4, 4, image));
    // Holds only if the encoder is deterministic, since the same picture is encoded twice.
    EXPECT_EQ(appended, "prefix" + alone);
    EXPECT_EQ(decodePng(alone).pixels, decodePng(appended.substr(6)).pixels);
}

TEST(ImageEncoders, PngRefusesWhatItCannotEncodeAndLeavesOutAlone) {
    // The two zero-size cases carry 12 bytes of pixels, so the size alone is the reason to refuse.
    // The short case has 15 bytes for 16 pixels, and the wide one has a full byte for each pixel.
    const struct {
        const char* what;
        unsigned width, height;
        std::string image;
    } cases[] = {
        {"zero width", 0, 4, patternImage(1, 4, 3)},
        {"zero height", 4, 0, patternImage(4, 1, 3)},
        {"fewer bytes than pixels", 4, 4, std::string(15, 'x')},
        // libpng itself rejects the header: its error must come back as false.
        {"wider than libpng allows", 1000001, 1, std::string(1000001, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string out = "kept";
        EXPECT_FALSE(writePng(out, c.width, c.height, c.image));
        EXPECT_EQ(out, "kept");
    }
    // The encoder still works after a libpng error.
    std::string out;
    EXPECT_TRUE(writePng(out, 2, 2, patternImage(2, 2, 1)));
    EXPECT_EQ(decodePng(out).width, 2);
}

TEST(ImageEncoders, PpmBytes) {
    // Unlike writePng, writePpm replaces what the string holds.
    std::string out = "replaced";
    ASSERT_TRUE(writePpm(out, 2, 1, bytesOf({1, 2, 3, 4, 5, 6})));
    EXPECT_EQ(out, "P6\n2 1\n255\n" + bytesOf({1, 2, 3, 4, 5, 6}));

    // Four bytes for four pixels make it grey, hence P5. The source rows are (1, 2) and (3, 4)
    // from the bottom up, so the file starts with 3, 4.
    ASSERT_TRUE(writePpm(out, 2, 2, bytesOf({1, 2, 3, 4})));
    EXPECT_EQ(out, "P5\n2 2\n255\n" + bytesOf({3, 4, 1, 2}));

    out = "kept";
    // Five bytes for two pixels fit neither one nor three bytes a pixel.
    EXPECT_FALSE(writePpm(out, 2, 1, bytesOf({1, 2, 3, 4, 5})));
    EXPECT_EQ(out, "kept");
}

TEST(ImageEncoders, PpmReadsBackUpright) {
    TempDir folder;
    for (unsigned bytesPerPixel : {1u, 3u}) {
        SCOPED_TRACE(bytesPerPixel);
        const unsigned width = 5, height = 3;
        const std::string image = patternImage(width, height, bytesPerPixel);
        std::string ppm;
        ASSERT_TRUE(writePpm(ppm, width, height, image));
        ASSERT_TRUE(writeFile(folder.file("image.ppm"), ppm));
        // netpbm reads the file and hands the pixels on as a PNG for libpng's reader.
        const std::string command = "/usr/bin/pamtopng '" + folder.file("image.ppm") + "' > '" +
                                    folder.file("image.png") + "' 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        const ImageFile decoded = readPng(folder.file("image.png"));
        ASSERT_EQ(decoded.width, 5);
        ASSERT_EQ(decoded.height, 3);
        ASSERT_EQ(decoded.channels, static_cast<int>(bytesPerPixel));
        for (unsigned y = 0; y < height; ++y)
            for (unsigned x = 0; x < width; ++x)
                for (unsigned k = 0; k < bytesPerPixel; ++k)
                    ASSERT_EQ(decoded.at(x, y)[k],
                              byteAt(image, ((height - 1 - y) * width + x) * bytesPerPixel + k));
    }
}

TEST(ImageEncoders, TgaBytes) {
    std::string out;
    ASSERT_TRUE(writeTga(out, 1, 1, bytesOf({10, 20, 30})));
    // An 18-byte header, then one pixel in blue, green, red order. Type 2 is uncompressed true
    // colour, 24 the bits per pixel, and the final 0 puts the origin at the bottom left.
    EXPECT_EQ(out, bytesOf({0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 24, 0, 30, 20, 10}));

    // A width above 255 shows the byte order: 300 is stored as 44, then 1.
    ASSERT_TRUE(writeTga(out, 300, 2, std::string(300 * 2 * 3, '\0')));
    EXPECT_EQ(byteAt(out, 12), 300u & 0xFF);
    EXPECT_EQ(byteAt(out, 13), 300u >> 8);
    EXPECT_EQ(byteAt(out, 14), 2u);

    const struct {
        unsigned width, height;
        std::size_t size;
    } refused[] = {{2, 2, 4}, {2, 2, 11}, {1, 1, 4}, {65536, 1, 65536 * 3}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.width);
        out = "kept";
        EXPECT_FALSE(writeTga(out, c.width, c.height, std::string(c.size, 'x')));
        EXPECT_EQ(out, "kept");
    }
}

// The file's rows run from the bottom up, so the picture is upright only if the reader and the
// header agree on the origin.
TEST(ImageEncoders, TgaReadsBackUprightWithNetpbm) {
    const unsigned width = 5, height = 3;
    const std::string image = patternImage(width, height, 3);
    std::string tga;
    ASSERT_TRUE(writeTga(tga, width, height, image));
    TempDir folder;
    ASSERT_TRUE(writeFile(folder.file("image.tga"), tga));
    const std::string command = "/usr/bin/tgatoppm '" + folder.file("image.tga") + "' > '" +
                                folder.file("image.ppm") + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const ImageFile decoded = readPnm(folder.file("image.ppm"));
    ASSERT_EQ(decoded.width, 5);
    ASSERT_EQ(decoded.height, 3);
    ASSERT_EQ(decoded.channels, 3);
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
            for (unsigned k = 0; k < 3; ++k)
                ASSERT_EQ(decoded.at(x, y)[k],
                          byteAt(image, ((height - 1 - y) * width + x) * 3 + k));
}
